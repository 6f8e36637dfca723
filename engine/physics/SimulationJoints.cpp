/*
 * Turns joint settings into Bullet six-axis spring constraints and keeps them matched to the
 * bodies they link. A joint is first only queued; its constraint is made once the bodies it needs
 * have bindings, and a rebuild takes it down and queues it again. The list of joints, the pending
 * list and each body's own list refer to the same joints, so they must change together. Bullet
 * writes each constraint's load into its binding, and that feedback supplies the forces read out
 * and decides which joints break.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void Simulation::AddJoint(Joint& j)
{
    std::unique_ptr<JointBinding> spare;
    if (!spareJointBindings.empty()) {
        spare = std::move(spareJointBindings.back());
        spareJointBindings.pop_back();
    }
    j.binding = MadeIn<JointBinding>(std::move(spare));
    // Read before the push, so it is the slot the joint is about to take; RemoveJoint finds the
    // joint by it without a search.
    j.binding->index = joints.size();
    joints.push_back(&j);
    pendingJoints.push_back(&j);
}

void Simulation::RemoveJoint(Joint& j)
{
    if (!j.binding)
        return;
    UnbuildJoint(j);
    if (j.binding->pending)
        EraseValue(pendingJoints, &j);
    // The last joint fills the gap and takes over its index: removing A from A, B, C leaves C, B,
    // with C at 0. If the joint is itself the last, both writes change nothing. This must come
    // before the binding is moved to the spares.
    joints[j.binding->index] = joints.back();
    joints[j.binding->index]->binding->index = j.binding->index;
    joints.pop_back();
    spareJointBindings.push_back(std::move(j.binding));
}

// Without `reframe` the connected side's stored frame survives, so bodies that have moved since
// are still held to the earlier pose; with it, the next build captures the pose of that moment.
// The pending flag keeps a joint from being queued twice.
void Simulation::RebuildJoint(Joint& j, bool reframe)
{
    if (!j.binding)
        return;
    UnbuildJoint(j);
    if (reframe)
        j.binding->framed = false;
    if (!j.binding->pending) {
        j.binding->pending = true;
        pendingJoints.push_back(&j);
    }
}

void Simulation::RebuildJointsOn(BodyBinding& body)
{
    // Each leaves the body's list as it is taken apart: walked over a copy in a list kept for the next body.
    jointsFound.assign(body.joints.begin(), body.joints.end());
    for (Joint* j : jointsFound)
        RebuildJoint(*j, false);
}

void Simulation::UnbuildJoint(Joint& j)
{
    JointBinding& b = *j.binding;
    if (!b.constraint)
        return;
    // The world holds a plain pointer to the constraint, so it has to let go before the constraint
    // is freed.
    world.removeConstraint(b.constraint.get());
    b.constraint.reset();
    for (Rigidbody* rb : {b.own, b.connected})
        if (rb && rb->binding)
            EraseValue(rb->binding->joints, &j);
    b.own = b.connected = nullptr;
}

void Simulation::BuildPendingJoints()
{
    if (pendingJoints.empty())
        return;
    // True means finished with, which includes a joint given up on. BuildJoint must not change
    // this list, as it is being compacted during the calls.
    std::erase_if(pendingJoints, [this](Joint* j) { return BuildJoint(*j); });
}

namespace {
// The joint's axes (x along `axis`, y along the second axis made square to it) as a rotation.
btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& secondary)
{
    btVector3 x = ToBt(axis);
    x = x.length2() > 1e-12f ? x.normalized() : btVector3(1, 0, 0);
    btVector3 y = ToBt(secondary);
    y -= x * x.dot(y);
    // Nothing is left of a second axis that is zero or parallel to x, so a world axis well away
    // from x stands in. With both axes (0, 1, 0), y becomes (0, 0, 1) and z (1, 0, 0).
    if (y.length2() < 1e-8f) {
        y = std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
        y -= x * x.dot(y);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so the axes end up as columns.
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// Bullet places a body's origin at its centre of mass, so constraint frames are measured from
// there and not from the transform's position.
btTransform BodyFrame(const Rigidbody& rb, const Vector3& centerOfMass)
{
    const Transform& t = rb.transform();
    return ToBt(t.Position() + t.Rotation() * centerOfMass, t.Rotation());
}

constexpr float MiddleTurnLimit = 89.0f; // Bullet's middle Euler axis stays inside a quarter turn

// Bullet's constraint counts its angles the other way round: a positive angle here turns the body about the
// axis the way Quaternion::AngleAxis does, which Bullet reads as negative.
void ApplyAxis(btGeneric6DofSpring2Constraint& c, int index, const JointSetup::Axis& a, bool angular)
{
    const float scale = angular ? -Mathf::Deg2Rad : 1.0f;
    float low = a.low, high = a.high;
    if (a.motion == ConfigurableJointMotion::Locked)
        low = high = 0.0f;
    // The middle axis can't be left free: Free becomes -89 to 89 degrees, and a limit of 120 is
    // cut to 89.
    if (angular && index == 4) {
        if (a.motion == ConfigurableJointMotion::Free)
            low = -MiddleTurnLimit, high = MiddleTurnLimit;
        low = std::max(low, -MiddleTurnLimit);
        high = std::min(high, MiddleTurnLimit);
    } else if (a.motion == ConfigurableJointMotion::Free) {
        low = 1.0f, high = -1.0f; // Bullet's "no limit"
        c.setLimit(index, low, high);
        low = high = 0.0f;
    }
    // The negative angular scale swaps the ends, hence the min and max: -20 to 45 degrees is set
    // as about -0.785 to 0.349 radians. A free axis already has its limits, except the middle one.
    if (!(a.motion == ConfigurableJointMotion::Free && !(angular && index == 4)))
        c.setLimit(index, std::min(low * scale, high * scale), std::max(low * scale, high * scale));
    if (a.spring) {
        c.enableSpring(index, true);
        c.setStiffness(index, a.stiffness);
        c.setDamping(index, a.damping);
        c.setEquilibriumPoint(index, a.target * scale);
    }
    if (a.motor) {
        c.enableMotor(index, true);
        c.setTargetVelocity(index, a.targetVelocity * scale);
        c.setMaxMotorForce(index, a.maxForce);
    }
}
} // namespace

// Made once both bodies are in the world; false while it waits.
bool Simulation::BuildJoint(Joint& j)
{
    JointBinding& b = *j.binding;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    Rigidbody* connected = j.ConnectedBody();
    // No connected body is not a reason to wait: the joint then holds its body to the world.
    if (!own || !own->binding || (connected && !connected->binding))
        return false;
    if (connected == own) {
        Log::Error("The joint on \"{}\" is connected to its own body", j.gameObject().Name());
        b.pending = false;
        return true;
    }
    const JointSetup setup = j.Setup();
    const Transform& ownT = own->transform();
    btQuaternion basis;
    JointBasis(j.axis, setup.secondaryAxis).getRotation(basis);
    const btTransform jointWorld(ToBt(ownT.Rotation()) * basis, ToBt(ownT.TransformPoint(j.anchor)));
    // Only the first build, or one after a reframe, captures the connected side. With an
    // unrotated, unscaled connected body at (0, 5, 0) and the anchor at (0, 2, 0) in the world,
    // the automatic anchor is (0, -3, 0). Without a connected body, the stored values are in world
    // space.
    if (!b.framed) {
        const Vector3 origin = FromBt(jointWorld.getOrigin());
        const Quaternion rotation = FromBt(jointWorld.getRotation());
        if (j.autoConfigureConnectedAnchor)
            j.connectedAnchor = connected ? connected->transform().InverseTransformPoint(origin) : origin;
        b.connectedPosition = j.connectedAnchor;
        b.connectedRotation = connected ? Quaternion::Inverse(connected->transform().Rotation()) * rotation : rotation;
        b.framed = true;
    }
    btTransform connectedWorld(ToBt(b.connectedRotation), ToBt(b.connectedPosition));
    btRigidBody* bodyA = &btTypedConstraint::getFixedBody();
    btTransform frameA = connectedWorld;
    if (connected) {
        const Transform& ct = connected->transform();
        connectedWorld = btTransform(ToBt(ct.Rotation() * b.connectedRotation), ToBt(ct.TransformPoint(b.connectedPosition)));
        frameA = BodyFrame(*connected, connected->binding->centerOfMass).inverse() * connectedWorld;
        bodyA = connected->binding->body.get();
    }
    const btTransform frameB = BodyFrame(*own, own->binding->centerOfMass).inverse() * jointWorld;
    // The joint's own body is B; JointForce and the angle readings depend on that order.
    b.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *own->binding->body, frameA, frameB, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *b.constraint;
    for (int i = 0; i < 3; ++i) {
        ApplyAxis(c, i, setup.linear[static_cast<std::size_t>(i)], false);
        ApplyAxis(c, 3 + i, setup.angular[static_cast<std::size_t>(i)], true);
    }
    // Cleared so that no load from an earlier constraint is read before the next step. Bullet
    // keeps the pointer, so the binding must outlive the constraint's use.
    b.feedback = btJointFeedback();
    c.setJointFeedback(&b.feedback);
    c.enableFeedback(true);
    world.addConstraint(&c, !j.enableCollision);
    b.own = own;
    b.connected = connected;
    own->binding->joints.push_back(&j);
    own->binding->body->activate(true);
    if (connected) {
        connected->binding->joints.push_back(&j);
        connected->binding->body->activate(true);
        if (!j.enableCollision)
            Refilter(*own); // contacts they had are dropped at once
    }
    b.pending = false;
    return true;
}

float Simulation::JointAngle(const Joint& j)
{
    // A joint just added or changed can then answer at once; one still waiting for a body gives 0.
    BuildPendingJoints();
    btGeneric6DofSpring2Constraint* c = j.binding->constraint.get();
    if (!c)
        return 0.0f;
    c->calculateTransforms();
    // Undoes the sign turn made in ApplyAxis.
    return -c->getAngle(0) * Mathf::Rad2Deg;
}

float Simulation::JointAngularVelocity(const Joint& j)
{
    btGeneric6DofSpring2Constraint* c = j.binding->constraint.get();
    if (!c)
        return 0.0f;
    c->calculateTransforms();
    const btVector3 relative = c->getRigidBodyB().getAngularVelocity() - c->getRigidBodyA().getAngularVelocity();
    return relative.dot(c->getAxis(0)) * Mathf::Rad2Deg;
}

// Bullet reports the torque about the body's centre of mass; the joint's own is the torque about its anchor.
Vector3 Simulation::JointForce(const Joint& j, bool torque) const
{
    const JointBinding& b = *j.binding;
    if (!b.constraint)
        return Vector3::Zero();
    if (!torque)
        return FromBt(b.feedback.m_appliedForceBodyB);
    const btRigidBody& body = b.constraint->getRigidBodyB();
    // From the centre of mass to the anchor, in world axes. With an arm of (1, 0, 0) and a force
    // of (0, 10, 0), a reported torque of (0, 0, 10) is all due to the arm, leaving zero at the
    // anchor.
    const btVector3 arm = body.getCenterOfMassTransform() * b.constraint->getFrameOffsetB().getOrigin() - body.getCenterOfMassPosition();
    return FromBt(b.feedback.m_appliedTorqueBodyB - arm.cross(b.feedback.m_appliedForceBodyB));
}

// A joint that pulled harder than its limits in this step breaks: it leaves the world and is destroyed after
// its handlers heard the force.
void Simulation::BreakJoints()
{
    // Gathered first, because removal reorders `joints` and handlers may add or destroy joints.
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (Joint* j : joints) {
        const JointBinding& b = *j->binding;
        if (!b.constraint || (j->breakForce == Mathf::Infinity && j->breakTorque == Mathf::Infinity))
            continue;
        const float force = b.feedback.m_appliedForceBodyB.length();
        const float torque = JointForce(*j, true).Magnitude();
        // When both limits are passed the force is reported: limits of 100 and 50 with a force of
        // 120 and a torque of 80 give 120.
        if (force > j->breakForce || torque > j->breakTorque)
            broken.emplace_back(Ref<Joint>(j), force > j->breakForce ? force : torque);
    }
    for (auto& [joint, force] : broken) {
        if (!joint || !joint->binding)
            continue;
        RemoveJoint(*joint);
        joint->broke.Invoke(*joint, force);
        // Tested again, since a handler may have destroyed the joint itself.
        if (joint)
            Object::Destroy(joint.Get());
    }
}

} // namespace engine::detail
