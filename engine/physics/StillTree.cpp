#include "engine/physics/internal/StillTree.h"

#include <algorithm>

namespace engine::detail {

btDbvtNode* StillTree::NewNode()
{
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

void StillTree::Collect(btDbvtNode* node)
{
    if (node->isleaf()) {
        const btDbvtVolume& box = node->volume;
        items.push_back({box.Center(), node});
        return;
    }
    Collect(node->childs[0]);
    Collect(node->childs[1]);
    btAlignedFree(node);
}

void StillTree::Rebuild()
{
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    if (!tree.m_root)
        return;
    items.clear();
    Collect(tree.m_root);
    tree.m_root = Build(items);
    tree.m_root->parent = nullptr;
}

} // namespace engine::detail
