/*
 * Answers spatial questions about the physics world by running Bullet's ray, convex sweep and
 * contact tests with callbacks that turn Bullet's objects back into colliders. The world queries
 * first call InsertWaiting, then turn the caller's filter into QueryRules, which the callbacks
 * consult before and after Bullet's exact test. Accepted hits go one of two ways: into a single
 * closest hit that shrinks the search as it improves, or into a HitSink that gathers many, one per
 * collider. Rays are also cut into pieces along their length, so distances are counted from the
 * start of the whole ray. The penetration test stands apart: it compares two temporary objects and
 * takes no filter.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderShapes.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <algorithm>
#include <cmath>

// The world's queries: rays, volume casts and sweeps, overlaps and the penetration of two colliders.

namespace engine::detail {

// Finds the collider behind a Bullet hit; null when there is none. The object's own collider is
// tried first, so for a mesh with its own object the child argument, then a triangle index, is
// ignored. BuildBody leaves that field null unless a lone centred part serves as the body's shape;
// otherwise the child index picks the part out of the compound.
Collider* ColliderOf(const btCollisionObject* object, int child)
{
    const ObjectInfo* info = InfoOf(object);
    if (!info)
        return nullptr;
    if (info->collider)
        return info->collider;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    // A body without parts carries the empty shape instead of a compound, and a hit without shape
    // info passes -1: both end here.
    if (!compound->isCompound() || child < 0 || child >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

// Keeps the hits of one query: the nearest in the caller's buffer (sorted), or all of them, once per collider.
class HitSink {
public:
    HitSink(std::span<RaycastHit> buffer, std::vector<RaycastHit>* all) : buffer(buffer), all(all) {}

    // Merges a hit into both stores, keeping the nearer one when its collider is already there. A
    // full buffer gives up its farthest hit for a nearer one: with room for two and hits at 3 and
    // 7, a hit at 5 replaces the 7, and one at 9 is dropped. An empty buffer takes nothing. The
    // buffer stays unsorted until Finish.
    void Add(const RaycastHit& hit)
    {
        if (all) {
            auto it = std::find_if(all->begin(), all->end(), [&](const RaycastHit& h) { return h.collider == hit.collider; });
            if (it == all->end())
                all->push_back(hit);
            else if (hit.distance < it->distance)
                *it = hit;
        }
        auto used = buffer.subspan(0, count);
        auto same = std::find_if(used.begin(), used.end(), [&](const RaycastHit& h) { return h.collider == hit.collider; });
        if (same != used.end()) {
            if (hit.distance < same->distance)
                *same = hit;
        } else if (count < buffer.size()) {
            buffer[count++] = hit;
        } else if (count > 0) {
            auto farthest = std::max_element(used.begin(), used.end(),
                                              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
            if (hit.distance < farthest->distance)
                *farthest = hit;
        }
    }
    bool Full() const { return count == buffer.size(); }
    float Farthest() const
    {
        float farthest = 0.0f;
        for (std::size_t i = 0; i < count; ++i)
            farthest = std::max(farthest, buffer[i].distance);
        return farthest;
    }
    // Sorts both stores by distance and returns the number of hits in the buffer; the size of the
    // full list is not reported here.
    int Finish()
    {
        auto byDistance = [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; };
        std::sort(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count), byDistance);
        if (all)
            std::sort(all->begin(), all->end(), byDistance);
        return static_cast<int>(count);
    }

private:
    std::span<RaycastHit> buffer;
    std::vector<RaycastHit>* all;
    std::size_t count = 0;
};

namespace {
// Where the segment from..to enters an oriented box (as a fraction), with the face normal; false when it misses
// or starts inside.
bool SegmentEntersBox(const btTransform& frame, const btVector3& half, const btVector3& from, const btVector3& to,
                      float& fraction, btVector3& normal)
{
    const btMatrix3x3& basis = frame.getBasis();
    // A vector times the basis multiplies by its transpose, which for a rotation is the inverse.
    const btVector3 start = (from - frame.getOrigin()) * basis; // into the box frame
    const btVector3 delta = (to - from) * basis;
    // The segment is clipped against the three pairs of faces in turn: enter is the latest entry
    // so far, leave the earliest exit. With half size 1 on an axis, a start at -3 and a delta of
    // 4, the slab is entered at (-1 + 3) / 4 = 0.5 and left at (1 + 3) / 4 = 1, through the
    // negative face.
    float enter = -1.0f, leave = 1.0f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces: dividing would blow up, and the segment either misses outright
        // or is not limited by this axis.
        if (std::fabs(delta[i]) < 1e-12f) {
            if (std::fabs(start[i]) > half[i])
                return false;
            continue;
        }
        float t0 = (-half[i] - start[i]) / delta[i];
        float t1 = (half[i] - start[i]) / delta[i];
        float faceSign = -1.0f;
        // Travelling towards the negative side, the segment meets the positive face first, so the
        // times and the normal's sign swap.
        if (t0 > t1) {
            std::swap(t0, t1);
            faceSign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = faceSign;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    // A start inside the box puts every entry behind it: from the centre with half size 1 and
    // delta 4, enter is -0.25. An entry at or before -1 never sets the axis at all.
    if (axis < 0 || enter < 0.0f || enter > 1.0f)
        return false;
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    normal = basis * local;
    fraction = enter;
    return true;
}
} // namespace

// Boxes with a collider of their own are solved right here, and the answer is false so that Bullet
// does not test them a second time. Other shapes, and compounds whose part is still to be found,
// go on to Bullet and come back through addSingleResult.
bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const
{
    if (!rules.PreFilter(proxy))
        return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectInfo* info = InfoOf(object);
    const btCollisionShape* shape = object->getCollisionShape();
    if (!info->collider || shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return true;
    float fraction;
    btVector3 normal;
    if (SegmentEntersBox(object->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                         from, to, fraction, normal))
        const_cast<RayCallback*>(this)->Record(object, info->collider, fraction, normal);
    return false;
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace)
{
    Collider* c = ColliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the fraction unchanged leaves the ray as long as it was, so a refused collider
    // does not hide those behind it.
    if (!rules.Accept(c))
        return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Record(r.m_collisionObject, c, r.m_hitFraction, n);
    return m_closestHitFraction;
}

void RayCallback::Record(const btCollisionObject* object, Collider* c, float fraction, const btVector3& normal)
{
    // Box hits arrive from the filter without having been compared with the closest fraction, so
    // the comparison is made here. With a sink, farther hits are wanted too and the fraction is
    // never lowered.
    if (!sink && fraction >= m_closestHitFraction)
        return;
    RaycastHit hit;
    hit.collider = c;
    hit.distance = offset + fraction * length;
    hit.point = FromBt(from.lerp(to, fraction));
    hit.normal = FromBt(normal.normalized());
    if (sink) {
        sink->Add(hit);
        // Setting the object is what makes hasHit() true.
        m_collisionObject = object;
        return;
    }
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    *closest = hit;
}

namespace {
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    QueryRules rules;
    float length;
    RaycastHit* closest = nullptr;
    HitSink* sink = nullptr;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.PreFilter(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        // Anything touched at fraction zero is skipped before it can shorten the sweep, so what
        // lies further along is still found.
        if (r.m_hitFraction <= 0.0f)
            return m_closestHitFraction; // overlapping at the start
        Collider* c = ColliderOf(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!rules.Accept(c))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        hit.distance = r.m_hitFraction * length;
        hit.point = FromBt(r.m_hitPointLocal);
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n.normalized());
        found = true;
        if (sink) {
            sink->Add(hit);
            return m_closestHitFraction;
        }
        // Lowering the fraction limits the rest of this sweep, and also later sweeps that share
        // the callback, as SweepBody's do.
        m_closestHitFraction = r.m_hitFraction;
        *closest = hit;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    QueryRules rules;
    std::span<Collider*> results;
    std::vector<Collider*>* all = nullptr;
    std::size_t count = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Once the buffer is full and no full list is wanted, the remaining objects are turned
        // away before any contact is computed.
        return (count < results.size() || all) && rules.PreFilter(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override
    {
        // Bullet also reports points that are close but still apart; a distance of exactly zero
        // counts as touching.
        if (cp.getDistance() > 0.0f)
            return 0.0f;
        // Bullet may hand the pair over either way round (a compound body swaps it).
        const btCollisionObjectWrapper* other = first->getCollisionObject() == probe ? second : first;
        const ObjectInfo* info = InfoOf(other->getCollisionObject());
        // For a body made of several parts, the wrapper holds the child shape that was touched,
        // whose user pointer is its collider.
        Collider* c = info && info->collider ? info->collider : static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!rules.Accept(c))
            return 0.0f;
        auto used = results.subspan(0, count);
        // A pair can yield several contact points, so a collider is looked up before it is added.
        if (std::find(used.begin(), used.end(), c) == used.end() && count < results.size())
            results[count++] = c;
        if (all && std::find(all->begin(), all->end(), c) == all->end())
            all->push_back(c);
        return 0.0f;
    }
};

QueryRules RulesFor(Simulation::QueryFilter f, bool hitTriggersByDefault)
{
    const bool triggers = f.triggers == QueryTriggerInteraction::Collide ||
                          (f.triggers == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
    return {f.layerMask, triggers};
}
} // namespace

namespace {
btTransform ShapeFrameAt(const Collider& c, const Vector3& position, const Quaternion& rotation)
{
    // The offset takes the collider's current scale, but the position and rotation come from the
    // caller. A centre of (0, 1, 0) at scale 2, placed unrotated at (5, 0, 0), ends up at (5, 2,
    // 0).
    const Vector3 center = Vector3::Scale(c.Shape().center, c.transform().LossyScale());
    return ToBt(position + rotation * center, rotation);
}

// The deepest contact between two probes, as the way out for the first.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first = nullptr;
    float depth = 0.0f;
    btVector3 direction{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper*, int,
                             int) override
    {
        // Depth starts at zero, so only real penetration counts, and only a strictly deeper point
        // replaces the last.
        if (cp.getDistance() < -depth) {
            depth = -cp.getDistance();
            // The normal points from the second object of the pair towards the first.
            direction = a->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }
};
} // namespace

// Tests the two shapes at the given poses, wherever the colliders themselves are, using probes
// that never join the world. Both colliders need a binding, since it holds the shape. On false,
// direction and distance are left at zero.
bool Simulation::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                                    const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance)
{
    direction = Vector3::Zero();
    distance = 0.0f;
    if (!a.binding || !b.binding || &a == &b)
        return false;
    btCollisionObject probeA, probeB;
    probeA.setCollisionShape(a.binding->shape.get());
    probeA.setWorldTransform(ShapeFrameAt(a, positionA, rotationA));
    probeB.setCollisionShape(b.binding->shape.get());
    probeB.setWorldTransform(ShapeFrameAt(b, positionB, rotationB));
    DeepestContact deepest;
    deepest.first = &probeA;
    world.contactPairTest(&probeA, &probeB, deepest);
    if (deepest.depth <= 0.0f || deepest.direction.length2() == 0.0f)
        return false;
    direction = FromBt(deepest.direction.normalized());
    distance = deepest.depth;
    return true;
}

namespace {
// Long rays are tested in growing pieces, nearest first: the broadphase walks the whole segment it is given,
// and most rays in a dense level end in their first few metres. `test` gets each piece and returns true to stop.
template <typename Test>
void MarchRay(const Vector3& origin, const Vector3& direction, float maxDistance, Test test)
{
    const Vector3 dir = direction.Normalized();
    const float length = std::min(maxDistance, LongestRay);
    float start = 0.0f;
    // A ray of length 100 is tested as 0 to 16, 16 to 48 and 48 to 100. A hit at fraction 0.25 of
    // the second piece lies at 16 + 0.25 * 32 = 24 along the ray.
    for (float piece = 16.0f; start < length; piece *= 2.0f) {
        const float end = std::min(start + piece, length);
        if (test(ToBt(origin + dir * start), ToBt(origin + dir * end), start, end - start))
            return;
        start = end;
    }
}
} // namespace

bool Simulation::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter, RaycastHit* hit)
{
    // MakeOwnObject only lists new objects as waiting, so they have to enter the world before it
    // is searched.
    InsertWaiting();
    if (direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return false;
    const QueryRules rules = RulesFor(filter, queriesHitTriggers);
    const Broadphase::Reach reach(broadphase, rules.triggers, rules.mask);
    RaycastHit found;
    bool any = false;
    MarchRay(origin, direction, maxDistance, [&](const btVector3& from, const btVector3& to, float start, float length) {
        RayCallback callback(rules, from, to, start, length);
        callback.closest = &found;
        world.rayTest(from, to, callback);
        // Pieces run from near to far, so the closest hit of the first piece that has one is the
        // closest of the whole ray.
        any = callback.hasHit();
        return any;
    });
    if (any && hit)
        *hit = found;
    return any;
}

// Returns the number of hits in the buffer, sorted by distance. When every hit is wanted the whole
// ray is walked; otherwise it stops early: two places filled with hits at 5 and 12 end it after
// the first 16 units. The one sink serves all pieces, so a collider met again in a later piece is
// still listed once.
int Simulation::RaycastMany(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                              std::span<RaycastHit> results, std::vector<RaycastHit>* all)
{
    InsertWaiting();
    if (direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return 0;
    const QueryRules rules = RulesFor(filter, queriesHitTriggers);
    const Broadphase::Reach reach(broadphase, rules.triggers, rules.mask);
    HitSink sink(results, all);
    MarchRay(origin, direction, maxDistance, [&](const btVector3& from, const btVector3& to, float start, float length) {
        RayCallback callback(rules, from, to, start, length);
        callback.sink = &sink;
        world.rayTest(from, to, callback);
        // Done once the buffer holds hits that all lie before the rest of the ray.
        return !all && sink.Full() && sink.Farthest() <= start + length;
    });
    return sink.Finish();
}

namespace {
// The shape of a query volume, made on the stack for the query.
class VolumeShape {
public:
    // Sizes are kept above zero so that no shape degenerates. Bullet's capsule height is the
    // distance between the centres of its end spheres, hence the doubled half height: radius 0.5
    // and half height 1 make a capsule 3 long.
    explicit VolumeShape(const Simulation::Volume& v)
        : sphere(std::max(v.radius, 1e-4f)), box(ToBt(Vector3::Max(v.halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f)))),
          capsule(std::max(v.radius, 1e-4f), 2.0f * v.halfHeight), kind(v.kind)
    {
    }
    btConvexShape* Get()
    {
        using Kind = Simulation::Volume::Kind;
        return kind == Kind::Sphere ? static_cast<btConvexShape*>(&sphere)
               : kind == Kind::Box  ? static_cast<btConvexShape*>(&box)
                                    : static_cast<btConvexShape*>(&capsule);
    }

private:
    btSphereShape sphere;
    btBoxShape box;
    btCapsuleShape capsule;
    Simulation::Volume::Kind kind;
};

void Sweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& start, const Vector3& direction,
           float maxDistance, SweepCallback& callback)
{
    const float length = std::min(maxDistance, LongestRay);
    // The callback needs the capped length to turn Bullet's fractions into distances.
    callback.length = length;
    // The end keeps the start's rotation, so the volume slides without turning.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction.Normalized() * length));
    world.convexSweepTest(&shape, start, end, callback);
}
} // namespace

// Works in one of two modes. With `hit` set, only the closest hit is sought, the result is 0 or 1,
// and `results` and `all` stay untouched; without it, hits go through the sink and the buffer's
// count is returned.
int Simulation::Cast(const Volume& volume, const Vector3& direction, float maxDistance, QueryFilter filter, RaycastHit* hit,
                     std::span<RaycastHit> results, std::vector<RaycastHit>* all, const Rigidbody* exclude)
{
    InsertWaiting();
    if (direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f || (volume.kind != Volume::Kind::Box && volume.radius <= 0.0f))
        return 0;
    VolumeShape shape(volume);
    RaycastHit found;
    HitSink sink(results, all);
    SweepCallback callback;
    callback.rules = RulesFor(filter, queriesHitTriggers);
    callback.rules.exclude = exclude;
    const Broadphase::Reach reach(broadphase, callback.rules.triggers, callback.rules.mask);
    if (hit)
        callback.closest = &found;
    else
        callback.sink = &sink;
    Sweep(world, *shape.Get(), ToBt(volume.center, volume.rotation), direction, maxDistance, callback);
    if (!hit)
        return sink.Finish();
    if (callback.found)
        *hit = found;
    return callback.found ? 1 : 0;
}

// Sweeps each part of the body's compound from its current pose and keeps the nearest hit of them
// all. Parts with objects of their own, triggers and meshes, are not swept, so a body with no
// others finds nothing. `hit` is written only on success.
bool Simulation::SweepBody(const Rigidbody& rb, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
                           RaycastHit& hit)
{
    InsertWaiting();
    if (!rb.binding || direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return false;
    const int layer = rb.gameObject().Layer() & 31;
    SweepCallback callback;
    // The mask is the complement of the layers ignored by the body's own layer.
    callback.rules = RulesFor({static_cast<int>(~ignore[static_cast<std::size_t>(layer)]), triggers}, queriesHitTriggers);
    callback.rules.exclude = &rb;
    const Broadphase::Reach reach(broadphase, callback.rules.triggers, callback.rules.mask);
    RaycastHit found;
    callback.closest = &found;
    for (const Collider* c : rb.binding->colliders) {
        const Pose pose = ColliderPose(*c);
        // The cast to a convex shape holds because Place never puts a mesh into a body's part
        // list. Every part is swept over the same length, so their fractions can be compared
        // directly.
        Sweep(world, *static_cast<const btConvexShape*>(c->binding->shape.get()), ToBt(pose.position, pose.rotation),
              direction, maxDistance, callback);
    }
    if (callback.found)
        hit = found;
    return callback.found;
}

// Returns how many distinct colliders were put in the buffer, at most its size; those added to the
// full list are not counted. Unlike Cast, it accepts a radius of zero, which VolumeShape raises to
// its minimum.
int Simulation::Overlap(const Volume& volume, QueryFilter filter, std::span<Collider*> results, std::vector<Collider*>* all)
{
    InsertWaiting();
    VolumeShape shape(volume);
    btCollisionObject probe;
    probe.setCollisionShape(shape.Get());
    probe.setWorldTransform(ToBt(volume.center, volume.rotation));
    OverlapCallback callback;
    callback.probe = &probe;
    callback.rules = RulesFor(filter, queriesHitTriggers);
    const Broadphase::Reach reach(broadphase, callback.rules.triggers, callback.rules.mask);
    callback.results = results;
    callback.all = all;
    world.contactTest(&probe, callback);
    return static_cast<int>(callback.count);
}

} // namespace engine::detail
