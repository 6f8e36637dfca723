/*
 * Passes a collider's life and its changes on to the physics simulation, and answers spatial
 * queries through it. Enabling adds the collider; disabling or destroying removes it. Setters
 * notify the simulation only while binding is set and otherwise just store the value. Each Shape
 * override describes its geometry from the collider's own fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider()
{
    // Covers a collider destroyed while still bound; the simulation may be gone by then, so the
    // lookup is tested for null.
    if (binding)
        if (detail::Simulation* world = detail::FindSimulation())
            world->RemoveCollider(*this);
}

void Collider::OnEnable() { detail::CurrentSimulation().AddCollider(*this); }

void Collider::OnDisable()
{
    if (detail::Simulation* world = detail::FindSimulation())
        world->RemoveCollider(*this);
}

void Collider::SetTrigger(bool value)
{
    if (isTrigger == value)
        return;
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetMaterial(PhysicsMaterial* value)
{
    // Equal values are not filtered out, so setting the same material again still rebuilds a bound
    // collider.
    material = value;
    ShapeChanged();
}

void Collider::SetExcludeLayers(int value)
{
    if (excludeLayers == value)
        return;
    excludeLayers = value;
    if (binding)
        detail::CurrentSimulation().ExclusionsChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (!binding)
        return nullptr;
    // A collider in a body's compound has body set; one with its own object, such as a trigger,
    // takes the body from info, which may be null.
    return binding->body ? binding->body : binding->info.body;
}

void Collider::ShapeChanged()
{
    if (binding)
        detail::CurrentSimulation().RebuildCollider(*this);
}

Bounds Collider::GetBounds() const
{
    if (detail::Simulation* world = detail::FindSimulation())
        return world->ColliderBounds(*this);
    // With no simulation the bounds collapse to a point at the transform, whatever the shape's
    // size or center.
    return Bounds(transform().Position(), Vector3::Zero());
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    if (detail::Simulation* world = detail::FindSimulation())
        return world->ColliderClosestPoint(*this, position);
    return position;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const
{
    detail::Simulation* world = detail::FindSimulation();
    return world && world->ColliderRaycast(*this, origin, direction, maxDistance, hit);
}

ColliderShape BoxCollider::Shape() const
{
    return {.kind = ColliderShape::Kind::Box, .center = center, .size = size};
}

ColliderShape SphereCollider::Shape() const
{
    return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

ColliderShape CapsuleCollider::Shape() const
{
    return {.kind = ColliderShape::Kind::Capsule, .center = center, .radius = radius, .height = height,
            .direction = direction};
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Points at this collider's own triangles, so the shape must not outlive it.
    s.vertices = &triangles;
    return s;
}

ENGINE_REGISTER_TYPE(BoxCollider);
ENGINE_REGISTER_TYPE(SphereCollider);
ENGINE_REGISTER_TYPE(CapsuleCollider);
ENGINE_REGISTER_TYPE(MeshCollider);

} // namespace engine
