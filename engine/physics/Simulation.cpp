#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/PhysicsSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/core/Paths.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace engine {

namespace {
// Rays "without a limit" stop here; far beyond any level.
constexpr float LongestRay = 100000.0f;

detail::ObjectInfo* InfoOf(const btCollisionObject* object)
{
    return static_cast<detail::ObjectInfo*>(object->getUserPointer());
}

// The collider behind a hit on `object`; `child` is the compound child index Bullet reports.
Collider* ColliderOf(const btCollisionObject* object, int child)
{
    const detail::ObjectInfo* info = InfoOf(object);
    if (!info)
        return nullptr;
    if (info->collider)
        return info->collider;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (!compound->isCompound() || child < 0 || child >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<Collider*>(compound->getChildShape(child)->getUserPointer());
}

detail::Pose ColliderPose(const Collider& c)
{
    const Transform& t = c.transform();
    return {t.TransformPoint(c.Shape().center), t.Rotation(), t.LossyScale()};
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vector3& scale, std::unique_ptr<btTriangleMesh>& mesh)
{
    constexpr float Tiny = 1e-4f;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const Vector3 half = Vector3::Scale(s.size, scale) * 0.5f;
        return std::make_unique<btBoxShape>(
            btVector3(std::max(std::fabs(half.x), Tiny), std::max(std::fabs(half.y), Tiny), std::max(std::fabs(half.z), Tiny)));
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z), Tiny));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        const float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
        const float radius = std::max(s.radius * across, Tiny);
        const float length = std::max(s.height * std::fabs(scale[axis]) - 2.0f * radius, 0.0f);
        if (axis == 0)
            return std::make_unique<btCapsuleShapeX>(radius, length);
        if (axis == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, length);
        return std::make_unique<btCapsuleShape>(radius, length);
    }
    case ColliderShape::Kind::Mesh: {
        if (!s.vertices || s.vertices->size() < 3)
            return std::make_unique<btEmptyShape>();
        mesh = std::make_unique<btTriangleMesh>();
        const auto& v = *s.vertices;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            mesh->addTriangle(ToBt(Vector3::Scale(v[i], scale)), ToBt(Vector3::Scale(v[i + 1], scale)),
                              ToBt(Vector3::Scale(v[i + 2], scale)));
        return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
    }
    return std::make_unique<btEmptyShape>();
}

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

bool LayerInMask(int layer, int mask) { return ((mask >> (layer & 31)) & 1) != 0; }

// Keeps the hits of one query: the nearest in the caller's buffer (sorted), or all of them, once per collider.
class HitSink {
public:
    HitSink(std::span<RaycastHit> buffer, std::vector<RaycastHit>* all) : buffer(buffer), all(all) {}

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
} // namespace

bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const detail::ObjectInfo* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const detail::ObjectInfo* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b)
        return true; // query objects
    if (!a->body && !b->body)
        return false;
    if (a->body == b->body)
        return false;
    const int layerA = a->layer & 31, layerB = b->layer & 31;
    if (((*ignore)[static_cast<std::size_t>(layerA)] >> layerB) & 1u)
        return false;
    if (a->collider && b->collider && simulation->Ignores(a->collider, b->collider))
        return false;
    return a->trigger || b->trigger || a->dynamic || b->dynamic;
}

namespace {
// Shared by the query callbacks: which colliders a query may report.
struct QueryRules {
    int mask;
    bool triggers;
    const Rigidbody* exclude = nullptr; // a body whose own colliders are never reported
    bool PreFilter(const btBroadphaseProxy* proxy) const
    {
        const detail::ObjectInfo* info = InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!info || (exclude && info->body == exclude))
            return false;
        if (info->own) // most static geometry: decided without leaving the object's record
            return LayerInMask(info->layer, mask) && (triggers || !info->trigger);
        if (!info->collider)
            return true; // a body's compound: its parts are checked one by one
        return Accept(info->collider);
    }
    bool Accept(const Collider* c) const
    {
        return c && LayerInMask(c->gameObject().Layer(), mask) && (triggers || !c->IsTrigger());
    }
};

