/*
 * Turns a collider's description into a Bullet shape and answers geometric queries from it.
 * TakePose notices a changed scale and goes through BuildShape to ShapeStore::Build, which
 * recycles shapes by class; ShapeReplaced then brings the collision object in line. Scale is baked
 * into the shape itself, so the frames used here carry position and rotation alone. The queries
 * are const and take the shape as it was last built.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/internal/ColliderShapes.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

// A collider's shape: built at its transform's scale, rebuilt when that changes, and the questions asked of the
// shape alone (its bounds, its nearest point, a ray against it).

namespace engine::detail {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The class a shape is built as, by the store's numbering; -1 for a mesh (and an empty shape).
int ClassOf(const ColliderShape& s)
{
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return 0;
    case ColliderShape::Kind::Sphere:
        return 1;
    case ColliderShape::Kind::Capsule:
        // Classes 2, 3 and 4 are capsules along x, y and z; the clamp keeps an odd direction from
        // indexing past the spares.
        return 2 + std::clamp(s.direction, 0, 2);
    case ColliderShape::Kind::Mesh:
        break;
    }
    return -1;
}

// Reads the same numbering back from a built shape. Both overloads must agree, because Build
// compares their results and Keep files shapes by this one.
int ClassOf(const btCollisionShape& shape)
{
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return 0;
    case SPHERE_SHAPE_PROXYTYPE:
        return 1;
    case CAPSULE_SHAPE_PROXYTYPE:
        return 2 + static_cast<const btCapsuleShape&>(shape).getUpAxis();
    default:
        return -1;
    }
}

// The Bullet mesh shape only points at its triangle list, so the list goes out through `mesh` and
// must outlive the shape. With fewer than three vertices an empty shape is returned and `mesh` is
// left as it was.
std::unique_ptr<btCollisionShape> MakeMesh(const ColliderShape& s, const Vector3& scale,
                                           std::unique_ptr<btTriangleMesh>& mesh)
{
    if (!s.vertices || s.vertices->size() < 3)
        return std::make_unique<btEmptyShape>();
    mesh = std::make_unique<btTriangleMesh>();
    const auto& v = *s.vertices;
    // Each three vertices make a triangle and leftovers are ignored: 7 vertices give two
    // triangles, from i = 0 and i = 3.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        mesh->addTriangle(ToBt(Vector3::Scale(v[i], scale)), ToBt(Vector3::Scale(v[i + 1], scale)),
                          ToBt(Vector3::Scale(v[i + 2], scale)));
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}
} // namespace

ShapeStore::ShapeStore()
{
    for (auto& kept : spares)
        kept.reserve(SpareRoom);
}

// Replaces `shape` in place, using first its own storage if the class is unchanged, then a spare
// of the wanted class, and otherwise a null storage handed to MadeIn.
void ShapeStore::Build(std::unique_ptr<btCollisionShape>& shape, const ColliderShape& s, const Vector3& scale,
                       std::unique_ptr<btTriangleMesh>& mesh)
{
    const int wanted = ClassOf(s);
    if (wanted < 0) {
        // A mesh shape has no class, so Keep destroys it here, before MakeMesh replaces the
        // triangles it points at.
        Keep(std::move(shape));
        shape = MakeMesh(s, scale, mesh);
        return;
    }
    std::unique_ptr<btCollisionShape> storage = std::move(shape);
    // Moving into Keep leaves `storage` null, which lets the next test look for a spare of the
    // right class.
    if (storage && ClassOf(*storage) != wanted)
        Keep(std::move(storage));
    if (!storage && !spares[wanted].empty()) {
        storage = std::move(spares[wanted].back());
        spares[wanted].pop_back();
    }
    constexpr float Tiny = 1e-4f;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet wants half extents. Size 2 at scale -3 gives -3, made 3 by fabs; the Tiny floor
        // keeps a zero size or scale from making a flat box.
        const Vector3 half = Vector3::Scale(s.size, scale) * 0.5f;
        shape = MadeIn<btBoxShape>(std::move(storage), btVector3(std::max(std::fabs(half.x), Tiny),
                                                               std::max(std::fabs(half.y), Tiny),
                                                               std::max(std::fabs(half.z), Tiny)));
        return;
    }
    case ColliderShape::Kind::Sphere:
        // A sphere can't stretch, so the largest scale counts: radius 0.5 at scale (1, 2, -3)
        // becomes 1.5.
        shape = MadeIn<btSphereShape>(std::move(storage),
                                      std::max(s.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), Tiny));
        return;
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        const float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
        const float radius = std::max(s.radius * across, Tiny);
        // The height includes both caps, while Bullet takes only the part between them. Height 2,
        // radius 0.5, direction 1 and scale (1, 3, 1) give 2 * 3 - 1 = 5. A capsule shorter than
        // its caps gets 0 and is in effect a sphere.
        const float length = std::max(s.height * std::fabs(scale[axis]) - 2.0f * radius, 0.0f);
        if (axis == 0)
            shape = MadeIn<btCapsuleShapeX>(std::move(storage), radius, length);
        else if (axis == 2)
            shape = MadeIn<btCapsuleShapeZ>(std::move(storage), radius, length);
        else
            shape = MadeIn<btCapsuleShape>(std::move(storage), radius, length);
        return;
    }
    case ColliderShape::Kind::Mesh:
        break;
    }
}

// Takes ownership either way: a shape with a class waits among the spares, while any other is
// destroyed on return.
void ShapeStore::Keep(std::unique_ptr<btCollisionShape> shape)
{
    if (const int at = shape ? ClassOf(*shape) : -1; at >= 0)
        spares[at].push_back(std::move(shape));
}

// The absolute scale product lets mirrored colliders count as positive volume. A capsule is its
// cylinder plus one sphere for the two caps: radius 0.5 and height 2 at scale 1 give about 0.785 +
// 0.524 = 1.309. A mesh counts as 0.
float ShapeVolume(const ColliderShape& s, const Vector3& scale)
{
    const float k = std::fabs(scale.x * scale.y * scale.z);
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return std::fabs(s.size.x * s.size.y * s.size.z) * k;
    case ColliderShape::Kind::Sphere:
        return 4.18879f * s.radius * s.radius * s.radius * k;
    case ColliderShape::Kind::Capsule:
        return (3.14159f * s.radius * s.radius * std::max(s.height - 2.0f * s.radius, 0.0f) + 4.18879f * s.radius * s.radius * s.radius) * k;
    case ColliderShape::Kind::Mesh:
        break;
    }
    return 0.0f;
}

void ApplyMaterial(const Collider& c, btCollisionObject& object)
{
    const PhysicsMaterial* m = c.Material();
    object.setFriction(m ? m->dynamicFriction : 0.6f);
    object.setRestitution(m ? m->bounciness : 0.0f);
}

// Needs a binding. It records the pose and scale the shape was made for, which TakePose later
// compares against.
void Simulation::BuildShape(Collider& c)
{
    ColliderBinding& b = *c.binding;
    b.pushed = ColliderPose(c);
    b.shapeScale = b.pushed.scale;
    shapes.Build(b.shape, c.Shape(), b.shapeScale, b.mesh);
    // Set after every build, since the shape may be newly made or come from storage that served
    // another collider.
    b.shape->setUserPointer(&c);
}

// A new shape for an object that may be in the world: the pairs' cached algorithms were made for the old one.
void Simulation::ShapeReplaced(ColliderBinding& b)
{
    b.object->setCollisionShape(b.shape.get());
    // Only an inserted object has pairs to clean. Cleaning frees their cached algorithms but keeps
    // the pairs, and the box is then recomputed for the new shape.
    if (btBroadphaseProxy* proxy = b.inserted ? b.object->getBroadphaseHandle() : nullptr) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        world.updateSingleAabb(b.object.get());
    }
}

// Brings the collider's pose, and its shape when the scale changed, up to its transform; false when unchanged.
bool Simulation::TakePose(Collider& c)
{
    ColliderBinding& b = *c.binding;
    const Pose pose = ColliderPose(c);
    if (pose == b.pushed)
        return false;
    // Moving or turning alone keeps the shape. When it is rebuilt, the object still has its old
    // transform; PushCollider sets the new one after this returns true.
    if (!(pose.scale == b.shapeScale)) {
        BuildShape(c);
        if (b.object)
            ShapeReplaced(b);
    }
    b.pushed = pose;
    return true;
}

namespace {
btTransform ColliderFrame(const Collider& c) { return ToBt(ColliderPose(c).position, ColliderPose(c).rotation); }
} // namespace

Bounds Simulation::ColliderBounds(const Collider& c) const
{
    Bounds bounds;
    if (!c.binding) {
        bounds.center = c.transform().Position();
        return bounds;
    }
    btVector3 min, max;
    c.binding->shape->getAabb(ColliderFrame(c), min, max);
    bounds.SetMinMax(FromBt(min), FromBt(max));
    return bounds;
}

namespace {
// The point of a triangle mesh nearest to `local` (in the mesh's frame): triangles are looked at in a box around
// the point that grows until it holds one nearer than the box's half size, which then is the nearest of all.
btVector3 ClosestOnMesh(const btBvhTriangleMeshShape& mesh, const btVector3& local)
{
    struct Nearest final : btTriangleCallback {
        btVector3 point;
        btVector3 best;
        float bestDistance = std::numeric_limits<float>::max();
        void processTriangle(btVector3* v, int, int) override
        {
            btTriangleShape triangle(v[0], v[1], v[2]);
            // A margin would push the witness point off the triangle's surface and shorten the
            // distance.
            triangle.setMargin(0.0f);
            btGjkEpaSolver2::sResults result;
            const btTransform identity = btTransform::getIdentity();
            const float d = std::max(btGjkEpaSolver2::SignedDistance(point, 0.0f, &triangle, identity, result), 0.0f);
            if (d < bestDistance) {
                bestDistance = d;
                best = d > 0.0f ? result.witnesses[0] : point;
            }
        }
    } nearest;
    nearest.point = local;
    btVector3 min, max;
    mesh.getAabb(btTransform::getIdentity(), min, max);
    nearest.best = local;
    btVector3 clamped = local; // the nearest point of the mesh's bounds
    clamped.setMax(min);
    clamped.setMin(max);
    // Starts at twice the distance to the bounds, so the box reaches into them: a point 3 outside
    // starts at 6, one inside at 0.1.
    float half = std::max((clamped - local).length(), 0.05f) * 2.0f;
    // No point of the mesh is farther away than this, so a box of this half size covers it all and
    // the search can end.
    const float whole = (max - min).length() + (clamped - local).length();
    while (true) {
        const btVector3 extent(half, half, half);
        mesh.processAllTriangles(&nearest, local - extent, local + extent);
        // A triangle in the box's corner may be farther than `half` while a nearer one lies just
        // outside. One found at 0.15 with half 0.1 is therefore not final; the next pass, at 0.2,
        // settles it.
        if (nearest.bestDistance <= half || half > whole)
            return nearest.best;
        half *= 2.0f;
    }
}
} // namespace

// Meshes are searched in their own frame and convex shapes go to Bullet's distance solver. An
// unbound collider or an empty shape falls back to the nearest point of its bounds. A position
// inside a convex shape is returned unchanged.
Vector3 Simulation::ColliderClosestPoint(const Collider& c, const Vector3& position) const
{
    if (c.binding && c.binding->shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        const btTransform frame = ColliderFrame(c);
        return FromBt(frame * ClosestOnMesh(*static_cast<const btBvhTriangleMeshShape*>(c.binding->shape.get()),
                                            frame.invXform(ToBt(position))));
    }
    if (!c.binding || !c.binding->shape->isConvex())
        return ColliderBounds(c).ClosestPoint(position);
    btGjkEpaSolver2::sResults result;
    const float distance = btGjkEpaSolver2::SignedDistance(ToBt(position), 0.0f,
                                                           static_cast<const btConvexShape*>(c.binding->shape.get()),
                                                           ColliderFrame(c), result);
    return distance <= 0.0f ? position : FromBt(result.witnesses[0]);
}

bool Simulation::ColliderRaycast(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                                   RaycastHit& hit) const
{
    // A zero direction can't be normalized, so it counts as a miss.
    if (!c.binding || direction.SqrMagnitude() == 0.0f)
        return false;
    const Vector3 dir = direction.Normalized();
    // Even an infinite maxDistance must give a finite end point for the ray.
    const float length = std::min(maxDistance, LongestRay);
    RayCallback callback({Physics::AllLayers, true}, ToBt(origin), ToBt(origin + dir * length), 0.0f, length);
    callback.closest = &hit;
    // A temporary object around the collider's own shape lets the ray be tested without the world,
    // so the collider need not be inserted. The probe and its info live on the stack until the
    // test is done.
    btCollisionObject probe;
    probe.setCollisionShape(c.binding->shape.get());
    probe.setWorldTransform(ColliderFrame(c));
    ObjectInfo info{const_cast<Collider*>(&c), nullptr, c.gameObject().Layer(), c.IsTrigger(), false, true};
    probe.setUserPointer(&info);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), callback.from),
                                    btTransform(btQuaternion::getIdentity(), callback.to), &probe, c.binding->shape.get(),
                                    probe.getWorldTransform(), callback);
    return callback.hasHit();
}

} // namespace engine::detail
