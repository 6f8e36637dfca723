#pragma once

// Internal to the physics module: Bullet's tree broadphase with the trigger volumes of own objects kept in a
// tree of their own.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>

namespace engine::detail {

// An NPC's sight is a box tens of metres wide that moves every step: among the bodies it made every node of the
// moving tree wide, so a short ray walked most of that tree, and each step it looked for pairs again as soon as
// it had moved by a few centimetres. Here trigger volumes live in a tree of their own, which a query that
// cannot report them does not walk, and their leaves are padded in proportion to their size, so a wide one
// looks for new pairs only after moving by a fraction of it. The pairs found are the same: a pair is listed
// while the padded leaves overlap, and the narrow phase decides what touches.
class Broadphase final : public btDbvtBroadphase {
public:
    // While one lives, the broadphase's queries skip the trigger tree when the query could report none of it.
    class Reach {
    public:
        Reach(Broadphase& broadphase, bool triggers, int layerMask);
        ~Reach();
        Reach(const Reach&) = delete;
        Reach& operator=(const Reach&) = delete;

    private:
        Broadphase& broadphase;
        bool triggers;
        int layers;
    };

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // Leaves in the trigger tree.
    int TriggerCount() const { return triggers.m_leaves; }

private:
    struct TriggerProxy;
    // Lists the pairs of `leaf` with the leaves of every tree.
    void FindPairs(const btDbvtNode* leaf);
    bool WalkTriggers() const;

    btDbvt triggers;
    std::array<int, 32> triggerLayers{}; // leaves of the trigger tree by layer
    int reachedLayers = ~0;              // of the queries while a Reach lives
    bool reachTriggers = true;
};

} // namespace engine::detail
