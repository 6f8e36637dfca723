#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/PhysicsSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <random>

// The Bullet world and its settings, the step, the layer and pair filters, and the bindings' calls back into it.

namespace engine {

bool detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const detail::ObjectInfo* a = detail::InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const detail::ObjectInfo* b = detail::InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b)
        return true; // query objects
    if (!a->body && !b->body)
        return false;
    if (a->body == b->body)
        return false;
    const int layerA = a->layer & 31, layerB = b->layer & 31;
    if (((*ignore)[static_cast<std::size_t>(layerA)] >> layerB) & 1u)
        return false;
    if (((a->excludeLayers >> layerB) | (b->excludeLayers >> layerA)) & 1)
        return false;
    if (a->collider && b->collider && simulation->Ignores(a->collider, b->collider))
        return false;
    return a->trigger || b->trigger || a->dynamic || b->dynamic;
}

namespace detail {

Dispatcher::Dispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
{
    setNearCallback(&Dispatcher::NearCallback);
    enclosed.reserve(ContactTracker::InitialPairs); // a pair each, as many as the tracker has room for
}

void Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info)
{
    auto& self = static_cast<Dispatcher&>(base);
    const auto& a = *static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!self.needsCollision(&a, &b))
        return;
    if (Unheard(a, b)) {
        // Its contacts would be stale when someone starts to listen: it starts afresh then.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            self.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    if (self.ListEnclosed(a, b, *pair.m_pProxy1) || self.ListEnclosed(b, a, *pair.m_pProxy0))
        return;
    defaultNearCallback(pair, base, info);
}

namespace {
// The contact callbacks heard on one side of a pair: by its collider's object (or its parts'), and its body's.
std::uint8_t Heard(const btCollisionObject& object, const ObjectInfo& info)
{
    std::uint8_t bits = info.body ? info.body->gameObject().ContactCallbacks() : 0;
    if (info.collider)
        return bits | info.collider->gameObject().ContactCallbacks();
    if (!object.getCollisionShape()->isCompound())
        return 0xFF; // not one of ours: left to Bullet
    const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const auto* part = static_cast<const Collider*>(compound->getChildShape(i)->getUserPointer());
        if (!part)
            return 0xFF;
        bits |= part->gameObject().ContactCallbacks();
    }
    return bits;
}
} // namespace

bool Dispatcher::Unheard(const btCollisionObject& a, const btCollisionObject& b)
{
    const ObjectInfo* infoA = InfoOf(&a);
    const ObjectInfo* infoB = InfoOf(&b);
    if (!infoA || !infoB)
        return false;
    const bool triggerA = infoA->own && infoA->trigger;
    if (!triggerA && !(infoB->own && infoB->trigger))
        return false;
    const auto unheard = [](const btCollisionObject& object, const ObjectInfo& info) {
        return !(Heard(object, info) & ContactTracker::TriggerCallbacks);
    };
    // The trigger's side first: the other's parts are looked at only when the trigger hears nothing.
    return triggerA ? unheard(a, *infoA) && unheard(b, *infoB) : unheard(b, *infoB) && unheard(a, *infoA);
}

bool Dispatcher::ListEnclosed(const btCollisionObject& trigger, const btCollisionObject& other, const btBroadphaseProxy& otherProxy)
{
    const ObjectInfo* t = InfoOf(&trigger);
    const ObjectInfo* o = InfoOf(&other);
    if (!t || !o || !t->trigger || !t->own || trigger.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE)
        return false;
    // The box corner farthest from the centre, on each axis the farther side.
    const btVector3 centre = trigger.getWorldTransform().getOrigin();
    btVector3 far = (otherProxy.m_aabbMin - centre).absolute();
    far.setMax((otherProxy.m_aabbMax - centre).absolute());
    const float radius = static_cast<const btSphereShape*>(trigger.getCollisionShape())->getRadius();
    if (far.length2() >= radius * radius)
        return false;
    if (o->collider) {
        enclosed.push_back({t->collider, o->collider});
        return true;
    }
    if (!other.getCollisionShape()->isCompound())
        return false;
    const auto* compound = static_cast<const btCompoundShape*>(other.getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* part = compound->getChildShape(i);
        if (Simulation::PartsMayCollide(trigger.getCollisionShape(), part))
            enclosed.push_back({t->collider, static_cast<Collider*>(part->getUserPointer())});
    }
    return true;
}

void ColliderBinding::OnTransformChanged()
{
    if (queued)
        return;
    queued = true;
    simulation.QueueCollider(*collider);
}

void ColliderBinding::OnLayerChanged()
{
    info.layer = collider->gameObject().Layer();
    info.layers = LayerBit(info.layer);
    simulation.Refilter(*collider);
}

