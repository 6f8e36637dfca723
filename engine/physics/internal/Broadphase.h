#pragma once

// Internal to the physics module: Bullet's tree broadphase with the trigger volumes of own objects, and the
// objects on the layers kept apart, in trees of their own.

#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine::detail {

struct ObjectInfo;

// An NPC's sight is a box tens of metres wide that moves every step: among the bodies it made every node of the
// moving tree wide, so a short ray walked most of that tree, and each step it looked for pairs again as soon as
// it had moved by a few centimetres. Here trigger volumes live in trees of their own, one per layer: a query
// walks only those of the layers it asks for, and only when it may report triggers; a proxy looking for its
// pairs skips the trees of layers it never pairs with (the collision matrix, its excluded layers). Trigger
// leaves are padded in proportion to their size, so a wide one looks for new pairs only after moving by a
// fraction of it. The pairs found are the same: a pair is listed while the padded leaves overlap, and the
// narrow phase decides what touches.
// Objects holding anything on the layers kept apart (the characters) live in one more tree of their own, so a
// query asking for those layers alone (a gun's look along its line of fire for characters) walks a tree of a
// few hundred leaves instead of the city's: a 150 m line through the town met thousands of its nodes.
// Its pair cache, a base made before the broadphase that is handed it and gone after.
struct OwnPairCache {
    PairCache pairCache;
};

class Broadphase final : private OwnPairCache, public btDbvtBroadphase {
public:
    // While one lives, the broadphase's queries walk the trees that may hold what the mask asks for: Bullet's two
    // unless it asks for layers kept apart alone, the tree kept apart if an object there holds a layer it asks for
    // (an object holding anything on a layer kept apart is there), and the trigger trees of its layers if it may
    // report triggers.
    class Reach {
    public:
        Reach(Broadphase& broadphase, bool triggers, int layerMask);
        ~Reach();
        Reach(const Reach&) = delete;
        Reach& operator=(const Reach&) = delete;

    private:
        Broadphase& broadphase;
        std::uint32_t layers;
        std::uint64_t trees;
    };

    // The collision matrix: per layer, the layers it never pairs with.
    explicit Broadphase(const std::array<std::uint32_t, 32>& ignore) : btDbvtBroadphase(&pairCache), ignore(ignore) {}
    ~Broadphase() override;
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // The layers whose objects are kept apart; set while the broadphase holds no proxy.
    void KeepApart(std::uint32_t layers);
    // Whether an object (its user pointer's record) goes into the tree kept apart.
    bool KeepsApart(const ObjectInfo& info) const;

private:
    // Trees of our own: a trigger tree per layer, then the tree kept apart.
    static constexpr std::size_t ApartTree = 32;
    static constexpr std::size_t OwnTrees = ApartTree + 1;
    struct OwnProxy;
    // Made in the storage of a proxy of ours that left: its leaf, and the next parked one of its tree.
    struct Parked {
        Parked* next;
        btDbvtNode* leaf;
    };
    // Lists the pairs of the proxy's leaf with the trees of our own it may pair with, and with Bullet's two trees
    // too when `all`.
    void FindPairs(const btDbvtProxy& proxy, bool all);
    // The trees of our own a query walks (a bit each, by index).
    std::uint64_t ReachedTrees() const { return occupied & reachedTrees; }
    // Whether a query walks Bullet's two trees.
    bool ReachesBullet() const { return (reachedLayers & ~apartLayers) != 0; }

    const std::array<std::uint32_t, 32>& ignore;
    std::array<btDbvt, OwnTrees> trees;
    std::uint64_t occupied = 0;         // trees with live leaves
    std::uint64_t reachedTrees = ~0ull; // of the queries while a Reach lives
    std::uint32_t reachedLayers = ~0u;
    std::uint32_t apartLayers = 0;
    std::uint32_t heldApart = 0;        // layers held by the objects in the tree kept apart
    std::array<int, 32> holdingApart{}; // objects in the tree kept apart holding each layer
    std::array<int, OwnTrees> live{};   // live proxies by tree
    // Triggers come and go (a traffic light's stop boxes at every red), and so do characters: one that leaves
    // keeps its leaf in its tree with bounds that meet nothing, and the next of that tree takes the storage and the
    // leaf, moved into place, so neither a proxy nor a tree node is made again. Chained through their own storage,
    // the parked ones need no list that grows.
    std::array<Parked*, OwnTrees> parked{};
};

} // namespace engine::detail