// Where the segment from..to enters an oriented box (as a fraction), with the face normal; false when it misses
// or starts inside.
bool SegmentEntersBox(const btTransform& frame, const btVector3& half, const btVector3& from, const btVector3& to,
                      float& fraction, btVector3& normal)
{
    const btMatrix3x3& basis = frame.getBasis();
    const btVector3 start = (from - frame.getOrigin()) * basis; // into the box frame
    const btVector3 delta = (to - from) * basis;
    float enter = -1.0f, leave = 1.0f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(delta[i]) < 1e-12f) {
            if (std::fabs(start[i]) > half[i])
                return false;
            continue;
        }
        float t0 = (-half[i] - start[i]) / delta[i];
        float t1 = (half[i] - start[i]) / delta[i];
        float faceSign = -1.0f;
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
    if (axis < 0 || enter < 0.0f || enter > 1.0f)
        return false;
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    normal = basis * local;
    fraction = enter;
    return true;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    // One piece of a ray: from `from` to `to`, which lie `offset` and `offset + length` along the whole ray.
    RayCallback(QueryRules rules, const btVector3& from, const btVector3& to, float offset, float length)
        : rules(rules), offset(offset), length(length), from(from), to(to)
    {
    }

    QueryRules rules;
    float offset; // distance of `from` along the whole ray
    float length;
    btVector3 from, to;
    RaycastHit* closest = nullptr; // closest-hit mode
    HitSink* sink = nullptr;       // many-hits mode

    // Boxes with an object of their own (most static geometry) are met here exactly and cheaply, without the
    // general convex cast of the narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!rules.PreFilter(proxy))
            return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const detail::ObjectInfo* info = InfoOf(object);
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

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        Collider* c = ColliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!rules.Accept(c))
            return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Record(r.m_collisionObject, c, r.m_hitFraction, n);
        return m_closestHitFraction;
    }

    void Record(const btCollisionObject* object, Collider* c, float fraction, const btVector3& normal)
    {
        if (!sink && fraction >= m_closestHitFraction)
            return;
        RaycastHit hit;
        hit.collider = c;
        hit.distance = offset + fraction * length;
        hit.point = FromBt(from.lerp(to, fraction));
        hit.normal = FromBt(normal.normalized());
        if (sink) {
            sink->Add(hit);
            m_collisionObject = object;
            return;
        }
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        *closest = hit;
    }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    QueryRules rules;
    float length;
    RaycastHit* closest = nullptr;
    HitSink* sink = nullptr;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return rules.PreFilter(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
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
        return (count < results.size() || all) && rules.PreFilter(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override
    {
        if (cp.getDistance() > 0.0f)
            return 0.0f;
        // Bullet may hand the pair over either way round (a compound body swaps it).
        const btCollisionObjectWrapper* other = first->getCollisionObject() == probe ? second : first;
        const detail::ObjectInfo* info = InfoOf(other->getCollisionObject());
        Collider* c = info && info->collider ? info->collider : static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!rules.Accept(c))
            return 0.0f;
        auto used = results.subspan(0, count);
        if (std::find(used.begin(), used.end(), c) == used.end() && count < results.size())
            results[count++] = c;
        if (all && std::find(all->begin(), all->end(), c) == all->end())
            all->push_back(c);
        return 0.0f;
    }
};
} // namespace


namespace {
QueryRules RulesFor(detail::Simulation::QueryFilter f, bool hitTriggersByDefault)
{
    const bool triggers = f.triggers == QueryTriggerInteraction::Collide ||
                          (f.triggers == QueryTriggerInteraction::UseGlobal && hitTriggersByDefault);
    return {f.layerMask, triggers};
}

void ApplyMaterial(const Collider& c, btCollisionObject& object)
{
    const PhysicsMaterial* m = c.Material();
    object.setFriction(m ? m->dynamicFriction : 0.6f);
    object.setRestitution(m ? m->bounciness : 0.0f);
}

} // namespace

