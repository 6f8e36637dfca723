/*
 * Keeps a running count of broadphase pairs on each collision object, on top of Bullet's hashed
 * pair cache, so a sweep over one object's pairs can stop early. Adding and removing go through
 * the base class, and the counts follow only when the cache's size shows a real change. The two
 * sweeps read the count to know how many pairs are left to find.
 */
#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::detail {

namespace {
btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) { return *static_cast<btCollisionObject*>(proxy.m_clientObject); }

// Bullet starts user index 3 at -1, so it holds the count less one: two pairs added to a fresh
// object leave 1, which PairsOf reads as 2. Other code must not write this index.
void Count(const btBroadphaseProxy& proxy, int change)
{
    btCollisionObject& object = ObjectOf(proxy);
    object.setUserIndex3(object.getUserIndex3() + change);
}

bool Holds(const btBroadphasePair& pair, const btBroadphaseProxy* proxy)
{
    return pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy;
}
} // namespace

int PairCache::PairsOf(const btBroadphaseProxy& proxy) { return ObjectOf(proxy).getUserIndex3() + 1; }

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1)
{
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // The base may hand back an existing pair or refuse a filtered one, so the size, not the
    // returned pointer, tells whether one was added.
    if (getNumOverlappingPairs() != before) {
        Count(*proxy0, 1);
        Count(*proxy1, 1);
    }
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher)
{
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    // The user data can be null even for a removed pair, so the size is compared here too.
    if (getNumOverlappingPairs() != before) {
        Count(*proxy0, -1);
        Count(*proxy1, -1);
    }
    return userData;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    // As Bullet's sweep: a removed pair's place takes the last pair, which is looked at next.
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    // Each removal lowers the count PairsOf reads, ending the loop once the proxy's last pair is
    // gone.
    for (int i = 0; PairsOf(*proxy) > 0 && i < pairs.size();) {
        const btBroadphasePair& pair = pairs[i];
        if (Holds(pair, proxy))
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else
            ++i;
    }
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0, left = PairsOf(*proxy); left > 0 && i < pairs.size(); ++i)
        if (Holds(pairs[i], proxy)) {
            // Cleaning frees the pair's algorithm but leaves the pair in the cache, so the stored
            // count stays and a local one runs down.
            cleanOverlappingPair(pairs[i], dispatcher);
            --left;
        }
}

} // namespace engine::detail
