#pragma once

// Internal to the physics module: the Bullet shape of a collider, built from its shape and its transform's scale.

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletBindings.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::detail {

// Where the collider's shape stands: its centre moved with its transform, and the scale the shape is built at.
inline Pose ColliderPose(const Collider& c)
{
    const Transform& t = c.transform();
    return {t.TransformPoint(c.Shape().center), t.Rotation(), t.LossyScale()};
}

// The Bullet shapes of colliders. A box, sphere or capsule is built in the storage of one of its class: the
// collider's own (a car's trigger grows with its speed) or a spare that a leaving collider left (a traffic
// light's stop box comes and goes with its colour), so neither allocates once there are spares.
class ShapeStore {
public:
    // Room for SpareRoom spares of each class, so a collider leaving at a new peak of spares grows nothing.
    static constexpr std::size_t SpareRoom = 512;
    ShapeStore();
    // Builds `shape` for `s` at `scale`; `mesh` receives the triangles a mesh shape refers to.
    void Build(std::unique_ptr<btCollisionShape>& shape, const ColliderShape& s, const Vector3& scale,
               std::unique_ptr<btTriangleMesh>& mesh);
    // Keeps the shape of a collider that leaves for the next one to be built (a mesh's is let go).
    void Keep(std::unique_ptr<btCollisionShape> shape);

private:
    static constexpr int Classes = 5; // box, sphere, capsules along x, y, z
    std::array<std::vector<std::unique_ptr<btCollisionShape>>, Classes> spares;
};
// For a body's centre of mass; meshes weigh nothing.
float ShapeVolume(const ColliderShape& s, const Vector3& scale);
void ApplyMaterial(const Collider& c, btCollisionObject& object);

} // namespace engine::detail
