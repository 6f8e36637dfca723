/*
 * Keeps a body's settings in plain fields and carries them over to a Bullet body, reached through
 * `binding`, while there is one. Setters store the value first, then either patch the live body
 * through ApplySettings or have the simulation rebuild it, so values set early aren't lost.
 * Without a binding, motion getters fall back to zero or to the transform, and forces and velocity
 * changes are dropped rather than saved up. The force methods funnel into AddForce and AddTorque,
 * which wake the body and leave kinematic ones alone.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/Simulation.h"

#include <algorithm>

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // FindSimulation is used instead of CurrentSimulation, which would make a new world during
    // shutdown just to remove a body from it.
    if (binding)
        if (detail::Simulation* world = detail::FindSimulation())
            world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { detail::CurrentSimulation().AddBody(*this); }

void Rigidbody::OnDisable()
{
    if (detail::Simulation* world = detail::FindSimulation())
        world->RemoveBody(*this);
}

namespace {
// Turns three consecutive lock bits into a per-axis multiplier, 0 for locked and 1 for free. With
// firstBit FreezePositionX (2) and flags FreezePositionY (4), only 2 << 1 matches, giving (1, 0,
// 1).
btVector3 Factors(int flags, int firstBit)
{
    return {flags & (firstBit << 0) ? 0.0f : 1.0f, flags & (firstBit << 1) ? 0.0f : 1.0f, flags & (firstBit << 2) ? 0.0f : 1.0f};
}
} // namespace

void Rigidbody::ApplySettings()
{
    if (!binding)
        return;
    btRigidBody& body = *binding->body;
    body.setDamping(0.0f, 0.0f); // drag is applied by the world before each step
    body.setLinearFactor(Factors(constraints, FreezePositionX));
    body.setAngularFactor(Factors(constraints, FreezeRotationX));
    if (useGravity) {
        // Bullet hands its world gravity to a body when it is added or when that gravity changes,
        // unless this flag is set. Clearing it lets the body follow later changes; the call below
        // covers the present value.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        const detail::Simulation* world = detail::FindSimulation();
        body.setGravity(world ? ToBt(world->Gravity()) : btVector3(0.0f, -9.81f, 0.0f));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops later updates, so the gravity the body already holds has to be
        // zeroed as well.
        body.setGravity(btVector3(0, 0, 0));
    }
    if (detectionMode == CollisionDetectionMode::Continuous) {
        btVector3 min, max;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // The thinnest side sets the scale: 0.2 gives a motion threshold of 0.05 and a swept
        // sphere radius of 0.08, which fits inside the shape. The floor matters for flat shapes,
        // since a threshold of zero turns Bullet's continuous test off.
        const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 1e-3f);
        body.setCcdMotionThreshold(smallest * 0.25f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body.setCcdMotionThreshold(0.0f);
    }
}

void Rigidbody::SetMass(float value)
{
    mass = value;
    // ApplySettings doesn't touch the mass, so a change needs a rebuild.
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

void Rigidbody::SetDrag(float value) { drag = value; }
void Rigidbody::SetAngularDrag(float value) { angularDrag = value; }

void Rigidbody::SetUseGravity(bool value)
{
    useGravity = value;
    ApplySettings();
    // Bullet applies no gravity to a sleeping body, so one at rest in the air would hang there
    // after gravity is switched on.
    WakeUp();
}

void Rigidbody::SetKinematic(bool value)
{
    if (isKinematic == value)
        return;
    isKinematic = value;
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

void Rigidbody::SetConstraints(int flags)
{
    constraints = flags;
    ApplySettings();
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode value)
{
    detectionMode = value;
    ApplySettings();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation value)
{
    interpolation = value;
    if (detail::Simulation* world = detail::FindSimulation(); world && binding)
        world->TrackInterpolation(*this);
}

// Stored only, with negative limits raised to 0; the Bullet body isn't touched here.
void Rigidbody::SetMaxAngularVelocity(float value) { maxAngularVelocity = std::max(value, 0.0f); }

// With a binding this is the centre in use, which may be the automatic one; otherwise it is the
// last value set.
Vector3 Rigidbody::CenterOfMass() const { return binding ? binding->centerOfMass : centerOfMass; }

void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    customCenterOfMass = true;
    centerOfMass = local;
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

void Rigidbody::ResetCenterOfMass()
{
    customCenterOfMass = false;
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    return binding ? FromBt(binding->body->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass);
}

Vector3 Rigidbody::InertiaTensor() const
{
    if (!binding)
        return inertiaTensor;
    const btVector3 inv = binding->body->getInvInertiaDiagLocal();
    // Bullet stores the inverse, so 0.5 reads back as 2. An inverse of 0 means the axis can't be
    // turned, and it is reported as 0 instead of dividing by zero.
    auto invert = [](float v) { return v > 0.0f ? 1.0f / v : 0.0f; };
    return {invert(inv.x()), invert(inv.y()), invert(inv.z())};
}

void Rigidbody::SetInertiaTensor(const Vector3& value)
{
    customInertia = true;
    inertiaTensor = value;
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

void Rigidbody::ResetInertiaTensor()
{
    customInertia = false;
    if (detail::Simulation* world = detail::FindSimulation())
        world->RebuildBody(*this);
}

Vector3 Rigidbody::Velocity() const { return binding ? FromBt(binding->body->getLinearVelocity()) : Vector3::Zero(); }

void Rigidbody::SetVelocity(const Vector3& value)
{
    if (!binding)
        return;
    binding->body->setLinearVelocity(ToBt(value));
    // Only a non-zero velocity wakes the body, so code that zeroes it each frame doesn't keep it
    // from sleeping.
    if (value.SqrMagnitude() > 0.0f)
        binding->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const { return binding ? FromBt(binding->body->getAngularVelocity()) : Vector3::Zero(); }

void Rigidbody::SetAngularVelocity(const Vector3& value)
{
    if (!binding)
        return;
    binding->body->setAngularVelocity(ToBt(value));
    if (value.SqrMagnitude() > 0.0f)
        binding->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const
{
    if (!binding)
        return Vector3::Zero();
    const btRigidBody& body = *binding->body;
    // Bullet wants the offset from the centre of mass in world axes, and adds the spin's share to
    // the linear velocity: a spin of (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
    return FromBt(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getCenterOfMassPosition()));
}

// While an interpolated body shows its blend between steps, these read the stepped pose under it.
Vector3 Rigidbody::Position() const
{
    const Vector3 shown = transform().Position();
    // The comparison detects a transform moved by hand since the blend was shown: it no longer
    // equals the shown pose, so the new value is returned instead of the stepped one.
    return binding && binding->showing && shown == binding->shown.position ? binding->written.position : shown;
}

Quaternion Rigidbody::Rotation() const
{
    const Quaternion shown = transform().Rotation();
    return binding && binding->showing && shown == binding->shown.rotation ? binding->written.rotation : shown;
}

void Rigidbody::MovePosition(const Vector3& position)
{
    // Only a kinematic body with a binding takes the queued route; the target is held there, and
    // the transform doesn't change in this call.
    if (!binding || !isKinematic) {
        transform().SetPosition(position);
        return;
    }
    binding->hasMovePosition = true;
    binding->movePosition = position;
    binding->Queue();
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (!binding || !isKinematic) {
        transform().SetRotation(rotation);
        return;
    }
    binding->hasMoveRotation = true;
    binding->moveRotation = rotation;
    binding->Queue();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (!binding || isKinematic)
        return;
    btRigidBody& body = *binding->body;
    body.activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass again when it integrates, so the two cancel: 3 on a body of mass
        // 2 becomes a force of 6 and an acceleration of 3.
        body.applyCentralForce(f * std::max(mass, 1e-4f));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here; otherwise frozen axes would start to move.
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode)
{
    AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (!binding || isKinematic)
        return;
    btRigidBody& body = *binding->body;
    body.activate(true);
    const btVector3 t = ToBt(torque);
    // The mass-free modes scale by the world inertia, so that they change angular velocity directly.
    auto inertiaTimes = [&](const btVector3& v) {
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        // Vector times matrix multiplies by the transpose, which for a rotation is the inverse, so
        // this brings v into the body frame where the inertia is diagonal. Dividing by the inverse
        // inertia then multiplies by the inertia: 3 with an inverse of 0.5 gives 6. Axes with an
        // inverse of 0 get no torque.
        const btVector3 local = v * basis;
        const btVector3 inv = body.getInvInertiaDiagLocal();
        auto scale = [](float value, float inverse) { return inverse > 0.0f ? value / inverse : 0.0f; };
        return basis * btVector3(scale(local.x(), inv.x()), scale(local.y(), inv.y()), scale(local.z(), inv.z()));
    };
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        body.applyTorque(inertiaTimes(t));
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // As with linear velocity, the factor must be applied by hand to keep locked rotation axes
        // still.
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode)
{
    AddTorque(transform().TransformDirection(localTorque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode)
{
    if (!binding || isKinematic)
        return;
    btRigidBody& body = *binding->body;
    body.activate(true);
    // The lever arm starts at the centre of mass, not the transform's origin. An arm of (1, 0, 0)
    // and a force of (0, 10, 0) give a torque of (0, 0, 10); a force through the centre gives
    // none.
    const btVector3 arm = ToBt(worldPoint) - body.getCenterOfMassPosition();
    const Vector3 torque = FromBt(arm.cross(ToBt(force)));
    AddForce(force, mode);
    AddTorque(torque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier, ForceMode mode)
{
    if (!binding || isKinematic)
        return;
    // Without colliders the centre of mass stands in for the nearest point.
    Vector3 nearest = WorldCenterOfMass();
    if (!binding->colliders.empty()) {
        Bounds bounds = binding->colliders.front()->GetBounds();
        for (Collider* c : binding->colliders)
            bounds.Encapsulate(c->GetBounds());
        nearest = bounds.ClosestPoint(position);
    }
    // The lowered centre only tilts the direction of the push; range and falloff below still use
    // the real position.
    const Vector3 centre = position - Vector3::Up() * upwardsModifier;
    Vector3 away = WorldCenterOfMass() - centre;
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0.0f && distance > radius)
        return;
    // With force 100, radius 10 and distance 4 the push is 60. A radius of zero or less means no
    // range limit and full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // A zero vector has no direction to normalize, so a blast exactly at the centre of mass pushes
    // straight up.
    if (away.SqrMagnitude() == 0.0f)
        away = Vector3::Up();
    AddForceAtPosition(away.Normalized() * (force * falloff), nearest, mode);
}

bool Rigidbody::SweepTest(const Vector3& direction, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) const
{
    detail::Simulation* world = detail::FindSimulation();
    // With no world the result is false and `hit` is left as it was.
    return world && world->SweepBody(*this, direction, maxDistance, triggers, hit);
}

bool Rigidbody::IsSleeping() const { return binding && binding->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep()
{
    if (!binding || isKinematic)
        return;
    // The velocities are cleared first so that the body doesn't resume its old motion when it is
    // woken.
    binding->body->setLinearVelocity(btVector3(0, 0, 0));
    binding->body->setAngularVelocity(btVector3(0, 0, 0));
    binding->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (binding)
        binding->body->activate(true);
}

ENGINE_REGISTER_TYPE(Rigidbody);

} // namespace engine