namespace detail {

void ColliderBinding::OnTransformChanged()
{
    if (queued)
        return;
    queued = true;
    simulation.QueueCollider(collider);
}

void ColliderBinding::OnLayerChanged()
{
    info.layer = collider.gameObject().Layer();
    simulation.Refilter(collider);
}

void BodyBinding::OnLayerChanged()
{
    info.layer = rigidbody.gameObject().Layer();
    simulation.Refilter(rigidbody);
}

Vector3 BodyBinding::VelocityBefore() const
{
    return velocityStep == simulation.Steps() ? velocityBefore : Vector3::Zero();
}

void BodyBinding::Queue()
{
    if (queued)
        return;
    queued = true;
    simulation.QueueBody(rigidbody);
}

std::size_t Simulation::ColliderPairHash::operator()(const ColliderPair& p) const
{
    return std::hash<const void*>()(p.a) * 31u ^ std::hash<const void*>()(p.b);
}

bool Simulation::Ignores(const Collider* a, const Collider* b) const
{
    return !ignoredPairs.empty() && ignoredPairs.contains(PairOf(a, b));
}

bool Simulation::PartsMayCollide(const btCollisionShape* a, const btCollisionShape* b)
{
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    return !ca || !cb || !ca->binding || !ca->binding->simulation.Ignores(ca, cb);
}

Simulation::Simulation()
{
    filter.ignore = &ignore;
    filter.simulation = this;
    gCompoundChildShapePairCallback = &Simulation::PartsMayCollide;
    gCompoundCompoundChildShapePairCallback = &Simulation::PartsMayCollide;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only active objects get new bounds each step; static ones sleep and are updated when they are moved.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    LoadSettings();
}

Simulation::~Simulation()
{
    // Components normally leave first; anything still here is detached so its own teardown skips the world.
    for (Collider* c : own) {
        if (c->binding->inserted)
            world.removeCollisionObject(c->binding->object.get());
        c->transform().RemoveListener(*c->binding);
    }
    for (Rigidbody* rb : bodies) {
        world.removeRigidBody(rb->binding->body.get());
        rb->transform().RemoveListener(*rb->binding);
    }
}

void Simulation::LoadSettings()
{
    Layers::LoadDefaultTable();
    const PhysicsSettings settings = PhysicsSettings::Load((Paths::DataDirectory() / "Settings/Physics.json").string());
    SetGravity(settings.gravity);
    queriesHitTriggers = settings.queriesHitTriggers;
    for (const auto& [a, b] : settings.ignoredLayerPairs)
        IgnoreLayerCollision(a, b, true);
}

// Rebalances the broadphase tree after a burst of insertions (a scene load), so queries stay fast. A few steps
// later Bullet moves the objects that stayed still into its tree of still objects, one insertion at a time;
// that tree is rebalanced once they are all there.
void Simulation::OptimizeIfNeeded()
{
    if (insertedSinceOptimize < 256)
        return;
    broadphase.optimize();
    insertedSinceOptimize = 0;
    stepsToSettledOptimize = 4;
}

void Simulation::OptimizeSettled()
{
    if (stepsToSettledOptimize == 0 || --stepsToSettledOptimize > 0)
        return;
    broadphase.m_sets[1].optimizeTopDown();
}

void Simulation::Step(float dt)
{
    if (dt <= 0.0f)
        return;
    PushTransforms();
    PrepareBodies(dt);
    UpdateWheels(dt);
    world.stepSimulation(dt, 0);
    OptimizeSettled();
    SleepMovedStatics();
    WriteBack();
    BreakJoints();
    contacts.Update(dispatcher);
}

void Simulation::SyncTransforms() { PushTransforms(); }

// Colliders join the Bullet world at the next push or query, each once with its final shape (data sets the
// size after the collider is enabled), and a level's worth at a time in a scrambled order: the broadphase
// tree then grows balanced, where insertion in a level's sorted order makes it a chain.
void Simulation::InsertWaiting()
{
    if (waiting.empty())
        return;
    std::shuffle(waiting.begin(), waiting.end(), std::minstd_rand(static_cast<unsigned>(waiting.size())));
    for (Collider* c : waiting) {
        ColliderBinding& b = *c->binding;
        world.addCollisionObject(b.object.get(), b.info.body ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter);
        b.inserted = true;
    }
    insertedSinceOptimize += static_cast<int>(waiting.size());
    waiting.clear();
    OptimizeIfNeeded();
}

Vector3 Simulation::Gravity() const { return FromBt(world.getGravity()); }

void Simulation::SetGravity(const Vector3& value)
{
    world.setGravity(ToBt(value));
    for (Rigidbody* rb : bodies)
        rb->ApplySettings();
}

void Simulation::IgnoreLayerCollision(int layer1, int layer2, bool value)
{
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, not {} and {}", layer1, layer2);
        return;
    }
    auto set = [&](int a, int b) {
        auto& row = ignore[static_cast<std::size_t>(a)];
        row = value ? row | (1u << b) : row & ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
}

bool Simulation::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32)
        return false;
    return (ignore[static_cast<std::size_t>(layer1)] >> layer2) & 1u;
}

