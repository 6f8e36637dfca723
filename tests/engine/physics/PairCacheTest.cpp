#include "engine/physics/internal/PairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

using engine::detail::PairCache;

namespace {
// Proxies of their own objects, in pairs listed in both caches alike.
struct Crowd {
    static constexpr int Size = 40;
    std::array<btCollisionObject, Size> objects;
    std::array<btBroadphaseProxy, Size> proxies;

    Crowd()
    {
        for (int i = 0; i < Size; ++i) {
            proxies[i].m_clientObject = &objects[i];
            proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
            proxies[i].m_uniqueId = i + 1;
        }
    }
};

std::vector<std::pair<int, int>> Listed(const btOverlappingPairCache& cache)
{
    std::vector<std::pair<int, int>> pairs;
    const btBroadphasePairArray& array = const_cast<btOverlappingPairCache&>(cache).getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i)
        pairs.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
    return pairs;
}

int Holding(const btOverlappingPairCache& cache, const btBroadphaseProxy& proxy)
{
    int count = 0;
    for (const auto& [a, b] : Listed(cache))
        count += a == proxy.m_uniqueId || b == proxy.m_uniqueId;
    return count;
}
} // namespace

// A proxy leaving takes exactly the pairs Bullet's whole sweep would, and leaves the rest in Bullet's order (what
// the next step dispatches, and so the order of the contacts it reports); each proxy's count follows every pair
// made and ended, so a proxy in no pair looks at nothing.
TEST(PairCacheTest, ProxiesLeaveAsWithBulletsOwnSweep)
{
    Crowd crowd;
    btHashedOverlappingPairCache bullets;
    PairCache counted;
    std::mt19937 random(47);
    std::uniform_int_distribution<int> any(0, Crowd::Size - 1);
    const auto both = [&](auto&& change) {
        change(static_cast<btOverlappingPairCache&>(bullets));
        change(static_cast<btOverlappingPairCache&>(counted));
    };
    // Pairs made, some made twice, some ended between the others; proxy 0 stays in none.
    for (int n = 0; n < 300; ++n) {
        const int a = 1 + any(random) % (Crowd::Size - 1), b = 1 + any(random) % (Crowd::Size - 1);
        if (a == b)
            continue;
        both([&](btOverlappingPairCache& cache) { cache.addOverlappingPair(&crowd.proxies[a], &crowd.proxies[b]); });
        if (n % 7 == 0)
            both([&](btOverlappingPairCache& cache) {
                cache.removeOverlappingPair(&crowd.proxies[b], &crowd.proxies[a], nullptr);
            });
    }
    ASSERT_EQ(Listed(counted), Listed(bullets));
    ASSERT_GT(Listed(counted).size(), 100u);
    for (const btBroadphaseProxy& proxy : crowd.proxies)
        EXPECT_EQ(PairCache::PairsOf(proxy), Holding(bullets, proxy)) << proxy.m_uniqueId;

    // Leaving in a scattered order, the one in no pair too, until none is left.
    for (int i : {0, 17, 3, 39, 1, 25, 8, 30, 12, 21, 2, 38, 5, 33, 14, 27, 9, 36, 19, 6, 29, 11, 24, 34, 15, 4, 37,
                  22, 10, 31, 16, 26, 7, 35, 20, 13, 28, 18, 23, 32}) {
        both([&](btOverlappingPairCache& cache) { cache.cleanProxyFromPairs(&crowd.proxies[i], nullptr); });
        both([&](btOverlappingPairCache& cache) { cache.removeOverlappingPairsContainingProxy(&crowd.proxies[i], nullptr); });
        ASSERT_EQ(Listed(counted), Listed(bullets)) << "after " << i + 1 << " left";
        EXPECT_EQ(PairCache::PairsOf(crowd.proxies[i]), 0);
    }
    EXPECT_EQ(counted.getNumOverlappingPairs(), 0);
}
