#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>

namespace engine {

class Rigidbody;
namespace detail {
struct JointBinding;
class Simulation;
}

// Angles in degrees, distances in metres, throughout the joints.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    static void DeclareFields(RecordFields<JointLimits>& f) { f.Field("min", &JointLimits::min).Field("max", &JointLimits::max); }
};

// Pulls towards targetPosition with `spring` per unit away, slowed by `damper` per unit of speed.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
    static void DeclareFields(RecordFields<JointSpring>& f)
    {
        f.Field("spring", &JointSpring::spring).Field("damper", &JointSpring::damper).Field("targetPosition", &JointSpring::targetPosition);
    }
};

// Turns at targetVelocity (degrees per second) with at most `force`.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    static void DeclareFields(RecordFields<JointMotor>& f)
    {
        f.Field("targetVelocity", &JointMotor::targetVelocity).Field("force", &JointMotor::force);
    }
};

struct SoftJointLimit {
    float limit = 0.0f;
    static void DeclareFields(RecordFields<SoftJointLimit>& f) { f.Field("limit", &SoftJointLimit::limit); }
};

// A drive of a configurable joint: a spring towards the joint's target; maximumForce caps the velocity drive.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = Mathf::Infinity;
    static void DeclareFields(RecordFields<JointDrive>& f)
    {
        f.Field("positionSpring", &JointDrive::positionSpring)
            .Field("positionDamper", &JointDrive::positionDamper)
            .Field("maximumForce", &JointDrive::maximumForce);
    }
};

ENGINE_ENUM(ConfigurableJointMotion, Locked = 0, Limited = 1, Free = 2);

// What a joint asks of the simulation, axis by axis in the joint's frame (x along `axis`, y along the
// secondary axis): each of the three moves and three turns locked, limited or free, with a spring or a motor.
struct JointSetup {
    struct Axis {
        ConfigurableJointMotion motion = ConfigurableJointMotion::Locked;
        float low = 0.0f, high = 0.0f; // while limited
        bool spring = false;
        float stiffness = 0.0f, damping = 0.0f, target = 0.0f;
        bool motor = false;
        float targetVelocity = 0.0f, maxForce = 0.0f;
    };
    Vector3 secondaryAxis = Vector3::Up();
    std::array<Axis, 3> linear;
    std::array<Axis, 3> angular;
};

// Holds this object's Rigidbody to the connected body, or to its place in the world when there is none. The
// joint's frame is taken where the two stand when the joint is first made after being enabled, so a ragdoll
// posed (bone transforms copied in) before it is enabled keeps its pose, and limits count from there.
// A joint whose force or torque in a step exceeds its break force or torque breaks: it is destroyed after
// telling `Broke()` with the force that broke it.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* value) { Reframe(connectedBody, Ref<Rigidbody>(value)); }
    // Local to this object's transform.
    const Vector3& Anchor() const { return anchor; }
    void SetAnchor(const Vector3& value) { Reframe(anchor, value); }
    // Local to the connected body's transform (world with none); worked out from the anchor while
    // AutoConfigureConnectedAnchor holds.
    const Vector3& ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const Vector3& value) { Reframe(connectedAnchor, value); }
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value) { Reframe(autoConfigureConnectedAnchor, value); }
    const Vector3& Axis() const { return axis; }
    void SetAxis(const Vector3& value) { Reframe(axis, value); }
    float BreakForce() const { return breakForce; }
    void SetBreakForce(float value) { breakForce = value; }
    float BreakTorque() const { return breakTorque; }
    void SetBreakTorque(float value) { breakTorque = value; }
    // Whether the two bodies still collide with each other.
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value) { Change(enableCollision, value); }

    // Force and torque the joint applied to this body in the last step.
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;
    Event<Joint&, float>& Broke() { return broke; }

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<Joint>& d)
    {
        d.Field("connectedBody", &Joint::connectedBody)
            .Field("anchor", &Joint::anchor)
            .Field("connectedAnchor", &Joint::connectedAnchor)
            .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
            .Field("axis", &Joint::axis)
            .Field("breakForce", &Joint::breakForce)
            .Field("breakTorque", &Joint::breakTorque)
            .Field("enableCollision", &Joint::enableCollision);
    }

protected:
    Joint();
    virtual JointSetup Setup() const = 0;
    // After a change of what Setup gives: the joint is remade with the frame it has.
    void SetupChanged();
    template <typename T>
    void Change(T& member, const T& value)
    {
        member = value;
        SetupChanged();
    }
    // The angle (degrees) and turning speed (degrees per second) about the joint's axis, of this body
    // against the connected one.
    float AxisAngle() const;
    float AxisVelocity() const;

private:
    friend class detail::Simulation;
    // Where the joint sits changed: it is remade with its frame taken where the bodies now stand.
    template <typename T>
    void Reframe(T& member, const T& value)
    {
        member = value;
        FrameChanged();
    }
    void FrameChanged();

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    Vector3 axis = Vector3::Right();
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    bool enableCollision = false;
    Event<Joint&, float> broke;
    std::unique_ptr<detail::JointBinding> binding;
};