void Simulation::Reinsert(btCollisionObject& object)
{
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    // What rests on it may sleep, and would not notice the contact gone.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getBody0() == &object)
            const_cast<btCollisionObject*>(manifold->getBody1())->activate(true);
        else if (manifold->getBody1() == &object)
            const_cast<btCollisionObject*>(manifold->getBody0())->activate(true);
    }
    const int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
    if (auto* body = btRigidBody::upcast(&object)) {
        world.removeRigidBody(body);
        world.addRigidBody(body, group, mask);
    } else {
        world.removeCollisionObject(&object);
        world.addCollisionObject(&object, group, mask);
    }
    object.activate(true);
}

void Simulation::Refilter(Collider& c)
{
    if (!c.binding)
        return;
    if (c.binding->object && c.binding->inserted)
        Reinsert(*c.binding->object);
    else if (c.binding->body)
        Reinsert(*c.binding->body->binding->body);
}

void Simulation::Refilter(Rigidbody& rb)
{
    if (rb.binding && rb.binding->body->isInWorld())
        Reinsert(*rb.binding->body);
}

void Simulation::IgnoreCollision(Collider& a, Collider& b, bool value)
{
    if (&a == &b)
        return;
    const ColliderPair pair = PairOf(&a, &b);
    if (value ? !ignoredPairs.insert(pair).second : ignoredPairs.erase(pair) == 0)
        return;
    Refilter(a);
}

bool Simulation::GetIgnoreCollision(const Collider& a, const Collider& b) const { return Ignores(&a, &b); }

void Simulation::DeliverTriggerEnter(Collider& trigger, Collider& other)
{
    if (!trigger.IsTrigger()) {
        Log::Error("A trigger enter was delivered to \"{}\", which is not a trigger", trigger.gameObject().Name());
        return;
    }
    if (trigger.binding && other.binding && &trigger != &other)
        contacts.DeliverEnter(trigger, other);
}

Rigidbody* Simulation::BodyFor(const Collider& c) const
{
    Rigidbody* body = c.gameObject().GetComponentInParent<Rigidbody>();
    return body && body->binding ? body : nullptr;
}

void Simulation::BuildShape(Collider& c)
{
    ColliderBinding& b = *c.binding;
    b.pushed = ColliderPose(c);
    b.shapeScale = b.pushed.scale;
    b.shape = MakeShape(c.Shape(), b.shapeScale, b.mesh);
    b.shape->setUserPointer(&c);
}

// A new shape for an object that may be in the world: the pairs' cached algorithms were made for the old one.
void Simulation::ShapeReplaced(ColliderBinding& b)
{
    b.object->setCollisionShape(b.shape.get());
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
    if (!(pose.scale == b.shapeScale)) {
        BuildShape(c);
        if (b.object)
            ShapeReplaced(b);
    }
    b.pushed = pose;
    return true;
}

void Simulation::SetUpOwnObject(Collider& c, Rigidbody* body)
{
    ColliderBinding& b = *c.binding;
    b.object->setCollisionShape(b.shape.get());
    b.info = {&c, body, c.gameObject().Layer(), c.IsTrigger(), false, true};
    b.object->setUserPointer(&b.info);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    // Static objects sleep: a step neither recomputes their bounds nor tests them against sleeping bodies.
    b.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ApplyMaterial(c, *b.object);
}

void Simulation::MakeOwnObject(Collider& c, Rigidbody* body)
{
    ColliderBinding& b = *c.binding;
    b.object = std::make_unique<btCollisionObject>();
    TakePose(c);
    SetUpOwnObject(c, body);
    b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
    b.waitingIndex = waiting.size();
    waiting.push_back(&c);
    b.ownIndex = own.size();
    own.push_back(&c);
    if (body)
        body->binding->ownParts.push_back(&c);
    c.transform().AddListener(b);
}

void Simulation::DropOwnObject(Collider& c)
{
    ColliderBinding& b = *c.binding;
    if (!b.object)
        return;
    c.transform().RemoveListener(b);
    if (b.inserted) {
        world.removeCollisionObject(b.object.get());
    } else {
        waiting[b.waitingIndex] = waiting.back();
        waiting[b.waitingIndex]->binding->waitingIndex = b.waitingIndex;
        waiting.pop_back();
    }
    b.inserted = false;
    b.object.reset();
    own[b.ownIndex] = own.back();
    own[b.ownIndex]->binding->ownIndex = b.ownIndex;
    own.pop_back();
    if (b.queued)
        EraseValue(movedColliders, &c);
    if (b.awake)
        EraseValue(awakeStatics, &c);
    b.queued = b.awake = false;
    if (b.info.body && b.info.body->binding)
        EraseValue(b.info.body->binding->ownParts, &c);
}

