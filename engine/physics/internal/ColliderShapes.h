#pragma once

// Internal to the physics module: the Bullet shape of a collider, built from its shape and its transform's scale.

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletBindings.h"

#include <memory>

namespace engine::detail {

// Where the collider's shape stands: its centre moved with its transform, and the scale the shape is built at.
inline Pose ColliderPose(const Collider& c)
{
    const Transform& t = c.transform();
    return {t.TransformPoint(c.Shape().center), t.Rotation(), t.LossyScale()};
}

// `mesh` receives the triangles a mesh shape refers to.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& scale, std::unique_ptr<btTriangleMesh>& mesh);
// For a body's centre of mass; meshes weigh nothing.
float ShapeVolume(const ColliderShape& s, const Vector3& scale);
void ApplyMaterial(const Collider& c, btCollisionObject& object);

} // namespace engine::detail
