#pragma once

// Internal to the physics module: Bullet's hashed pair cache, with the pairs of each proxy counted.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine::detail {

// Bullet finds the pairs of a proxy that leaves (and of one whose contacts start afresh) by sweeping the whole
// cache, twice for each object leaving the world: with a fight's thousands of pairs that is thousands of looks
// for every hit box of a pedestrian taken back to its pool. Here each proxy's pairs are counted, so the same
// sweep, in the same order, stops at its last pair, and is skipped for a proxy in none: the pairs removed and
// cleaned, and the order left behind, are Bullet's own.
//
// The count lives on the proxy's collision object, in Bullet's third user index, which nothing else here uses:
// it holds the count less one, so a fresh object (-1) is in no pair.
class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The pairs the proxy is in.
    static int PairsOf(const btBroadphaseProxy& proxy);
};

} // namespace engine::detail