// Puts the collider into its body's compound, or gives it its own object.
void Simulation::Place(Collider& c)
{
    Rigidbody* body = BodyFor(c);
    if (body && !c.IsTrigger() && c.Shape().kind != ColliderShape::Kind::Mesh) {
        c.binding->body = body;
        body->binding->colliders.push_back(&c);
        BuildBody(*body);
    } else {
        MakeOwnObject(c, body);
    }
}

void Simulation::Unplace(Collider& c)
{
    if (Rigidbody* body = c.binding->body) {
        EraseValue(body->binding->colliders, &c);
        c.binding->body = nullptr;
        BuildBody(*body);
    } else {
        DropOwnObject(c);
    }
}

void Simulation::BuildBody(Rigidbody& rb)
{
    BodyBinding& b = *rb.binding;
    btRigidBody& body = *b.body;
    // Its joints' frames depend on its centre of mass: they are remade at the next push.
    for (Joint* j : std::vector<Joint*>(b.joints))
        RebuildJoint(*j, false);
    if (body.isInWorld())
        world.removeRigidBody(&body);
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);

    const Transform& t = rb.transform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 com;
    if (rb.customCenterOfMass) {
        com = rb.centerOfMass;
    } else {
        float volume = 0.0f;
        for (Collider* c : b.colliders) {
            const float v = ShapeVolume(c->Shape(), c->binding->shapeScale);
            com += (inverse * (ColliderPose(*c).position - position)) * v;
            volume += v;
        }
        com = volume > 0.0f ? com / volume : Vector3::Zero();
    }
    b.centerOfMass = com;
    const btTransform bodyFrame = ToBt(position + rotation * com, rotation);
    for (Collider* c : b.colliders) {
        c->binding->pushed = ColliderPose(*c);
        const btTransform child = bodyFrame.inverse() * ToBt(c->binding->pushed.position, c->binding->pushed.rotation);
        b.compound.addChildShape(child, c->binding->shape.get());
    }
    b.compound.recalculateLocalAabb();
    // A lone part centred on the body is used as the body's shape itself: continuous collision detection
    // only sweeps convex shapes, and the small bullets and debris that need it are single shapes.
    Collider* lone = nullptr;
    if (b.colliders.size() == 1) {
        const btTransform& child = b.compound.getChildTransform(0);
        if (child.getOrigin().length2() < 1e-10f && child.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f)
            lone = b.colliders.front();
    }
    btCollisionShape* shape = lone                  ? lone->binding->shape.get()
                              : b.colliders.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                    : &b.compound;
    body.setCollisionShape(shape);
    if (!b.colliders.empty())
        ApplyMaterial(*b.colliders.front(), body);

    const bool kinematic = rb.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (rb.customInertia)
            inertia = ToBt(rb.inertiaTensor);
        else if (!b.colliders.empty())
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    body.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    body.setWorldTransform(bodyFrame);
    body.setInterpolationWorldTransform(bodyFrame);
    b.written = {position, rotation, Vector3::One()};
    b.info = {lone, &rb, rb.gameObject().Layer(), false, !kinematic, false};
    body.setUserPointer(&b.info);
    rb.ApplySettings();
    body.updateInertiaTensor();
    world.addRigidBody(&body);
}

// Before a step: the engine's transforms are the truth for everything the simulation does not move.
void Simulation::PushCollider(Collider& c)
{
    ColliderBinding& b = *c.binding;
    if (!TakePose(c))
        return;
    b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
    if (b.inserted)
        world.updateSingleAabb(b.object.get());
    if (!b.info.body && !b.awake) {
        // Awake for the coming step, so that what it now touches is found even when that sleeps.
        b.object->forceActivationState(ACTIVE_TAG);
        b.awake = true;
        awakeStatics.push_back(&c);
    }
}