BodyBinding::BodyBinding(Simulation& simulation) : simulation(simulation)
{
    colliders.reserve(PartsRoom);
    ownParts.reserve(PartsRoom);
    joints.reserve(PartsRoom);
}

void BodyBinding::OnLayerChanged()
{
    info.layer = rigidbody->gameObject().Layer();
    info.layers = Simulation::LayersHeld(*this);
    simulation.Refilter(*rigidbody);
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
    simulation.QueueBody(*rigidbody);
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
    if (!ca || !cb)
        return true;
    if ((ca->excludeLayers | cb->excludeLayers) &&
        (((ca->excludeLayers >> (cb->gameObject().Layer() & 31)) | (cb->excludeLayers >> (ca->gameObject().Layer() & 31))) & 1))
        return false;
    return !ca->binding || !ca->binding->simulation.Ignores(ca, cb);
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
    broadphase.m_fupdates = 0; // see OptimizeSettled
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    LoadSettings();
    // Room made now, not in play: the spares kept as parts leave, the bodies, those moved in a step, the joints.
    spareColliderBindings.reserve(SpareRoom);
    spareBodyBindings.reserve(SpareRoom);
    spareJointBindings.reserve(SpareRoom);
    joints.reserve(SpareRoom);
    pendingJoints.reserve(SpareRoom);
    bodies.reserve(SpareRoom);
    bulletBodies.reserve(SpareRoom);
    movedBodies.reserve(SpareRoom);
    movedColliders.reserve(SpareRoom);
    spareObjects.reserve(SpareRoom);
    // The scratch lists of a body's or a moved tree's parts: a car with its driver, a ragdoll's bones.
    partsFound.reserve(ScratchRoom);
    bodiesFound.reserve(ScratchRoom);
    wheelsFound.reserve(ScratchRoom);
    jointsFound.reserve(ScratchRoom);
}

Simulation::~Simulation()
{
    // Components normally leave first; anything still here is detached so its own teardown skips the world.
    for (Collider* c : own) {
        if (c->binding->inserted)
            RemoveObject(*c->binding->object);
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
    broadphase.KeepApart(settings.layersApart);
}

// Objects put into the tree of moving objects one at a time (fewer still objects than there are bodies, and the
// bodies' own) are moved by Bullet into its tree of still objects, one insertion at a time, once they stay
// still; once as many have come as half that tree holds (256 at the least), it is rebuilt a few steps later,
// when they are all there: a rebuild costs in proportion to the whole tree, so it waits for insertions in
// proportion too (a stash showing a dozen props a frame would otherwise rebuild the city's tree every few
// seconds). Bullet's own rebalancing of it, a share of its leaves every step after each move, is left to that
// rebuild.
void Simulation::OptimizeIfNeeded()
{
    if (insertedSinceOptimize < std::max(256, broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves / 2))
        return;
    insertedSinceOptimize = 0;
    stepsToSettledOptimize = 4;
}

void Simulation::OptimizeSettled()
{
    // Rebuilt whole, the city's tree costs a step up to a millisecond: a share of it each step keeps each cheap.
    constexpr int UnitsPerStep = 2 * StillTree::PartUnits;
    if (stepsToSettledOptimize > 0 && --stepsToSettledOptimize == 0)
        stillTree.StartRebuild();
    stillTree.ContinueRebuild(UnitsPerStep);
}

void Simulation::Step(float dt)
{
    if (dt <= 0.0f)
        return;
    PushTransforms();
    PrepareBodies(dt);
    UpdateWheels(dt);
    dispatcher.ClearEnclosed();
    world.stepSimulation(dt, 0);
    OptimizeSettled();
    WriteBack();
    BreakJoints();
    contacts.Update(dispatcher, dispatcher.Enclosed()); // before the moved statics sleep again: their contacts are new
    SleepMovedStatics();
}

void Simulation::SyncTransforms() { PushTransforms(); }

// Colliders join the Bullet world at the next push or query, each once with its final shape (data sets the
// size after the collider is enabled). Still objects never pair with one another (the pair filter), so when
// more of them come than there are bodies (a level's worth), they go straight into the tree of still objects
// as one balanced batch, and the bodies look for their pairs among them. Otherwise each goes in with Bullet's
// search for its pairs, in a scrambled order: the tree then grows balanced, where a level's sorted order makes
// it a chain.
void Simulation::InsertWaiting()
{
    if (waiting.empty())
        return;
    stillWaiting.clear();
    bodyWaiting.clear();
    for (Collider* c : waiting) {
        ColliderBinding& b = *c->binding;
        b.inserted = true;
        (b.info.body ? bodyWaiting : stillWaiting).push_back(b.object.get());
    }
    waiting.clear();
    auto insertEach = [this](std::vector<btCollisionObject*>& objects, int group) {
        std::shuffle(objects.begin(), objects.end(), std::minstd_rand(static_cast<unsigned>(objects.size())));
        for (btCollisionObject* object : objects)
            InsertObject(*object, group, btBroadphaseProxy::AllFilter);
        insertedSinceOptimize += static_cast<int>(objects.size());
    };
    if (stillWaiting.size() > bodies.size()) {
        // Still triggers, and still objects on the layers kept apart, belong in the broadphase's trees of its
        // own, which only their own insertion reaches. Set apart in order into a kept list (a stable partition
        // would allocate its buffer every time).
        stillSetApart.clear();
        auto solid = stillWaiting.begin();
        for (btCollisionObject* object : stillWaiting) {
            const ObjectInfo* info = InfoOf(object);
            if (info && (info->trigger || broadphase.KeepsApart(*info)))
                stillSetApart.push_back(object);
            else
                *solid++ = object;
        }
        const int firstId = broadphase.m_gid + 1;
        stillTree.Insert(std::span(stillWaiting.begin(), solid), btBroadphaseProxy::StaticFilter,
                         btBroadphaseProxy::AllFilter);
        PairBodiesWith(firstId, broadphase.m_gid);
        stillWaiting.assign(stillSetApart.begin(), stillSetApart.end());
    }
    insertEach(stillWaiting, btBroadphaseProxy::StaticFilter);
    insertEach(bodyWaiting, btBroadphaseProxy::KinematicFilter);
    OptimizeIfNeeded();
}

namespace {
// Pairs one proxy with the leaves it meets whose ids lie in a range.
struct PairsInRange final : btDbvt::ICollide {
    PairsInRange(btOverlappingPairCache& pairs, int first, int last) : pairs(pairs), first(first), last(last) {}
    void Process(const btDbvtNode* leaf) override
    {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other->m_uniqueId >= first && other->m_uniqueId <= last)
            pairs.addOverlappingPair(proxy, other);
    }
    btOverlappingPairCache& pairs;
    int first, last;
    btBroadphaseProxy* proxy = nullptr;
};
} // namespace

