/*
 * Static front of the physics world: each call is turned into a request to the current simulation,
 * which holds all the state and does the work. Rays go to its Raycast and RaycastMany; spheres,
 * boxes and capsules are first described as a Volume, then handed to Cast when swept or Overlap
 * when standing still. Layer mask and trigger choice travel together as a query filter. Results
 * come back through one of several outputs: a single hit, a caller's fixed span, or a growing
 * list. The forms that return a list are built on those that fill one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Simulation.h"

namespace engine {

namespace {
// Looked up anew on every call and not stored, so a query reaches whichever simulation is current
// at that moment.
detail::Simulation& World() { return detail::CurrentSimulation(); }
// Passes the trigger choice on as given; UseGlobal is not turned into a yes or no here, so the
// simulation has to settle it against its own QueriesHitTriggers.
detail::Simulation::QueryFilter Filter(int mask, QueryTriggerInteraction triggers) { return {mask, triggers}; }
} // namespace

bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { World().SetQueriesHitTriggers(value); }
Vector3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vector3& value) { World().SetGravity(value); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) { World().IgnoreLayerCollision(layer1, layer2, ignore); }
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return World().GetIgnoreLayerCollision(layer1, layer2); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

// Only the numbers of colliders and bodies reach the simulation, not the components themselves: a
// copy with three colliders and one body asks for spares of 3 and 1.
void Physics::MakeRoomFor(const GameObject& copy)
{
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    copy.GetComponentsInChildren(colliders, true);
    copy.GetComponentsInChildren(bodies, true);
    // A copy with no physics parts stops here, without even looking up the simulation, which would
    // otherwise be made on first use.
    if (!colliders.empty() || !bodies.empty())
        World().MakeSpares(colliders.size(), bodies.size());
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return World().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), &hit);
}

// The null hit pointer tells the simulation that only the yes or no is wanted.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return World().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// Starts from a fresh list, so it may allocate on every call; code that queries each frame can
// keep a list and use the form below.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> all;
    RaycastAll(origin, direction, all, maxDistance, layerMask, triggers);
    return all;
}

void Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers)
{
    // Clearing keeps the vector's capacity, and also ensures that a miss leaves an empty list and
    // not the hits of an earlier query.
    hits.clear();
    // RaycastMany takes both a span and a list: the empty span with a list pointer selects the
    // growing output, while RaycastNonAlloc does the reverse.
    World().RaycastMany(origin, direction, maxDistance, Filter(layerMask, triggers), {}, &hits);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers)
{
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers)
{
    // With no list to grow, the count returned is the only sign of how much of the span was
    // filled; entries past it are not results and should not be read.
    return World().RaycastMany(origin, direction, maxDistance, Filter(layerMask, triggers), results, nullptr);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers)
{
    // The difference serves as direction and its length as the reach, so nothing beyond `end` is
    // reported. From (0, 0, 0) to (3, 0, 4) the direction is (3, 0, 4), not normalised, and the
    // distance 5.
    const Vector3 d = end - start;
    return World().Raycast(start, d, d.Magnitude(), Filter(layerMask, triggers), &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers)
{
    const Vector3 d = end - start;
    return World().Raycast(start, d, d.Magnitude(), Filter(layerMask, triggers), nullptr);
}

namespace {
// Sets only what a sphere needs; the rotation and the extents of the other kinds keep the Volume's
// defaults.
detail::Simulation::Volume Sphere(const Vector3& center, float radius)
{
    detail::Simulation::Volume v;
    v.kind = detail::Simulation::Volume::Kind::Sphere;
    v.center = center;
    v.radius = radius;
    return v;
}

// Takes half extents, measured from the centre: a box 2 wide, 4 high and 2 deep is given as (1, 2,
// 1).
detail::Simulation::Volume Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation)
{
    detail::Simulation::Volume v;
    v.kind = detail::Simulation::Volume::Kind::Box;
    v.center = center;
    v.halfExtents = halfExtents;
    v.rotation = orientation;
    return v;
}

// Turns two end-sphere centres into the centre, half height and rotation that a Volume holds.
// Points (0, 0, 0) and (0, 2, 0) give centre (0, 1, 0) and half height 1; the round caps are not
// counted in it, so with radius 0.5 the whole capsule is 3 high.
detail::Simulation::Volume Capsule(const Vector3& point0, const Vector3& point1, float radius)
{
    detail::Simulation::Volume v;
    v.kind = detail::Simulation::Volume::Kind::Capsule;
    v.center = (point0 + point1) * 0.5f;
    v.radius = radius;
    const Vector3 axis = point1 - point0;
    v.halfHeight = axis.Magnitude() * 0.5f;
    // The unrotated capsule stands along up, so it is turned from there onto the line between the
    // points. When the points coincide there is no line to turn to, and the identity is used; the
    // half height is then 0 and the shape amounts to a sphere.
    v.rotation = v.halfHeight > 0.0f ? Quaternion::FromToRotation(Vector3::Up(), axis) : Quaternion::Identity();
    return v;
}

// The queries' list forms fill a list in place; their returning forms fill a new one.
void All(const detail::Simulation::Volume& volume, int mask, QueryTriggerInteraction triggers, std::vector<Collider*>& all)
{
    // Emptied first, so colliders of an earlier query do not stay in a list the caller uses again.
    all.clear();
    World().Overlap(volume, Filter(mask, triggers), {}, &all);
}

// Chooses the filling form above by its fourth argument; the two overloads differ in nothing else
// a caller passes.
std::vector<Collider*> All(const detail::Simulation::Volume& volume, int mask, QueryTriggerInteraction triggers)
{
    std::vector<Collider*> all;
    All(volume, mask, triggers, all);
    return all;
}

void CastAll(const detail::Simulation::Volume& volume, const Vector3& direction, float maxDistance, int mask,
             QueryTriggerInteraction triggers, std::vector<RaycastHit>& all)
{
    all.clear();
    // Cast has three outputs, for a single hit, a span and a list. Each caller here fills in the
    // one it wants and leaves the others null or empty, so the order of these last arguments
    // matters.
    World().Cast(volume, direction, maxDistance, Filter(mask, triggers), nullptr, {}, &all);
}

std::vector<RaycastHit> CastAll(const detail::Simulation::Volume& volume, const Vector3& direction, float maxDistance, int mask,
                                QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> all;
    CastAll(volume, direction, maxDistance, mask, triggers, all);
    return all;
}

// Answers the Check queries by an overlap with room for a single collider: one found is enough for
// a yes, and which one it was is not looked at. The array lives on the stack, so no list is
// needed.
bool Any(const detail::Simulation::Volume& volume, int mask, QueryTriggerInteraction triggers)
{
    Collider* first[1] = {nullptr};
    return World().Overlap(volume, Filter(mask, triggers), first, nullptr) > 0;
}
} // namespace

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers)
{
    // Cast returns a number of hits, so the comparison turns it into the yes or no of the
    // single-hit form.
    return World().Cast(Sphere(origin, radius), direction, maxDistance, Filter(layerMask, triggers), &hit, {}, nullptr) > 0;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers)
{
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers)
{
    return CastAll(Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask, triggers);
}

void Physics::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers)
{
    // The caller's list goes straight through to CastAll, which empties it before the sweep.
    CastAll(Sphere(ray.origin, radius), ray.direction, maxDistance, layerMask, triggers, hits);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers)
{
    // The span is the only output given, so the sweep's count is returned as it is and not
    // narrowed to a yes or no.
    return World().Cast(Sphere(ray.origin, radius), ray.direction, maxDistance, Filter(layerMask, triggers), nullptr, results,
                        nullptr);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // The two points fix the capsule's pose at the start of the sweep; `direction` is separate and
    // need not follow the line between them.
    return World().Cast(Capsule(point1, point2, radius), direction, maxDistance, Filter(layerMask, triggers), &hit, {}, nullptr) > 0;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers)
{
    return CastAll(Capsule(point1, point2, radius), direction, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // The orientation turns the box itself, not the direction it is swept in, which is passed on
    // unchanged.
    return World().Cast(Box(center, halfExtents, orientation), direction, maxDistance, Filter(layerMask, triggers), &hit, {},
                        nullptr) > 0;
}


std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    return All(Sphere(center, radius), layerMask, triggers);
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask,
                            QueryTriggerInteraction triggers)
{
    All(Sphere(center, radius), layerMask, triggers, results);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers)
{
    // Goes to Overlap directly, not through All, since All always supplies a list and would leave
    // the caller's span unused.
    return World().Overlap(Sphere(center, radius), Filter(layerMask, triggers), results, nullptr);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                           int layerMask, QueryTriggerInteraction triggers)
{
    return All(Box(center, halfExtents, orientation), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                                               QueryTriggerInteraction triggers)
{
    return All(Capsule(point0, point1, radius), layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers)
{
    // Box takes the orientation as its third argument, while this method has it after the results,
    // where it can have a default; keep the two orders apart when editing.
    return World().Overlap(Box(center, halfExtents, orientation), Filter(layerMask, triggers), results, nullptr);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius, std::span<Collider*> results,
                                    int layerMask, QueryTriggerInteraction triggers)
{
    return World().Overlap(Capsule(point0, point1, radius), Filter(layerMask, triggers), results, nullptr);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    // The Check queries share Any and differ only in the volume they build, so a change there
    // alters all three.
    return Any(Sphere(center, radius), layerMask, triggers);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction triggers)
{
    return Any(Box(center, halfExtents, orientation), layerMask, triggers);
}

bool Physics::CheckCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask,
                           QueryTriggerInteraction triggers)
{
    return Any(Capsule(point0, point1, radius), layerMask, triggers);
}

bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                                 const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance)
{
    // The poses are arguments, so a caller can try a place for a collider before moving it there.
    // The answer comes in `direction` and `distance`, which hold a meaningful result only when
    // this returns true.
    return World().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

// Works on one pair of colliders, apart from the layer matrix that IgnoreLayerCollision changes.
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { World().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return World().GetIgnoreCollision(a, b); }
void Physics::DeliverTriggerEnter(Collider& trigger, Collider& other) { World().DeliverTriggerEnter(trigger, other); }

} // namespace engine
