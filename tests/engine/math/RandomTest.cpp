/*
 * Checks seeded random sources, both separate objects and the shared static one, by replaying
 * seeds and by drawing many samples. Replays must match exactly, while the range and shape tests
 * look at bounds and coverage. The seeds are fixed, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

namespace engine {
namespace {

std::vector<float> Draw(RandomSource& source, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(source.value());
    }
    return values;
}

TEST(RandomSource, SameSeedSameSequence)
{
    RandomSource a(1234);
    RandomSource b(1234);
    RandomSource c(1235);
    const std::vector<float> first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(c, 50));
    // By now a has moved on by 50 draws, so seeding it again has to rewind it to the start of the
    // stream.
    a.InitState(1234);
    EXPECT_EQ(first, Draw(a, 50));
}

TEST(Random, DefaultInstanceIsReseedable)
{
    Random::InitState(77);
    const float x = Random::Range(-5.0f, 5.0f);
    const int n = Random::Range(0, 1000);
    const Vector3 direction = Random::onUnitSphere();
    Random::InitState(77);
    // The calls repeat in the order used above, because draws advance one shared state and
    // swapping them would compare different parts of the stream.
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), x);
    EXPECT_EQ(Random::Range(0, 1000), n);
    EXPECT_EQ(Random::onUnitSphere(), direction);

    RandomSource own(77);  // a component's own source gives the same stream for the same seed
    EXPECT_EQ(own.Range(-5.0f, 5.0f), x);
}

TEST(RandomSource, FloatRangeStaysWithinBothEnds)
{
    RandomSource source(9);
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = source.Range(-2.0f, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float unit = source.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 3.0f);
    // The outer 0.01 is 1/500 of the width 5, so an even spread puts about 40 of the 20000 draws
    // there.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(source.Range(4.5f, 4.5f), 4.5f);
}

TEST(RandomSource, IntRangeExcludesTheMaximum)
{
    RandomSource source(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(source.Range(-2, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(source.Range(7, 7), 7);

    std::set<int> reversed;
    for (int i = 0; i < 500; ++i) {
        reversed.insert(source.Range(3, 0));
    }
    // With the ends reversed the first argument is still included and the second still left out: 3
    // turns up, 0 does not.
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
}

TEST(RandomSource, GeometricSamplesStayInShape)
{
    RandomSource source(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(source.insideUnitCircle().Magnitude(), 1.0f + 1e-6f);
        ASSERT_LE(source.insideUnitSphere().Magnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(source.onUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = source.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