void Simulation::PairBodiesWith(int firstId, int lastId)
{
    PairsInRange pairs(*broadphase.getOverlappingPairCache(), firstId, lastId);
    const btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    btAlignedObjectArray<const btDbvtNode*> stack;
    auto search = [&](btCollisionObject& object) {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (!proxy || proxy->m_uniqueId >= firstId)
            return;
        pairs.proxy = proxy;
        tree.collideTVNoStackAlloc(tree.m_root, proxy->leaf->volume, stack, pairs);
    };
    for (Rigidbody* rb : bodies) {
        search(*rb->binding->body);
        for (Collider* part : rb->binding->ownParts)
            if (part->binding->inserted)
                search(*part->binding->object);
    }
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
        RemoveObject(object);
        InsertObject(object, group, mask);
    }
    object.activate(true);
}

// A static object (no body moves it) goes into the broadphase alone, not into the world's list of objects:
// every step Bullet walks that list several times (bounds, islands, activation), and in a city nearly all of it
// would be still geometry scattered over the heap. Pairs, contacts and queries all come from the broadphase, and
// a static object moved by hand gets its bounds from the push, so nothing else needs it listed.
void Simulation::InsertObject(btCollisionObject& object, int group, int mask)
{
    if (!object.isStaticObject()) {
        world.addCollisionObject(&object, group, mask);
        return;
    }
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    object.setBroadphaseHandle(broadphase.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                                      group, mask, &dispatcher));
}

void Simulation::RemoveObject(btCollisionObject& object)
{
    if (!object.isStaticObject()) {
        world.removeCollisionObject(&object);
        return;
    }
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        object.setBroadphaseHandle(nullptr);
    }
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

std::uint32_t Simulation::LayersHeld(const BodyBinding& body)
{
    std::uint32_t layers = LayerBit(body.rigidbody->gameObject().Layer());
    for (const Collider* c : body.colliders)
        layers |= LayerBit(c->gameObject().Layer());
    return layers;
}

void Simulation::Refilter(Rigidbody& rb)
{
    if (rb.binding && rb.binding->body->isInWorld())
        Reinsert(*rb.binding->body);
}

void Simulation::ExclusionsChanged(Collider& c)
{
    if (!c.binding)
        return;
    if (c.binding->object) {
        c.binding->info.excludeLayers = c.ExcludeLayers();
        Refilter(c);
    } else if (Rigidbody* body = c.binding->body) {
        BuildBody(*body, true); // a lone part's exclusions are the body's own
    }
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

} // namespace detail
} // namespace engine
