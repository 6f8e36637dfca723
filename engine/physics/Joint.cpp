/*
 * Ties joint components to the physics world and turns their settings into a per-axis description
 * of three linear and three angular axes. Enabling adds the joint to the simulation; disabling or
 * destroying removes it. The binding marks a joint that the world holds: without one, change
 * notices do nothing and the force, torque, angle and velocity queries return zero. Each Setup
 * builds its JointSetup afresh from the component's fields, starting from locked axes and opening
 * only those the joint type lets move.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

namespace engine {

Joint::Joint() = default;

Joint::~Joint()
{
    // The world is looked up rather than assumed, since a joint can be destroyed when there is no
    // simulation left to remove it from.
    if (binding)
        if (detail::Simulation* world = detail::FindSimulation())
            world->RemoveJoint(*this);
}

void Joint::OnEnable()
{
    // Without a body the joint stays unbound, and nothing here tries again until the next enable.
    if (!GetComponent<Rigidbody>()) {
        Log::Error("The joint on \"{}\" needs a Rigidbody on its object", gameObject().Name());
        return;
    }
    detail::CurrentSimulation().AddJoint(*this);
}

void Joint::OnDisable()
{
    if (binding)
        if (detail::Simulation* world = detail::FindSimulation())
            world->RemoveJoint(*this);
}

void Joint::SetupChanged()
{
    if (binding)
        detail::CurrentSimulation().RebuildJoint(*this, false);
}

void Joint::FrameChanged()
{
    if (binding)
        detail::CurrentSimulation().RebuildJoint(*this, true);
}

Vector3 Joint::CurrentForce() const
{
    detail::Simulation* world = detail::FindSimulation();
    return world && binding ? world->JointForce(*this, false) : Vector3::Zero();
}

Vector3 Joint::CurrentTorque() const
{
    detail::Simulation* world = detail::FindSimulation();
    return world && binding ? world->JointForce(*this, true) : Vector3::Zero();
}

float Joint::AxisAngle() const
{
    detail::Simulation* world = detail::FindSimulation();
    return world && binding ? world->JointAngle(*this) : 0.0f;
}

float Joint::AxisVelocity() const
{
    detail::Simulation* world = detail::FindSimulation();
    return world && binding ? world->JointAngularVelocity(*this) : 0.0f;
}

namespace {
using Motion = ConfigurableJointMotion;

JointSetup::Axis Locked() { return {}; }

JointSetup::Axis Limited(float low, float high)
{
    JointSetup::Axis a;
    a.motion = Motion::Limited;
    // Sorts the ends, so limits given as 30 and -10 still yield the range -10 to 30.
    a.low = std::min(low, high);
    a.high = std::max(low, high);
    return a;
}

JointSetup::Axis Free()
{
    JointSetup::Axis a;
    a.motion = Motion::Free;
    return a;
}

// Any vector across `axis`, for joints whose second axis does not matter.
Vector3 Across(const Vector3& axis)
{
    const Vector3 a = axis.Normalized();
    // Needs only to be clear of parallel, not exactly perpendicular: an x axis gives Up, while one
    // within about 26 degrees of y, either way, gives Forward.
    return std::fabs(a.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
}
} // namespace

// All six axes keep their locked default.
JointSetup FixedJoint::Setup() const { return {}; }


JointSetup HingeJoint::Setup() const
{
    JointSetup s;
    s.secondaryAxis = Across(Axis());
    // Only the turn about the hinge axis is opened; the other five axes stay locked. Limits,
    // spring and motor are independent and may all act on it together.
    JointSetup::Axis& turn = s.angular[0];
    turn = useLimits ? Limited(limits.min, limits.max) : Free();
    if (useSpring) {
        turn.spring = true;
        turn.stiffness = spring.spring;
        turn.damping = spring.damper;
        turn.target = spring.targetPosition;
    }
    if (useMotor) {
        turn.motor = true;
        turn.targetVelocity = motor.targetVelocity;
        turn.maxForce = motor.force;
    }
    return s;
}

JointSetup CharacterJoint::Setup() const
{
    JointSetup s;
    s.secondaryAxis = swingAxis;
    // Twist has separate low and high ends, while each swing is symmetric: a limit of 30 allows
    // -30 to 30.
    s.angular[0] = Limited(lowTwistLimit.limit, highTwistLimit.limit);
    s.angular[1] = Limited(-swing1Limit.limit, swing1Limit.limit);
    s.angular[2] = Limited(-swing2Limit.limit, swing2Limit.limit);
    return s;
}

namespace {
JointSetup::Axis Driven(JointSetup::Axis axis, const JointDrive& drive, float target, float velocity)
{
    // A damper alone is enough: the axis then gets a spring of zero stiffness that only damps.
    if (drive.positionSpring > 0.0f || drive.positionDamper > 0.0f) {
        axis.spring = true;
        axis.stiffness = drive.positionSpring;
        axis.damping = drive.positionDamper;
        axis.target = target;
    }
    // A target velocity of zero leaves the motor off, so it does not hold the axis still.
    if (velocity != 0.0f && drive.maximumForce > 0.0f) {
        axis.motor = true;
        axis.targetVelocity = velocity;
        axis.maxForce = drive.maximumForce;
    }
    return axis;
}
} // namespace

JointSetup ConfigurableJoint::Setup() const
{
    auto shape = [](Motion m, float low, float high) {
        // The limits count only for limited motion; locked and free axes ignore them.
        return m == Motion::Locked ? Locked() : m == Motion::Free ? Free() : Limited(low, high);
    };
    JointSetup s;
    s.secondaryAxis = secondaryAxis;
    // One distance bounds all three linear axes, each on its own, so the limited region is a box
    // and not a sphere.
    const float d = linearLimit.limit;
    s.linear[0] = Driven(shape(xMotion, -d, d), xDrive, targetPosition.x, targetVelocity.x);
    s.linear[1] = Driven(shape(yMotion, -d, d), yDrive, targetPosition.y, targetVelocity.y);
    s.linear[2] = Driven(shape(zMotion, -d, d), zDrive, targetPosition.z, targetVelocity.z);
    s.angular[0] = Driven(shape(angularXMotion, lowAngularXLimit.limit, highAngularXLimit.limit), angularXDrive, targetRotation.x,
                          targetAngularVelocity.x);
    // Y and z share one drive but keep their own limits and targets.
    s.angular[1] = Driven(shape(angularYMotion, -angularYLimit.limit, angularYLimit.limit), angularYZDrive, targetRotation.y,
                          targetAngularVelocity.y);
    s.angular[2] = Driven(shape(angularZMotion, -angularZLimit.limit, angularZLimit.limit), angularYZDrive, targetRotation.z,
                          targetAngularVelocity.z);
    return s;
}

ENGINE_REGISTER_TYPE(FixedJoint);
ENGINE_REGISTER_TYPE(HingeJoint);
ENGINE_REGISTER_TYPE(CharacterJoint);
ENGINE_REGISTER_TYPE(ConfigurableJoint);

} // namespace engine
