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
    material = value;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const
{
    if (!binding)
        return nullptr;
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

void BoxCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value)
{
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void SphereCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value)
{
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void CapsuleCollider::SetCenter(const Vector3& value)
{
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value)
{
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value)
{
    direction = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void MeshCollider::SetTriangles(std::vector<Vector3> value)
{
    triangles = std::move(value);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.vertices = &triangles;
    return s;
}

ENGINE_REGISTER_TYPE(BoxCollider);
ENGINE_REGISTER_TYPE(SphereCollider);
ENGINE_REGISTER_TYPE(CapsuleCollider);
ENGINE_REGISTER_TYPE(MeshCollider);

} // namespace engine