void Simulation::PushBody(Rigidbody& rb)
{
    BodyBinding& b = *rb.binding;
    const Transform& t = rb.transform();
    Pose pose{t.Position(), t.Rotation(), Vector3::One()};
    if (b.hasMovePosition)
        pose.position = b.movePosition;
    if (b.hasMoveRotation)
        pose.rotation = b.moveRotation;
    if (pose == b.written && !rb.isKinematic)
        return;
    const btTransform frame = ToBt(pose.position + pose.rotation * b.centerOfMass, pose.rotation);
    b.body->setWorldTransform(frame);
    if (!rb.isKinematic) {
        b.body->setInterpolationWorldTransform(frame); // a teleport, not a motion
        b.body->activate(true);
        b.written = pose;
    }
    world.updateSingleAabb(b.body.get());
}

void Simulation::PushTransforms()
{
    for (Collider* c : movedColliders) {
        c->binding->queued = false;
        PushCollider(*c);
    }
    movedColliders.clear();
    for (Rigidbody* rb : movedBodies) {
        rb->binding->queued = false;
        PushBody(*rb);
    }
    movedBodies.clear();
    InsertWaiting();
    BuildPendingJoints();
}

void Simulation::SleepMovedStatics()
{
    for (Collider* c : awakeStatics) {
        c->binding->object->forceActivationState(ISLAND_SLEEPING);
        c->binding->awake = false;
    }
    awakeStatics.clear();
}

void Simulation::PrepareBodies(float dt)
{
    ++steps;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bulletBodies[i];
        if (!body.isActive())
            continue; // asleep: still, with nothing for drag to slow
        BodyBinding& b = *bodies[i]->binding;
        b.velocityBefore = FromBt(body.getLinearVelocity());
        b.velocityStep = steps;
        if (body.isKinematicObject())
            continue;
        const Rigidbody& rb = *bodies[i];
        const float linear = std::max(0.0f, 1.0f - rb.drag * dt);
        const float angular = std::max(0.0f, 1.0f - rb.angularDrag * dt);
        btVector3 w = body.getAngularVelocity() * angular;
        if (w.length() > rb.maxAngularVelocity)
            w *= rb.maxAngularVelocity / w.length();
        body.setLinearVelocity(body.getLinearVelocity() * linear);
        body.setAngularVelocity(w);
    }
}

// After a step: simulated bodies move their transforms; kinematic ones follow MovePosition and MoveRotation.
namespace {
void WriteBody(Rigidbody& rb, BodyBinding& b, const btRigidBody& body)
{
    if (!body.isKinematicObject() || b.hasMovePosition || b.hasMoveRotation) {
        const btTransform& frame = body.getWorldTransform();
        const Quaternion rotation = FromBt(frame.getRotation());
        rb.transform().SetPositionAndRotation(FromBt(frame.getOrigin()) - rotation * b.centerOfMass, rotation);
        if (!body.isKinematicObject())
            b.written = {rb.transform().Position(), rb.transform().Rotation(), Vector3::One()};
    }
    b.hasMovePosition = b.hasMoveRotation = false;
}
} // namespace

// Bodies below other bodies (ragdoll bones) are written after those above them, which carry them along.
void Simulation::WriteBack()
{
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const btRigidBody& body = *bulletBodies[i];
        if (!body.isActive())
            continue; // asleep (kinematic bodies never sleep)
        if (BodyBinding& b = *bodies[i]->binding; b.depth == 0)
            WriteBody(*bodies[i], b, body);
    }
    for (Rigidbody* rb : nested)
        if (rb->binding->body->isActive())
            WriteBody(*rb, *rb->binding, *rb->binding->body);
}

void Simulation::UpdateDepths(Rigidbody& top)
{
    for (Rigidbody* rb : top.gameObject().GetComponentsInChildren<Rigidbody>(true)) {
        if (!rb->binding)
            continue;
        int depth = 0;
        for (const Transform* t = rb->transform().Parent(); t; t = t->Parent())
            if (const Rigidbody* above = t->gameObject().GetComponent<Rigidbody>(); above && above->binding)
                ++depth;
        const bool was = rb->binding->depth > 0;
        rb->binding->depth = depth;
        if (depth > 0 && !was)
            nested.push_back(rb);
        else if (depth == 0 && was)
            EraseValue(nested, rb);
    }
    std::stable_sort(nested.begin(), nested.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->binding->depth < b->binding->depth; });
}

void Simulation::AddCollider(Collider& c)
{
    c.binding = std::make_unique<ColliderBinding>(*this, c);
    BuildShape(c);
    Place(c);
}