// Holds the two bodies together where they stand.
class FixedJoint final : public Joint {
public:
    static void Declare(Declaration<FixedJoint>& d) { d.Inherit<Joint>(); }

protected:
    JointSetup Setup() const override;
};

// Turns about `axis` only, optionally between limits, pulled by a spring or driven by a motor.
class HingeJoint final : public Joint {
public:
    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value) { Change(useLimits, value); }
    const JointLimits& Limits() const { return limits; }
    void SetLimits(const JointLimits& value) { Change(limits, value); }
    bool UseSpring() const { return useSpring; }
    void SetUseSpring(bool value) { Change(useSpring, value); }
    const JointSpring& Spring() const { return spring; }
    void SetSpring(const JointSpring& value) { Change(spring, value); }
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value) { Change(useMotor, value); }
    const JointMotor& Motor() const { return motor; }
    void SetMotor(const JointMotor& value) { Change(motor, value); }
    float Angle() const { return AxisAngle(); }
    float Velocity() const { return AxisVelocity(); }

    static void Declare(Declaration<HingeJoint>& d)
    {
        d.Inherit<Joint>()
            .Field("useLimits", &HingeJoint::useLimits)
            .Field("limits", &HingeJoint::limits)
            .Field("useSpring", &HingeJoint::useSpring)
            .Field("spring", &HingeJoint::spring)
            .Field("useMotor", &HingeJoint::useMotor)
            .Field("motor", &HingeJoint::motor);
    }

protected:
    JointSetup Setup() const override;

private:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;
};

// A ball joint for limbs: twist about `axis` between the low and high twist limits, swing about `swingAxis`
// within swing1 and about the third axis within swing2 (swing1 at most 89 degrees, as Bullet's constraint
// allows).
class CharacterJoint final : public Joint {
public:
    const Vector3& SwingAxis() const { return swingAxis; }
    void SetSwingAxis(const Vector3& value) { Change(swingAxis, value); }
    const SoftJointLimit& LowTwistLimit() const { return lowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& value) { Change(lowTwistLimit, value); }
    const SoftJointLimit& HighTwistLimit() const { return highTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& value) { Change(highTwistLimit, value); }
    const SoftJointLimit& Swing1Limit() const { return swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& value) { Change(swing1Limit, value); }
    const SoftJointLimit& Swing2Limit() const { return swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& value) { Change(swing2Limit, value); }

    static void Declare(Declaration<CharacterJoint>& d)
    {
        d.Inherit<Joint>()
            .Field("swingAxis", &CharacterJoint::swingAxis)
            .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
            .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
            .Field("swing1Limit", &CharacterJoint::swing1Limit)
            .Field("swing2Limit", &CharacterJoint::swing2Limit);
    }

protected:
    JointSetup Setup() const override;

private:
    Vector3 swingAxis = Vector3::Up();
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
};

// Each move and turn locked, limited or free; drives pull towards the target position and rotation (Euler
// degrees about x, y, z of the joint frame) and turn at the target velocities. The middle (y) turn stays
// within 89 degrees either way, as Bullet's constraint allows.
class ConfigurableJoint final : public Joint {
public:
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    Vector3 secondaryAxis = Vector3::Up();
    SoftJointLimit linearLimit;
    SoftJointLimit lowAngularXLimit;
    SoftJointLimit highAngularXLimit;
    SoftJointLimit angularYLimit;
    SoftJointLimit angularZLimit;
    JointDrive xDrive, yDrive, zDrive;
    JointDrive angularXDrive, angularYZDrive;
    Vector3 targetPosition;
    Vector3 targetVelocity;
    Vector3 targetRotation; // Euler degrees
    Vector3 targetAngularVelocity; // degrees per second

    // After changing the fields above at run time.
    void Apply() { SetupChanged(); }

    static void Declare(Declaration<ConfigurableJoint>& d)
    {
        d.Inherit<Joint>()
            .Field("xMotion", &ConfigurableJoint::xMotion)
            .Field("yMotion", &ConfigurableJoint::yMotion)
            .Field("zMotion", &ConfigurableJoint::zMotion)
            .Field("angularXMotion", &ConfigurableJoint::angularXMotion)
            .Field("angularYMotion", &ConfigurableJoint::angularYMotion)
            .Field("angularZMotion", &ConfigurableJoint::angularZMotion)
            .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
            .Field("linearLimit", &ConfigurableJoint::linearLimit)
            .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
            .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
            .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
            .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
            .Field("xDrive", &ConfigurableJoint::xDrive)
            .Field("yDrive", &ConfigurableJoint::yDrive)
            .Field("zDrive", &ConfigurableJoint::zDrive)
            .Field("angularXDrive", &ConfigurableJoint::angularXDrive)
            .Field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
            .Field("targetPosition", &ConfigurableJoint::targetPosition)
            .Field("targetVelocity", &ConfigurableJoint::targetVelocity)
            .Field("targetRotation", &ConfigurableJoint::targetRotation)
            .Field("targetAngularVelocity", &ConfigurableJoint::targetAngularVelocity);
    }

protected:
    JointSetup Setup() const override;
};

} // namespace engine
