#pragma once

// Internal to the physics module: Bullet's tree broadphase with the trigger volumes of own objects kept in a
// tree of their own.

#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine::detail {

// An NPC's sight is a box tens of metres wide that moves every step: among the bodies it made every node of the
// moving tree wide, so a short ray walked most of that tree, and each step it looked for pairs again as soon as
// it had moved by a few centimetres. Here trigger volumes live in trees of their own, one per layer: a query
// walks only those of the layers it asks for, and only when it may report triggers; a proxy looking for its
// pairs skips the trees of layers it never pairs with (the collision matrix, its excluded layers). Trigger
// leaves are padded in proportion to their size, so a wide one looks for new pairs only after moving by a
// fraction of it. The pairs found are the same: a pair is listed while the padded leaves overlap, and the
// narrow phase decides what touches.
// Its pair cache, a base made before the broadphase that is handed it and gone after.
struct OwnPairCache {
    PairCache pairCache;
};

class Broadphase final : private OwnPairCache, public btDbvtBroadphase {
public:
    // While one lives, the broadphase's queries walk the trigger trees of the layers in the mask, or none.
    class Reach {
    public:
        Reach(Broadphase& broadphase, bool triggers, int layerMask);
        ~Reach();
        Reach(const Reach&) = delete;
        Reach& operator=(const Reach&) = delete;

    private:
        Broadphase& broadphase;
        std::uint32_t layers;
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

private:
    struct TriggerProxy;
    // Made in the storage of a trigger proxy that left: its leaf, and the next parked one of its layer.
    struct Parked {
        Parked* next;
        btDbvtNode* leaf;
    };
    // Lists the pairs of the proxy's leaf with the trigger trees it may pair with, and with Bullet's two trees
    // too when `all`.
    void FindPairs(const btDbvtProxy& proxy, bool all);
    // The layers of the trigger trees a query walks.
    std::uint32_t ReachedTriggers() const { return occupied & reached; }

    const std::array<std::uint32_t, 32>& ignore;
    std::array<btDbvt, 32> triggers;  // by layer
    std::uint32_t occupied = 0;       // layers whose trigger tree has live leaves
    std::uint32_t reached = ~0u;      // of the queries while a Reach lives
    std::array<int, 32> live{};       // live trigger proxies by layer
    // Triggers come and go (a traffic light's stop boxes at every red): one that leaves keeps its leaf in its
    // layer's tree with bounds that meet nothing, and the next of that layer takes the storage and the leaf, moved
    // into place, so neither a proxy nor a tree node is made again. Chained through their own storage, the
    // parked ones need no list that grows.
    std::array<Parked*, 32> parked{};
};

} // namespace engine::detail
