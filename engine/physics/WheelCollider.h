#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
class Simulation;
}

// Grip of a tyre, as a multiple of the load, by slip: rising to extremumValue at extremumSlip, falling to
// asymptoteValue at asymptoteSlip, flat beyond; all scaled by stiffness.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float Evaluate(float slip) const;
    static void DeclareFields(RecordFields<WheelFrictionCurve>& f)
    {
        f.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .Field("extremumValue", &WheelFrictionCurve::extremumValue)
            .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .Field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// Where a grounded wheel touches: forwardSlip is (rim speed - ground speed) / max(|ground speed|, 1) along
// the wheel's rolling direction; sidewaysSlip the slip angle (radians) across it; force the suspension's push.
// The collider pointer is valid within the current frame only.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Collider* collider = nullptr;
};

// A wheel cast as a ray along the suspension (down the wheel object's up axis) from the wheel's centre at full
// compression (`center`, local), suspensionDistance plus the radius long, against what the body's layer
// collides with. Each fixed step a grounded wheel pushes the body it belongs to (on its object or a parent)
// at the contact point: the suspension (carrying the body's weight shared among its wheels at targetPosition of
// the travel, 0 fully out, 1 fully in, plus the spring and damper), the drive (motor torque over the radius),
// the brake and the wheel's damping (holding the wheel still up to their torques over the radius, also against a
// slope), and the grip sideways; both grips stick up to the curves' extremum times the load and slide with the
// curves beyond.
// It takes no part in collisions. Torques in newton metres, angles in degrees, speed in revolutions a minute.
class WheelCollider final : public Component {
public:
    ~WheelCollider() override;

    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Mass() const { return mass; }
    void SetMass(float value) { mass = value; }
    float SuspensionDistance() const { return suspensionDistance; }
    void SetSuspensionDistance(float value) { suspensionDistance = value; }
    const JointSpring& SuspensionSpring() const { return suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& value) { suspensionSpring = value; }
    const WheelFrictionCurve& ForwardFriction() const { return forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& value) { forwardFriction = value; }
    const WheelFrictionCurve& SidewaysFriction() const { return sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& value) { sidewaysFriction = value; }

    // Setting a torque or the steer wakes the body.
    float MotorTorque() const { return motorTorque; }
    void SetMotorTorque(float value);
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float value);
    // What the wheel itself resists rolling with, brake or no brake: a rolling wheel slows the body to a stop.
    float WheelDampingRate() const { return wheelDampingRate; }
    void SetWheelDampingRate(float value) { wheelDampingRate = value; }
    // About the wheel's up axis; positive turns towards its right.
    float SteerAngle() const { return steerAngle; }
    void SetSteerAngle(float value);

    float Rpm() const { return angularVelocity * 60.0f / (2.0f * Mathf::PI); }
    bool IsGrounded() const { return grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // The share of the body's mass this wheel carries.
    float SprungMass() const;
    // Where the wheel's mesh goes: at its place along the suspension, steered and turned by its spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* AttachedRigidbody() const { return body; }

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<WheelCollider>& d)
    {
        d.Field("center", &WheelCollider::center)
            .Field("radius", &WheelCollider::radius)
            .Field("mass", &WheelCollider::mass)
            .Field("suspensionDistance", &WheelCollider::suspensionDistance)
            .Field("suspensionSpring", &WheelCollider::suspensionSpring)
            .Field("forwardFriction", &WheelCollider::forwardFriction)
            .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
            .Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    }

private:
    friend class detail::Simulation;
    struct Ground {
        Vector3 point, normal;
        float distance = 0.0f; // from the origin
        Collider* collider = nullptr;
        Vector3 pointVelocity; // of the body at the point
    };
    // One fixed step on the ground found below (null in the air), carrying `sprung` kilograms; returns the
    // force on the body at the ground point.
    Vector3 Simulate(float dt, const Ground* ground, const Vector3& gravity, float sprung);
    void Spin(float dt, float torque);
    Vector3 Origin() const;
    void Wake();

    Vector3 center;
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float wheelDampingRate = 0.25f;
    float steerAngle = 0.0f;

    Rigidbody* body = nullptr; // while enabled under an enabled body
    std::size_t index = 0;     // in the simulation's list of wheels
    bool grounded = false;
    WheelHit hit;
    float extension = 0.0f; // the wheel centre's distance below its origin
    float lastCompression = 0.0f;
    float angularVelocity = 0.0f; // radians per second, positive rolling forwards
    float spinAngle = 0.0f;       // degrees
};

} // namespace engine
