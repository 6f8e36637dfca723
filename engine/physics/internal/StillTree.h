#pragma once

// Internal to the physics module: building Bullet's tree of still objects in one go.

#include <btBulletDynamicsCommon.h>

#include <span>
#include <vector>

namespace engine::detail {

// Still objects put straight into the broadphase's tree of still objects, a batch at a time as one balanced
// subtree, and that tree rebuilt whole when asked. One at a time, a city's worth went into the tree of moving
// objects with a search of that tree each, moved over to the still tree a step later one at a time, and had to
// be rebalanced there (Bullet's rebuild sorts its small groups pair by pair: 120 ms in a city of four times the
// area).
class StillTree {
public:
    explicit StillTree(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}

    // Gives each object its proxy (no pairs are looked for) and hangs the batch's subtree beside the leaf
    // nearest to it.
    void Insert(std::span<btCollisionObject* const> objects, int group, int mask);
    // Builds the tree of still objects anew from its leaves.
    void Rebuild();

private:
    struct Item {
        btVector3 centre;
        btDbvtNode* node;
    };
    btDbvtNode* Build(std::span<Item> items);
    static btDbvtNode* NewNode();
    // Collects the leaves below `node` into `items` and frees the nodes between them.
    void Collect(btDbvtNode* node);

    btDbvtBroadphase& broadphase;
    std::vector<Item> items; // scratch
};

} // namespace engine::detail