void Simulation::RemoveCollider(Collider& c)
{
    if (!c.binding)
        return;
    contacts.Forget(c);
    if (!c.binding) // an exit callback may have taken it out already
        return;
    Unplace(c);
    c.binding.reset();
}

void Simulation::RebuildCollider(Collider& c)
{
    if (!c.binding)
        return;
    ColliderBinding& b = *c.binding;
    if (b.object && b.info.trigger == c.IsTrigger()) {
        // It keeps its own object, changed in place: the broadphase keeps it where it is.
        BuildShape(c);
        ApplyMaterial(c, *b.object);
        b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
        ShapeReplaced(b);
        return;
    }
    Unplace(c);
    BuildShape(c);
    Place(c);
}

void Simulation::AddBody(Rigidbody& rb)
{
    rb.binding = std::make_unique<BodyBinding>(*this, rb);
    rb.binding->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &emptyShape));
    rb.binding->body->setSleepingThresholds(0.1f, 0.1f);
    rb.binding->index = bodies.size();
    bodies.push_back(&rb);
    bulletBodies.push_back(rb.binding->body.get());
    rb.transform().AddListener(*rb.binding);
    // Colliders below that were static (or parts of a body further up) now belong to this body.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->binding && BodyFor(*c) == &rb) {
            Unplace(*c);
            Place(*c);
        }
    BuildBody(rb);
    UpdateDepths(rb);
    for (WheelCollider* w : rb.gameObject().GetComponentsInChildren<WheelCollider>())
        if (w->index < wheels.size() && wheels[w->index] == w)
            BindWheel(*w);
}

void Simulation::RemoveBody(Rigidbody& rb)
{
    if (!rb.binding)
        return;
    BodyBinding& b = *rb.binding;
    rb.transform().RemoveListener(b);
    if (b.queued)
        EraseValue(movedBodies, &rb);
    for (Joint* j : std::vector<Joint*>(b.joints))
        RebuildJoint(*j, false);
    if (b.depth > 0)
        EraseValue(nested, &rb);
    for (WheelCollider* w : wheels)
        if (w->body == &rb)
            w->body = nullptr;
    const std::vector<Collider*> parts = std::move(b.colliders);
    const std::vector<Collider*> ownParts = std::move(b.ownParts);
    if (b.body->isInWorld())
        world.removeRigidBody(b.body.get());
    bodies[b.index] = bodies.back();
    bodies[b.index]->binding->index = b.index;
    bodies.pop_back();
    bulletBodies[b.index] = bulletBodies.back();
    bulletBodies.pop_back();
    auto binding = std::move(rb.binding); // kept until its parts have moved out
    for (Collider* c : parts) {
        c->binding->body = nullptr;
        Place(*c);
    }
    for (Collider* c : ownParts) {
        DropOwnObject(*c);
        Place(*c);
    }
    UpdateDepths(rb);
}

void Simulation::RebuildBody(Rigidbody& rb)
{
    if (rb.binding)
        BuildBody(rb);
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
    float half = std::max((clamped - local).length(), 0.05f) * 2.0f;
    const float whole = (max - min).length() + (clamped - local).length();
    while (true) {
        const btVector3 extent(half, half, half);
        mesh.processAllTriangles(&nearest, local - extent, local + extent);
        if (nearest.bestDistance <= half || half > whole)
            return nearest.best;
        half *= 2.0f;
    }
}
} // namespace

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
    if (!c.binding || direction.SqrMagnitude() == 0.0f)
        return false;
    const Vector3 dir = direction.Normalized();
    const float length = std::min(maxDistance, LongestRay);
    RayCallback callback({Physics::AllLayers, true}, ToBt(origin), ToBt(origin + dir * length), 0.0f, length);
    callback.closest = &hit;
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

namespace {
btTransform ShapeFrameAt(const Collider& c, const Vector3& position, const Quaternion& rotation)
{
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
        if (cp.getDistance() < -depth) {
            depth = -cp.getDistance();
            // The normal points from the second object of the pair towards the first.
            direction = a->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0.0f;
    }
};
} // namespace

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
    InsertWaiting();
    if (direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return false;
    RaycastHit found;
    bool any = false;
    MarchRay(origin, direction, maxDistance, [&](const btVector3& from, const btVector3& to, float start, float length) {
        RayCallback callback(RulesFor(filter, queriesHitTriggers), from, to, start, length);
        callback.closest = &found;
        world.rayTest(from, to, callback);
        any = callback.hasHit();
        return any;
    });
    if (any && hit)
        *hit = found;
    return any;
}

