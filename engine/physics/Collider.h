#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Rigidbody;
struct RaycastHit;
namespace detail {
struct ColliderBinding;
class Simulation;
}

// The shape a collider asks the physics world for, in the collider's local frame, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::One(); // box
    float radius = 0.5f;           // sphere, capsule
    float height = 2.0f;           // capsule, end to end
    int direction = 1;             // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr; // mesh: triangle list, three vertices each
};

// A collision volume on a game object. Without a Rigidbody on the object or a parent it is static (and is
// carried along when its transform is moved); with one it is part of that body. A trigger takes no part in
// collisions and reports overlaps instead.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // The body this collider moves with, or null while static.
    Rigidbody* AttachedRigidbody() const;
    PhysicsMaterial* Material() const { return material.Get(); }
    void SetMaterial(PhysicsMaterial* value);
    // Layers (a mask) this collider never pairs with, on top of the collision matrix: a sensor that looks only
    // for solid things leaves out the layers of other sensors. Neither side hears the other; queries still see it.
    int ExcludeLayers() const { return excludeLayers; }
    void SetExcludeLayers(int value);

    // World-space axis-aligned box around the collider; empty (zero size at the position) while disabled.
    Bounds GetBounds() const;
    // The point of the collider nearest to `position`; the position itself when inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return GetBounds().ClosestPoint(position); }
    // Casts a ray against this collider alone.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape Shape() const = 0;

    static void Declare(Declaration<Collider>& d)
    {
        d.Field("isTrigger", &Collider::isTrigger)
            .Field("material", &Collider::material)
            .Field("excludeLayers", &Collider::excludeLayers);
    }

protected:
    Collider();
    // Subclasses call this after changing their size so the world rebuilds the shape.
    void ShapeChanged();
    // Sets one value of the shape and has the world rebuild it.
    template <typename T>
    void SetShapeValue(T& field, T value)
    {
        field = std::move(value);
        ShapeChanged();
    }

private:
    friend class detail::Simulation;
    friend class ContactTracker;
    bool isTrigger = false;
    Ref<PhysicsMaterial> material;
    int excludeLayers = 0;
    std::unique_ptr<detail::ColliderBinding> binding;
};

class BoxCollider final : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { SetShapeValue(center, value); }
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value) { SetShapeValue(size, value); }
    ColliderShape Shape() const override;

    static void Declare(Declaration<BoxCollider>& d)
    {
        d.Inherit<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    }

private:
    Vector3 center;
    Vector3 size = Vector3::One();
};

class SphereCollider final : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { SetShapeValue(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { SetShapeValue(radius, value); }
    ColliderShape Shape() const override;

    static void Declare(Declaration<SphereCollider>& d)
    {
        d.Inherit<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
    }

private:
    Vector3 center;
    float radius = 0.5f;
};

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is end to end, at least twice the radius.
class CapsuleCollider final : public Collider {
public:
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value) { SetShapeValue(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { SetShapeValue(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { SetShapeValue(height, value); }
    int Direction() const { return direction; }
    void SetDirection(int value) { SetShapeValue(direction, value); }
    ColliderShape Shape() const override;

    static void Declare(Declaration<CapsuleCollider>& d)
    {
        d.Inherit<Collider>()
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

private:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

// A triangle mesh for static level geometry (a mesh collider is never part of a moving body).
class MeshCollider final : public Collider {
public:
    // Three vertices per triangle, in the object's local frame.
    const std::vector<Vector3>& Triangles() const { return triangles; }
    void SetTriangles(std::vector<Vector3> value) { SetShapeValue(triangles, std::move(value)); }
    ColliderShape Shape() const override;

    static void Declare(Declaration<MeshCollider>& d)
    {
        d.Inherit<Collider>().Field("triangles", &MeshCollider::triangles);
    }

private:
    std::vector<Vector3> triangles;
};

} // namespace engine
