#include "engine/physics/internal/Broadphase.h"

#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/internal/QueryCallbacks.h"

#include <algorithm>
#include <bit>

namespace engine::detail {

namespace {
// A leaf of our trees is padded by this share of its smallest half-extent (and at least by Bullet's own margin).
constexpr float LeafPadding = 0.05f;

btDbvtVolume Padded(const btVector3& aabbMin, const btVector3& aabbMax)
{
    const btVector3 half = (aabbMax - aabbMin) * 0.5f;
    const float pad = std::max(gDbvtMargin, LeafPadding * half[half.minAxis()]);
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(pad, pad, pad));
    return volume;
}

// The bounds of a parked leaf: its minimum above its maximum, so it meets no volume or ray, and a parent's bounds,
// merged from its children's, never take it in.
btDbvtVolume Nowhere()
{
    const btVector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    return btDbvtVolume::FromMM(far, -far);
}

// Gives a leaf new bounds where it stands, its ancestors' bounds following. Bullet's update takes the leaf out and
// inserts it again from the root: a leaf that meets nothing is as near to every other such leaf, so each one
// parked went down the same side below the last, and parking n leaves walked a chain n deep each time.
void Refit(btDbvtNode& leaf, const btDbvtVolume& volume)
{
    leaf.volume = volume;
    for (btDbvtNode* node = leaf.parent; node; node = node->parent) {
        const btDbvtVolume before = node->volume;
        Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
        if (!NotEqual(before, node->volume))
            break;
    }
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

// Proxies in trees of our own are in no stage list: their tree goes with them.
struct Broadphase::OwnProxy final : btDbvtProxy {
    static constexpr int Stage = STAGECOUNT + 1;
    using btDbvtProxy::btDbvtProxy;
    std::size_t tree = 0;
    std::uint32_t layers = 0; // held, as it came: the tree kept apart counts them
};

Broadphase::~Broadphase()
{
    for (Parked* spare : parked)
        while (spare) {
            Parked* next = spare->next;
            btAlignedFree(spare); // the leaves go with their trees
            spare = next;
        }
}

Broadphase::Reach::Reach(Broadphase& broadphase, bool triggers, int layerMask)
    : broadphase(broadphase), layers(broadphase.reachedLayers), trees(broadphase.reachedTrees)
{
    const auto mask = static_cast<std::uint32_t>(layerMask);
    broadphase.reachedLayers = mask;
    broadphase.reachedTrees = (triggers ? mask : 0u) | (mask & broadphase.heldApart ? 1ull << ApartTree : 0ull);
}

Broadphase::Reach::~Reach()
{
    broadphase.reachedLayers = layers;
    broadphase.reachedTrees = trees;
}

void Broadphase::KeepApart(std::uint32_t layers) { apartLayers = layers; }

bool Broadphase::KeepsApart(const ObjectInfo& info) const { return (info.layers & apartLayers) != 0 && !(info.own && info.trigger); }

void Broadphase::FindPairs(const btDbvtProxy& proxy, bool all)
{
    PairLister lister(*this);
    if (all) {
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy.leaf, lister);
        m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy.leaf, lister);
    }
    std::uint64_t walked = occupied;
    if (const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy.m_clientObject)))
        walked &= ~static_cast<std::uint64_t>(ignore[static_cast<std::size_t>(info->layer & 31)] |
                                              static_cast<std::uint32_t>(info->excludeLayers));
    for (; walked; walked &= walked - 1) {
        btDbvt& tree = trees[static_cast<std::size_t>(std::countr_zero(walked))];
        tree.collideTTpersistentStack(tree.m_root, proxy.leaf, lister);
    }
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                           int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher)
{
    const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(userPtr));
    const bool trigger = info && info->own && info->trigger;
    if (!trigger && !(info && KeepsApart(*info))) {
        auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
            aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
        // Bullet paired it with the leaves of its two trees, unless told that the caller pairs a burst itself.
        if (!m_deferedcollide)
            FindPairs(*proxy, false);
        return proxy;
    }
    const std::size_t index = trigger ? static_cast<std::size_t>(info->layer & 31) : ApartTree;
    Parked* spare = parked[index];
    btDbvtNode* spareLeaf = spare ? spare->leaf : nullptr;
    if (spare)
        parked[index] = spare->next;
    void* storage = spare ? static_cast<void*>(spare) : btAlignedAlloc(sizeof(OwnProxy), 16);
    auto* proxy = new (storage) OwnProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = OwnProxy::Stage;
    proxy->m_uniqueId = ++m_gid;
    proxy->tree = index;
    if (index == ApartTree) {
        proxy->layers = info->layers;
        for (std::uint32_t layers = proxy->layers; layers; layers &= layers - 1)
            ++holdingApart[static_cast<std::size_t>(std::countr_zero(layers))];
        heldApart |= proxy->layers;
    }
    btDbvt& tree = trees[index];
    btDbvtVolume volume = Padded(aabbMin, aabbMax);
    if (spareLeaf) {
        proxy->leaf = spareLeaf;
        proxy->leaf->data = proxy;
        tree.update(proxy->leaf, volume);
    } else {
        proxy->leaf = tree.insert(volume, proxy);
    }
    ++live[index];
    occupied |= 1ull << index;
    FindPairs(*proxy, true);
    return proxy;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != OwnProxy::Stage) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* own = static_cast<OwnProxy*>(proxy);
    const std::size_t index = own->tree;
    Refit(*own->leaf, Nowhere());
    if (--live[index] == 0)
        occupied &= ~(1ull << index);
    for (std::uint32_t layers = own->layers; layers; layers &= layers - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(layers));
        if (--holdingApart[layer] == 0)
            heldApart &= ~(1u << layer);
    }
    m_paircache->removeOverlappingPairsContainingProxy(own, dispatcher);
    btDbvtNode* leaf = own->leaf;
    leaf->data = nullptr;
    own->~OwnProxy();
    static_assert(sizeof(Parked) <= sizeof(OwnProxy));
    parked[index] = ::new (static_cast<void*>(own)) Parked{parked[index], leaf};
    m_needcleanup = true;
}

void Broadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher)
{
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != OwnProxy::Stage) {
        // Bullet looks for the proxy's new pairs in its two trees when its leaf changed; the others are ours.
        const bool wasFixed = proxy->stage == STAGECOUNT;
        const btDbvtVolume before = proxy->leaf->volume;
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        if (wasFixed || NotEqual(before, proxy->leaf->volume))
            FindPairs(*proxy, false);
        return;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax)))
        return; // still inside its padding: its pairs stand
    btDbvtVolume padded = Padded(aabbMin, aabbMax);
    trees[static_cast<OwnProxy*>(proxy)->tree].update(proxy->leaf, padded);
    m_needcleanup = true;
    FindPairs(*proxy, true);
}

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                         const btVector3& aabbMin, const btVector3& aabbMax)
{
    if (ReachesBullet())
        btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    LeafVisitor leaves(rayCallback);
    for (std::uint64_t walked = ReachedTrees(); walked; walked &= walked - 1) {
        const btDbvt& tree = trees[static_cast<std::size_t>(std::countr_zero(walked))];
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, m_rayTestStacks[0], leaves);
    }
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback)
{
    if (ReachesBullet())
        btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    LeafVisitor leaves(callback);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (std::uint64_t walked = ReachedTrees(); walked; walked &= walked - 1) {
        const btDbvt& tree = trees[static_cast<std::size_t>(std::countr_zero(walked))];
        tree.collideTV(tree.m_root, bounds, leaves);
    }
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher)
{
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (std::uint64_t walked = occupied; walked; walked &= walked - 1) {
        btDbvt& tree = trees[static_cast<std::size_t>(std::countr_zero(walked))];
        tree.optimizeIncremental(1 + (tree.m_leaves * m_dupdates) / 100);
    }
}

} // namespace engine::detail
