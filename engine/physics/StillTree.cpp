#include "engine/physics/internal/StillTree.h"

#include <algorithm>

namespace engine::detail {

// Room for a part's rebuild made with the tree, so the first rebuild in play grows no list: a part gathers at
// most PartUnits units over fewer inner nodes, its walk holds two children per node opened, and the parts
// waiting are at most PartUnits per level of parts (a level below each 256-fold growth of the tree).
StillTree::StillTree(btDbvtBroadphase& broadphase) : broadphase(broadphase)
{
    parts.reserve(4 * PartUnits);
    items.reserve(PartUnits);
    inner.reserve(PartUnits);
    walk.reserve(2 * PartUnits + 1);
}

btDbvtNode* StillTree::NewNode()
{
    if (!inner.empty()) {
        btDbvtNode* node = inner.back();
        inner.pop_back();
        return new (node) btDbvtNode();
    }
    // As Bullet makes its nodes, so that its tree frees them as its own.
    return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
}

// Halves the items at the middle of the longest side of their centres' bounds, down to single leaves.
btDbvtNode* StillTree::Build(std::span<Item> part)
{
    if (part.size() == 1)
        return part.front().node;
    btVector3 low = part.front().centre, high = low;
    for (const Item& item : part) {
        low.setMin(item.centre);
        high.setMax(item.centre);
    }
    const int axis = (high - low).maxAxis();
    const auto middle = part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2);
    std::nth_element(part.begin(), middle, part.end(),
                     [axis](const Item& a, const Item& b) { return a.centre[axis] < b.centre[axis]; });
    btDbvtNode* node = NewNode();
    node->childs[0] = Build(part.first(part.size() / 2));
    node->childs[1] = Build(part.subspan(part.size() / 2));
    node->childs[0]->parent = node->childs[1]->parent = node;
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

void StillTree::Insert(std::span<btCollisionObject* const> objects, int group, int mask)
{
    if (objects.empty())
        return;
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    btDbvtProxy*& still = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    items.clear();
    for (btCollisionObject* object : objects) {
        btVector3 min, max;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
        // What Bullet's own proxy creation does, but for the list and the tree of still objects.
        auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(min, max, object, group, mask);
        proxy->m_uniqueId = ++broadphase.m_gid;
        proxy->stage = btDbvtBroadphase::STAGECOUNT;
        proxy->links[0] = nullptr;
        proxy->links[1] = still;
        if (still)
            still->links[0] = proxy;
        still = proxy;
        btDbvtNode* leaf = NewNode();
        leaf->volume = btDbvtVolume::FromMM(min, max);
        leaf->data = proxy;
        proxy->leaf = leaf;
        object->setBroadphaseHandle(proxy);
        items.push_back({(min + max) * 0.5f, leaf});
    }
    btDbvtNode* batch = Build(items);
    tree.m_leaves += static_cast<int>(objects.size());
    if (!tree.m_root) {
        tree.m_root = batch;
        return;
    }
    // Beside the leaf the batch is nearest to, its new parent in that leaf's place; the boxes above grow to
    // hold it.
    btDbvtNode* sibling = tree.m_root;
    while (sibling->isinternal())
        sibling = sibling->childs[Select(batch->volume, sibling->childs[0]->volume, sibling->childs[1]->volume)];
    btDbvtNode* above = sibling->parent;
    btDbvtNode* node = NewNode();
    node->parent = above;
    node->childs[0] = sibling;
    node->childs[1] = batch;
    sibling->parent = batch->parent = node;
    Merge(sibling->volume, batch->volume, node->volume);
    if (!above) {
        tree.m_root = node;
        return;
    }
    above->childs[above->childs[1] == sibling ? 1 : 0] = node;
    for (; above && !above->volume.Contain(node->volume); node = above, above = above->parent)
        Merge(above->childs[0]->volume, above->childs[1]->volume, above->volume);
}

void StillTree::StartRebuild()
{
    parts.assign(1, Part{0, 0});
}

btDbvtNode* StillTree::Find(Part part) const
{
    btDbvtNode* node = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_root;
    for (int level = part.depth - 1; node && level >= 0; --level)
        node = node->isinternal() ? node->childs[(part.turns >> level) & 1] : nullptr;
    return node;
}

void StillTree::Gather(btDbvtNode* node)
{
    items.clear();
    inner.clear();
    walk.assign(1, node);
    std::size_t next = 0;
    // Opening an inner node puts its two children in its place: one more unit each time.
    while (next < walk.size() && items.size() + (walk.size() - next) < PartUnits) {
        btDbvtNode* n = walk[next++];
        if (n->isleaf()) {
            items.push_back({n->volume.Center(), n});
            continue;
        }
        inner.push_back(n);
        walk.push_back(n->childs[0]);
        walk.push_back(n->childs[1]);
    }
    for (; next < walk.size(); ++next)
        items.push_back({walk[next]->volume.Center(), walk[next]});
}

void StillTree::RebuildGathered(btDbvtNode* old, Part part)
{
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    btDbvtNode* above = old->parent;
    const int side = above && above->childs[1] == old ? 1 : 0;
    // As many inner nodes over the same units: the build takes the old ones back, and the boxes above, which
    // held those units, hold the new part as they are.
    btDbvtNode* built = Build(items);
    built->parent = above;
    (above ? above->childs[side] : tree.m_root) = built;
    // The units not opened are parts of their own, named by the way down to them in the new build.
    for (const Item& item : items) {
        if (item.node->isleaf())
            continue;
        std::uint64_t turns = 0;
        int depth = 0;
        for (const btDbvtNode* n = item.node; n != built; n = n->parent, ++depth)
            turns |= static_cast<std::uint64_t>(n->parent->childs[1] == n) << depth;
        if (part.depth + depth <= MostDepth)
            parts.push_back({part.turns << depth | turns, part.depth + depth});
    }
}

void StillTree::ContinueRebuild(int unitBudget)
{
    for (int done = 0; done < unitBudget && !parts.empty();) {
        const Part part = parts.back();
        parts.pop_back();
        btDbvtNode* node = Find(part);
        if (!node || node->isleaf())
            continue;
        Gather(node);
        done += static_cast<int>(items.size());
        RebuildGathered(node, part);
    }
}

} // namespace engine::detail
