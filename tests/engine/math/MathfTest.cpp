/*
 * Covers the scalar helpers: rounding, angle arithmetic, wrapping, interpolation, powers of two,
 * damping and noise. Rounding, angle differences and damping run from tables of cases, the rest as
 * direct checks. The angle functions build on one idea, the shortest signed difference, which then
 * decides the direction of the angle versions of lerp, move and damp. SmoothDamp is the one with
 * state: its velocity argument is read and written back on each call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, EpsilonIsTheSmallestPositiveFloat)
{
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon, 1.401298464e-45f);
    // Half of the smallest denormal lies midway between it and zero, and rounding to even picks
    // zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    // The standard library's epsilon is the gap between 1 and the next float, about 1.19e-7, so
    // the two must not be swapped.
    EXPECT_NE(Mathf::Epsilon, std::numeric_limits<float>::epsilon());
}

TEST(Mathf, SignOfZeroIsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0.0f, so both zeros count as non-negative.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

struct RoundCase {
    float input;
    float expected;
};

class MathfRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRound, HalvesGoToTheEvenNeighbour)
{
    const RoundCase c = GetParam();
    // For -0.5 the result may be -0.0f, which still equals the expected 0.0f.
    EXPECT_EQ(Mathf::Round(c.input), c.expected) << c.input;
    EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.expected)) << c.input;
}

// std::round would send 2.5 to 3 and -2.5 to -3; these cases need 2 and -2, while 1.5 and 3.5 go
// up to 2 and 4.
INSTANTIATE_TEST_SUITE_P(Cases, MathfRound,
                         ::testing::Values(RoundCase{0.5f, 0.0f}, RoundCase{1.5f, 2.0f}, RoundCase{2.5f, 2.0f},
                                           RoundCase{3.5f, 4.0f}, RoundCase{-0.5f, 0.0f}, RoundCase{-1.5f, -2.0f},
                                           RoundCase{-2.5f, -2.0f}, RoundCase{0.49f, 0.0f}, RoundCase{0.51f, 1.0f},
                                           RoundCase{-3.7f, -4.0f}, RoundCase{7.0f, 7.0f}));

TEST(Mathf, FloorAndCeilToInt)
{
    // A plain cast to int truncates towards zero and would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
}

struct AngleCase {
    float a;
    float b;
    float expected;
};

class MathfDeltaAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MathfDeltaAngle, IsTheShortestSignedDifference)
{
    const AngleCase c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

// The result lies above -180 and goes up to and including 180. From 350 to 10 the raw difference
// is -340, and adding a full turn makes it 20; from 0 to 190 it becomes -170, while exactly half a
// turn stays +180.
INSTANTIATE_TEST_SUITE_P(Cases, MathfDeltaAngle,
                         ::testing::Values(AngleCase{10, 30, 20}, AngleCase{350, 10, 20}, AngleCase{10, 350, -20},
                                           AngleCase{0, 180, 180}, AngleCase{0, 190, -170}, AngleCase{720, 10, 10},
                                           AngleCase{-90, 90, 180}, AngleCase{45, 45, 0}));

TEST(Mathf, LerpAngleTakesTheShortWayAndClamps)
{
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, -1.0f), 0.0f, 1e-4f);
}

TEST(Mathf, MoveTowardsAngleStopsAtTheTarget)
{
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 50 exceeds the 20 degrees left, so the target is returned as given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(Mathf::MoveTowards(0.0f, -1.0f, 5.0f), -1.0f, 1e-6f);
}

TEST(Mathf, RepeatWrapsIntoZeroToLength)
{
    EXPECT_NEAR(Mathf::Repeat(370.0f, 360.0f), 10.0f, 1e-4f);
    // The remainder takes the sign of the length, not of the input: -10 + 360 = 350, where
    // std::fmod would return -10.
    EXPECT_NEAR(Mathf::Repeat(-10.0f, 360.0f), 350.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(3.5f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::Repeat(0.0f, 2.0f), 0.0f, 1e-6f);
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength)
{
    EXPECT_NEAR(Mathf::PingPong(0.5f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(1.5f, 1.0f), 0.5f, 1e-6f);
    // The pattern repeats every 2 * length: 2.25 wraps to 0.25, on the rising half. For 3 with
    // length 2 the position is 3 of 4, on the falling half, giving 4 - 3 = 1.
    EXPECT_NEAR(Mathf::PingPong(2.25f, 1.0f), 0.25f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(-0.5f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-6f);
}

TEST(Mathf, InterpolationHelpers)
{
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave no range to divide by, and the answer is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The weight at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625, scaled by the range of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f, 1e-5f);
}

TEST(Mathf, Approximately)
{
    // 1 + 1e-7 is stored as the very next float after 1, so the tolerance has to span at least
    // that gap.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Near zero the tolerance shrinks to almost nothing, so a tiny value does not pass as zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, PowersOfTwo)
{
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // Zero passes the usual n & (n - 1) test, so it has to be ruled out separately.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
    EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    // 3 is equally far from 2 and 4, and the tie goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(3), 4);
}

// Hand-computed: smoothTime 1 and dt 0.1 give omega 2, x 0.2, decay 1 / 1.22108 = 0.8189472.
struct SmoothDampCase {
    const char* name;
    float current;
    float target;
    // The velocity passed in; expectedVelocity is what SmoothDamp leaves behind for the next step.
    float velocity;
    float smoothTime;
    float deltaTime;
    float maxSpeed;
    float expectedOutput;
    float expectedVelocity;
};

class MathfSmoothDamp : public ::testing::TestWithParam<SmoothDampCase> {};

TEST_P(MathfSmoothDamp, MatchesTheCriticallyDampedStep)
{
    const SmoothDampCase c = GetParam();
    // SmoothDamp writes through this argument, so it needs a local copy that is not const.
    float velocity = c.velocity;
    const float output = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
    EXPECT_NEAR(output, c.expectedOutput, 1e-4f) << c.name;
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathfSmoothDamp,
    ::testing::Values(
        SmoothDampCase{"from rest", 0, 10, 0, 1, 0.1f, Mathf::Infinity, 0.1726341f, 3.2757886f},
        SmoothDampCase{"moving", 0, 10, 3, 1, 0.1f, Mathf::Infinity, 0.4183182f, 5.2412618f},
        // maxSpeed 2 * smoothTime 1: the target is pulled in to 2 before the step.
        SmoothDampCase{"max speed clamp", 0, 10, 0, 1, 0.1f, 2, 0.0345268f, 0.6551577f},
        SmoothDampCase{"downwards", 10, 0, -1, 0.5f, 0.02f, Mathf::Infinity, 9.9520647f, -3.8035720f},
        // The raw step lands at 10.069; the guard puts it on the target and stops.
        SmoothDampCase{"overshoot guard", 9.99f, 10, 5, 0.1f, 0.1f, Mathf::Infinity, 10.0f, 0.0f},
        // A zero smooth time is raised to 0.0001 instead of dividing by zero.
        SmoothDampCase{"minimum smooth time", 0, 1, 0, 0, 0.1f, Mathf::Infinity, 0.9999989f, 0.0212549f}));

TEST(Mathf, SmoothDampAngleGoesTheShortWay)
{
    float velocity = 0.0f;
    const float output = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, 0.1f);
    // Same step as 0 -> 20 from rest, offset by 350.
    EXPECT_NEAR(output, 350.0f + 20.0f * (1.0f - 0.8189472f * 1.2f), 1e-3f);
    // Moving up through 360 needs a positive velocity; heading down from 350 to 10 would make it
    // negative.
    EXPECT_GT(velocity, 0.0f);
}

TEST(Mathf, PerlinNoiseIsSmoothRepeatableAndInRange)
{
    // The two start at the opposite ends of the range, so the samples can only pull them apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    // The uneven steps sweep x from -50 to about 224 and y from 3.3 to about 145, so negative
    // input and many positions inside a cell are sampled.
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i) * 0.137f - 50.0f;
        const float y = static_cast<float>(i) * 0.071f + 3.3f;
        const float n = Mathf::PerlinNoise(x, y);
        lowest = std::fmin(lowest, n);
        highest = std::fmax(highest, n);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_NEAR(n, Mathf::PerlinNoise(x + 0.001f, y), 0.01f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.3f);  // it actually varies
    EXPECT_GT(highest, 0.7f);
    // Gradient noise is zero at whole-number coordinates, which becomes 0.5 once shifted into
    // 0..1.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 7.0f), 0.5f);
}

}  // namespace
}  // namespace engine