int Simulation::RaycastMany(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                              std::span<RaycastHit> results, std::vector<RaycastHit>* all)
{
    InsertWaiting();
    if (direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return 0;
    HitSink sink(results, all);
    MarchRay(origin, direction, maxDistance, [&](const btVector3& from, const btVector3& to, float start, float length) {
        RayCallback callback(RulesFor(filter, queriesHitTriggers), from, to, start, length);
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
    explicit VolumeShape(const detail::Simulation::Volume& v)
        : sphere(std::max(v.radius, 1e-4f)), box(ToBt(Vector3::Max(v.halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f)))),
          capsule(std::max(v.radius, 1e-4f), 2.0f * v.halfHeight), kind(v.kind)
    {
    }
    btConvexShape* Get()
    {
        using Kind = detail::Simulation::Volume::Kind;
        return kind == Kind::Sphere ? static_cast<btConvexShape*>(&sphere)
               : kind == Kind::Box  ? static_cast<btConvexShape*>(&box)
                                    : static_cast<btConvexShape*>(&capsule);
    }

private:
    btSphereShape sphere;
    btBoxShape box;
    btCapsuleShape capsule;
    detail::Simulation::Volume::Kind kind;
};

void Sweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& start, const Vector3& direction,
           float maxDistance, SweepCallback& callback)
{
    const float length = std::min(maxDistance, LongestRay);
    callback.length = length;
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction.Normalized() * length));
    world.convexSweepTest(&shape, start, end, callback);
}
} // namespace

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

bool Simulation::SweepBody(const Rigidbody& rb, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
                           RaycastHit& hit)
{
    InsertWaiting();
    if (!rb.binding || direction.SqrMagnitude() == 0.0f || maxDistance <= 0.0f)
        return false;
    const int layer = rb.gameObject().Layer() & 31;
    SweepCallback callback;
    callback.rules = RulesFor({static_cast<int>(~ignore[static_cast<std::size_t>(layer)]), triggers}, queriesHitTriggers);
    callback.rules.exclude = &rb;
    RaycastHit found;
    callback.closest = &found;
    for (const Collider* c : rb.binding->colliders) {
        const Pose pose = ColliderPose(*c);
        Sweep(world, *static_cast<const btConvexShape*>(c->binding->shape.get()), ToBt(pose.position, pose.rotation),
              direction, maxDistance, callback);
    }
    if (callback.found)
        hit = found;
    return callback.found;
}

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
    callback.results = results;
    callback.all = all;
    world.contactTest(&probe, callback);
    return static_cast<int>(callback.count);
}

void Simulation::AddWheel(WheelCollider& w)
{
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
    wheels[w.index] = wheels.back();
    wheels[w.index]->index = w.index;
    wheels.pop_back();
    w.index = static_cast<std::size_t>(-1);
}

// A wheel belongs to the nearest body at or above its object.
void Simulation::BindWheel(WheelCollider& w)
{
    Rigidbody* rb = w.gameObject().GetComponentInParent<Rigidbody>();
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
        QueryRules rules{static_cast<int>(~ignore[static_cast<std::size_t>(layer)]), false};
        rules.exclude = owner;
        RaycastHit found;
        RayCallback callback(rules, from, to, 0.0f, length);
        callback.closest = &found;
        world.rayTest(from, to, callback);
        const btVector3 com = body.getCenterOfMassPosition();
        const float sprung = owner->Mass() / static_cast<float>(std::max(owner->binding->wheelCount, 1));
        if (!callback.hasHit()) {
            w->Simulate(dt, nullptr, FromBt(body.getGravity()), sprung);
            continue;
        }
        WheelCollider::Ground ground{found.point, found.normal, found.distance, found.collider,
                                     FromBt(body.getVelocityInLocalPoint(ToBt(found.point) - com))};
        const btVector3 force = ToBt(w->Simulate(dt, &ground, FromBt(body.getGravity()), sprung));
        body.applyForce(force, ToBt(found.point) - com);
        if (Rigidbody* other = found.rigidbody(); other && other->binding && !other->IsKinematic()) {
            btRigidBody& under = *other->binding->body;
            under.activate(true);
            under.applyForce(-force, ToBt(found.point) - under.getCenterOfMassPosition());
        }
    }
}

} // namespace detail
} // namespace engine
