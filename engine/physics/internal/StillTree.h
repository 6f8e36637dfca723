#pragma once

// Internal to the physics module: building Bullet's tree of still objects in one go.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine::detail {

// Still objects put straight into the broadphase's tree of still objects, a batch at a time as one balanced
// subtree, and that tree rebuilt when asked, a part at a time. One at a time, a city's worth went into the tree
// of moving objects with a search of that tree each, moved over to the still tree a step later one at a time,
// and had to be rebalanced there (Bullet's rebuild sorts its small groups pair by pair: 120 ms in a city of four
// times the area).
class StillTree {
public:
    // The most units (leaves, or subtrees rebuilt later as parts of their own) a part is rebuilt over at once.
    static constexpr int PartUnits = 256;

    explicit StillTree(btDbvtBroadphase& broadphase);

    // Gives each object its proxy (no pairs are looked for) and hangs the batch's subtree beside the leaf
    // nearest to it.
    void Insert(std::span<btCollisionObject* const> objects, int group, int mask);
    // Starts building the tree anew (a rebuild under way starts over): from the top down, each part over the
    // nodes found going down level by level from it until there are PartUnits of them.
    void StartRebuild();
    // Goes on with the rebuild until about `unitBudget` units have been built over. Between calls the tree is
    // whole, so queries, insertions and removals may come in between.
    void ContinueRebuild(int unitBudget);

private:
    struct Item {
        btVector3 centre;
        btDbvtNode* node;
    };
    // A subtree named by the turns that lead to it from the root (the first turn in the highest bit), so that
    // it is found again whatever changed in the tree since: a name whose way ends early names nothing.
    struct Part {
        std::uint64_t turns;
        int depth;
    };
    static constexpr int MostDepth = 63;
    btDbvtNode* Find(Part part) const;
    // Gathers the units of the part at `node` into `items`, and the inner nodes above them into `inner`.
    void Gather(btDbvtNode* node);
    // Builds the gathered part, which stood at `old`, anew; its units that are subtrees become parts to do.
    void RebuildGathered(btDbvtNode* old, Part part);
    btDbvtNode* Build(std::span<Item> items);
    btDbvtNode* NewNode();

    btDbvtBroadphase& broadphase;
    std::vector<Part> parts;        // still to be rebuilt, the next last
    std::vector<Item> items;        // scratch: a part's units
    std::vector<btDbvtNode*> inner; // scratch: a part's inner nodes, taken again by its new build
    std::vector<btDbvtNode*> walk;  // scratch
};

} // namespace engine::detail
