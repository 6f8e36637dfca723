#include "engine/physics/internal/Simulation.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderShapes.h"

#include <algorithm>

// Around a step: what moved by hand is pushed into the simulation, bodies are readied, and what the simulation
// moved is written back to the transforms.

namespace engine::detail {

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
    const Transform& t = rb.transform();
    Pose pose{t.Position(), t.Rotation(), Vector3::One()};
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
