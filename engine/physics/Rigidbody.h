#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

#include <memory>

namespace engine {

namespace detail {
struct BodyBinding;
class Simulation;
}

// Force: mass-scaled over the step; Impulse: mass-scaled at once; Acceleration: over the step, ignoring mass;
// VelocityChange: at once, ignoring mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Bit flags that lock world axes of motion.
enum RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Continuous: sweeps the body between steps so that a fast, small body cannot pass through thin geometry.
ENGINE_ENUM(CollisionDetectionMode, Discrete = 0, Continuous = 1);

// A simulated body. The colliders on its object and on children without a body of their own form its shape.
// A kinematic body is moved by its transform (or MovePosition) and pushes dynamic bodies without being pushed.
// Properties may be set before the body exists in the world; they apply when it is enabled.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    int Constraints() const { return constraints; }
    void SetConstraints(int flags);
    CollisionDetectionMode DetectionMode() const { return detectionMode; }
    void SetDetectionMode(CollisionDetectionMode value);
    // Radians per second.
    float MaxAngularVelocity() const { return maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);

    // Local to the body's transform. Setting it stops the automatic centre (the shapes' centre).
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal inertia in the body frame; setting it stops the automatic value from the shapes.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(const Vector3& value);
    // Kept for callers that set it; only the identity is simulated.
    Quaternion InertiaTensorRotation() const { return inertiaTensorRotation; }
    void SetInertiaTensorRotation(const Quaternion& value) { inertiaTensorRotation = value; }
    void ResetInertiaTensor();

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    // Radians per second, world frame.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    Vector3 Position() const;
    Quaternion Rotation() const;
    // Kinematic bodies reach these in the next step (pushing what is in the way); others jump there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `position` falling off linearly to zero at `radius` (from the nearest point of the
    // body's bounds); upwardsModifier lifts the apparent centre below the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Sweeps the body's solid colliders along `direction` against what its layer collides with (not itself).
    bool SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<Rigidbody>& d)
    {
        d.Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints)
            .Field("collisionDetectionMode", &Rigidbody::detectionMode)
            .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    }

private:
    friend class detail::Simulation;
    friend class ContactTracker;
    // Applies the settings above to the simulated body, when there is one.
    void ApplySettings();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;
    bool customCenterOfMass = false;
    Vector3 centerOfMass;
    bool customInertia = false;
    Vector3 inertiaTensor = Vector3::One();
    Quaternion inertiaTensorRotation;
    std::unique_ptr<detail::BodyBinding> binding;
};

} // namespace engine
