/*
 * Keeps the list of wheels, ties each to a simulated body and turns its ground contact into
 * forces. AddWheel and RemoveWheel maintain the list and each wheel's index in it, while BindWheel
 * keeps the bodies' wheel counts, by which UpdateWheels shares out the mass. UpdateWheels must run
 * before the step that is to use its forces.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <algorithm>

// Wheel colliders: each belongs to a body and casts its ray before the step.

namespace engine::detail {

void Simulation::AddWheel(WheelCollider& w)
{
    // The index may be stale, so the slot must also hold this very wheel; adding twice does
    // nothing.
    if (w.index < wheels.size() && wheels[w.index] == &w)
        return;
    w.index = wheels.size();
    wheels.push_back(&w);
    BindWheel(w);
}

void Simulation::RemoveWheel(WheelCollider& w)
{
    if (w.index >= wheels.size() || wheels[w.index] != &w)
        return;
    if (w.body && w.body->binding)
        --w.body->binding->wheelCount;
    w.body = nullptr;
    // The last wheel fills the gap: removing A from A, B, C leaves C, B.
    wheels[w.index] = wheels.back();
    wheels[w.index]->index = w.index;
    wheels.pop_back();
    // Must follow the index update above, which writes to this same wheel when it is the last.
    w.index = static_cast<std::size_t>(-1);
}

// A wheel belongs to the nearest body at or above its object.
void Simulation::BindWheel(WheelCollider& w)
{
    Rigidbody* rb = w.gameObject().GetComponentInParent<Rigidbody>();
    // A body without a binding is not simulated and counts as none.
    if (rb && !rb->binding)
        rb = nullptr;
    if (w.body == rb)
        return;
    if (w.body && w.body->binding)
        --w.body->binding->wheelCount;
    w.body = rb;
    if (rb)
        ++rb->binding->wheelCount;
}

int Simulation::WheelCount(const Rigidbody& rb) const { return rb.binding ? rb.binding->wheelCount : 0; }

// Before a step: each wheel of an awake, simulated body casts its ray and pushes the body (and what it stands
// on) at the contact.
void Simulation::UpdateWheels(float dt)
{
    for (WheelCollider* w : wheels) {
        Rigidbody* owner = w->body;
        if (!owner || owner->IsKinematic())
            continue;
        btRigidBody& body = *owner->binding->body;
        if (!body.isActive())
            continue; // at rest: its last contact stands
        const Transform& t = w->transform();
        const Vector3 origin = w->Origin();
        const float length = w->suspensionDistance + w->radius;
        const btVector3 from = ToBt(origin), to = ToBt(origin - t.Up() * length);
        const int layer = owner->gameObject().Layer() & 31;
        // Hits every layer the body's layer does not ignore, and no triggers.
        QueryRules rules{static_cast<int>(~ignore[static_cast<std::size_t>(layer)]), false};
        rules.exclude = owner;
        const Broadphase::Reach reach(broadphase, rules.triggers, rules.mask);
        RaycastHit found;
        RayCallback callback(rules, from, to, 0.0f, length);
        callback.closest = &found;
        world.rayTest(from, to, callback);
        const btVector3 com = body.getCenterOfMassPosition();
        // Each wheel carries an equal share: 1200 over 4 wheels is 300.
        const float sprung = owner->Mass() / static_cast<float>(std::max(owner->binding->wheelCount, 1));
        if (!callback.hasHit()) {
            // In the air the wheel is still simulated, but its force is dropped.
            w->Simulate(dt, nullptr, FromBt(body.getGravity()), sprung);
            continue;
        }
        WheelCollider::Ground ground{found.point, found.normal, found.distance, found.collider,
                                     FromBt(body.getVelocityInLocalPoint(ToBt(found.point) - com))};
        const btVector3 force = ToBt(w->Simulate(dt, &ground, FromBt(body.getGravity()), sprung));
        // Bullet takes the offset from the centre of mass, not a world point.
        body.applyForce(force, ToBt(found.point) - com);
        if (Rigidbody* other = found.rigidbody(); other && other->binding && !other->IsKinematic()) {
            btRigidBody& under = *other->binding->body;
            // Applying a force does not wake a sleeping body, so it is woken first.
            under.activate(true);
            under.applyForce(-force, ToBt(found.point) - under.getCenterOfMassPosition());
        }
    }
}

} // namespace engine::detail
