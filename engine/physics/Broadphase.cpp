#include "engine/physics/internal/Broadphase.h"

#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <algorithm>

namespace engine::detail {

namespace {
// A trigger leaf is padded by this share of its smallest half-extent (and at least by Bullet's own margin).
constexpr float TriggerPadding = 0.05f;

btDbvtVolume Padded(const btVector3& aabbMin, const btVector3& aabbMax)
{
    const btVector3 half = (aabbMax - aabbMin) * 0.5f;
    const float pad = std::max(gDbvtMargin, TriggerPadding * half[half.minAxis()]);
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(pad, pad, pad));
    return volume;
}

// Lists the pairs of one leaf with the leaves it meets, as Bullet's own tree collider does.
struct PairLister final : btDbvt::ICollide {
    explicit PairLister(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override
    {
        if (a == b)
            return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

template <typename Callback>
struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Callback& callback) : callback(callback) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    Callback& callback;
};
} // namespace

// Trigger proxies are in no stage list: they stay in their tree, and the layer they were counted under goes with them.
struct Broadphase::TriggerProxy final : btDbvtProxy {
    static constexpr int Stage = STAGECOUNT + 1;
    using btDbvtProxy::btDbvtProxy;
    int layer = 0;
};

Broadphase::Reach::Reach(Broadphase& broadphase, bool triggers, int layerMask)
    : broadphase(broadphase), triggers(broadphase.reachTriggers), layers(broadphase.reachedLayers)
{
    broadphase.reachTriggers = triggers;
    broadphase.reachedLayers = layerMask;
}

Broadphase::Reach::~Reach()
{
    broadphase.reachTriggers = triggers;
    broadphase.reachedLayers = layers;
}

bool Broadphase::WalkTriggers() const
{
    if (!reachTriggers || !triggers.m_root)
        return false;
    for (int layer = 0; layer < 32; ++layer)
        if (triggerLayers[static_cast<std::size_t>(layer)] > 0 && LayerInMask(layer, reachedLayers))
            return true;
    return false;
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher)
{
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(userPtr));
    if (!info || !info->own || !info->trigger) {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        PairLister lister(*this); // Bullet paired it with the leaves of its two trees
        triggers.collideTTpersistentStack(triggers.m_root, proxy->leaf, lister);
        return proxy;
    }
    auto* proxy = new (btAlignedAlloc(sizeof(TriggerProxy), 16))
        TriggerProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = TriggerProxy::Stage;
    proxy->m_uniqueId = ++m_gid;
    proxy->layer = info->layer & 31;
    ++triggerLayers[static_cast<std::size_t>(proxy->layer)];
    proxy->leaf = triggers.insert(Padded(aabbMin, aabbMax), proxy);
    FindPairs(proxy->leaf);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != TriggerProxy::Stage) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* trigger = static_cast<TriggerProxy*>(proxy);
    --triggerLayers[static_cast<std::size_t>(trigger->layer)];
    triggers.remove(trigger->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(trigger, dispatcher);
    trigger->~TriggerProxy();
    btAlignedFree(trigger);
    m_needcleanup = true;
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != TriggerProxy::Stage) {
        // Bullet looks for the proxy's new pairs in its two trees when its leaf changed; the triggers' are ours.
        const bool wasFixed = proxy->stage == STAGECOUNT;
        const btDbvtVolume before = proxy->leaf->volume;
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        if (wasFixed || NotEqual(before, proxy->leaf->volume)) {
            PairLister lister(*this);
            triggers.collideTTpersistentStack(triggers.m_root, proxy->leaf, lister);
        }
        return;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax)))
        return; // still inside its padding: its pairs stand
    btDbvtVolume padded = Padded(aabbMin, aabbMax);
    triggers.update(proxy->leaf, padded);
    m_needcleanup = true;
    FindPairs(proxy->leaf);
}

void Broadphase::FindPairs(const btDbvtNode* leaf)
{
    PairLister lister(*this);
    m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, leaf, lister);
    m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, leaf, lister);
    triggers.collideTTpersistentStack(triggers.m_root, leaf, lister);
}

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                         const btVector3& aabbMin, const btVector3& aabbMax)
{
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    if (!WalkTriggers())
        return;
    LeafVisitor leaves(rayCallback);
    triggers.rayTestInternal(triggers.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], leaves);
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback)
{
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    if (!WalkTriggers())
        return;
    LeafVisitor leaves(callback);
    triggers.collideTV(triggers.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), leaves);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    triggers.optimizeIncremental(1 + (triggers.m_leaves * m_dupdates) / 100);
}

} // namespace engine::detail
