#include "engine/physics/internal/Simulation.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderShapes.h"

#include <algorithm>

// Around a step: what moved by hand is pushed into the simulation, bodies are readied, and what the simulation
// moved is written back to the transforms.

namespace engine::detail {

namespace {
Pose TransformPose(const Transform& t) { return {t.Position(), t.Rotation(), Vector3::One()}; }

// What a transform's pose stands for: where an interpolated body still shows its blend (position, rotation or
// both, as long as nothing set them since), the stepped pose under it.
Pose SteppedPose(const BodyBinding& b, Pose pose)
{
    if (b.showing) {
        if (pose.position == b.shown.position)
            pose.position = b.written.position;
        if (pose.rotation == b.shown.rotation)
            pose.rotation = b.written.rotation;
    }
    return pose;
}
} // namespace

// Before a step: the engine's transforms are the truth for everything the simulation does not move.
void Simulation::PushCollider(Collider& c)
{
    ColliderBinding& b = *c.binding;
    if (!TakePose(c))
        return;
    b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
    if (b.inserted)
        world.updateSingleAabb(b.object.get());
    if (!b.info.body && !b.awake) {
        // Awake for the coming step, so that what it now touches is found even when that sleeps.
        b.object->forceActivationState(ACTIVE_TAG);
        b.awake = true;
        awakeStatics.push_back(&c);
    }
}

void Simulation::PushBody(Rigidbody& rb)
{
    BodyBinding& b = *rb.binding;
    Pose pose = SteppedPose(b, TransformPose(rb.transform()));
    if (b.hasMovePosition)
        pose.position = b.movePosition;
    if (b.hasMoveRotation)
        pose.rotation = b.moveRotation;
    if (pose == b.written && !rb.isKinematic)
        return;
    const btTransform frame = ToBt(pose.position + pose.rotation * b.centerOfMass, pose.rotation);
    b.body->setWorldTransform(frame);
    if (!rb.isKinematic) {
        b.body->setInterpolationWorldTransform(frame); // a teleport, not a motion
        b.body->activate(true);
        b.written = pose;
    }
    world.updateSingleAabb(b.body.get());
}


void Simulation::TrackInterpolation(Rigidbody& rb)
{
    BodyBinding& b = *rb.binding;
    const bool wanted = rb.interpolation == RigidbodyInterpolation::Interpolate;
    if (wanted == b.interpolated)
        return;
    b.interpolated = wanted;
    if (wanted) {
        b.previous = b.written = TransformPose(rb.transform());
        interpolated.push_back(&rb);
        return;
    }
    ShowStepped(rb);
    EraseValue(interpolated, &rb);
}

void Simulation::ShowStepped(Rigidbody& rb)
{
    BodyBinding& b = *rb.binding;
    Transform& t = rb.transform();
    const Pose current = TransformPose(t);
    const Pose stepped = SteppedPose(b, current);
    b.showing = false;
    if (!(stepped == current))
        t.SetPositionAndRotation(stepped.position, stepped.rotation);
}

void Simulation::ShowSteppedPoses()
{
    for (Rigidbody* rb : interpolated)
        if (rb->binding->showing)
            ShowStepped(*rb);
}

void Simulation::ShowBlendedPoses(float fraction)
{
    for (Rigidbody* rb : interpolated) {
        BodyBinding& b = *rb->binding;
        if (rb->isKinematic || b.previous == b.written)
            continue;
        // What was set by hand since the last step is shown as it was set.
        Transform& t = rb->transform();
        Pose shown = TransformPose(t);
        if (shown.position == b.written.position)
            shown.position = Vector3::Lerp(b.previous.position, b.written.position, fraction);
        if (shown.rotation == b.written.rotation)
            shown.rotation = Quaternion::Slerp(b.previous.rotation, b.written.rotation, fraction);
        t.SetPositionAndRotation(shown.position, shown.rotation);
        b.shown = TransformPose(t);
        b.showing = true;
    }
}

void Simulation::PushTransforms()
{
    for (Collider* c : movedColliders) {
        c->binding->queued = false;
        PushCollider(*c);
    }
    movedColliders.clear();
    for (Rigidbody* rb : movedBodies) {
        rb->binding->queued = false;
        PushBody(*rb);
    }
    movedBodies.clear();
    InsertWaiting();
    BuildPendingJoints();
}

void Simulation::SleepMovedStatics()
{
    for (Collider* c : awakeStatics) {
        c->binding->object->forceActivationState(ISLAND_SLEEPING);
        c->binding->awake = false;
    }
    awakeStatics.clear();
}

void Simulation::PrepareBodies(float dt)
{
    ++steps;
    for (Rigidbody* rb : interpolated)
        rb->binding->previous = rb->binding->written;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bulletBodies[i];
        if (!body.isActive())
            continue; // asleep: still, with nothing for drag to slow
        BodyBinding& b = *bodies[i]->binding;
        b.velocityBefore = FromBt(body.getLinearVelocity());
        b.velocityStep = steps;
        if (body.isKinematicObject())
            continue;
        const Rigidbody& rb = *bodies[i];
        const float linear = std::max(0.0f, 1.0f - rb.drag * dt);
        const float angular = std::max(0.0f, 1.0f - rb.angularDrag * dt);
        btVector3 w = body.getAngularVelocity() * angular;
        if (w.length() > rb.maxAngularVelocity)
            w *= rb.maxAngularVelocity / w.length();
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(w);
    }
}

// After a step: simulated bodies move their transforms; kinematic ones follow MovePosition and MoveRotation.
namespace {
void WriteBody(Rigidbody& rb, BodyBinding& b, const btRigidBody& body)
{
    if (!body.isKinematicObject() || b.hasMovePosition || b.hasMoveRotation) {
        const btTransform& frame = body.getWorldTransform();
        const Quaternion rotation = FromBt(frame.getRotation());
        rb.transform().SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * b.centerOfMass, rotation);
        if (!body.isKinematicObject())
            b.written = {rb.transform().Position(), rb.transform().Rotation(), Vector3::One()};
    }
    b.hasMovePosition = b.hasMoveRotation = false;
}
} // namespace

// Bodies below other bodies (ragdoll bones) are written after those above them, which carry them along.
void Simulation::WriteBack()
{
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const btRigidBody& body = *bulletBodies[i];
        if (!body.isActive())
            continue; // asleep (kinematic bodies never sleep)
        if (BodyBinding& b = *bodies[i]->binding; b.depth == 0)
            WriteBody(*bodies[i], b, body);
    }
    for (Rigidbody* rb : nested)
        if (rb->binding->body->isActive())
            WriteBody(*rb, *rb->binding, *rb->binding->body);
}

} // namespace engine::detail
