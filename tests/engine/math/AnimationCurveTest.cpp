/*
 * Pins how a keyframe curve turns a time into a value and how its key list behaves under edits. A
 * parameterised suite samples one straight line at several times, while the other tests build
 * small curves with results that can be worked out by hand. They cover smooth and stepped
 * segments, curves with too few keys to interpolate, and the sorted order that indexing relies on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct CurveSample {
    float time;
    float expected;
};

class AnimationCurveLinear : public ::testing::TestWithParam<CurveSample> {};

TEST_P(AnimationCurveLinear, FollowsTheLineAndHoldsTheEnds)
{
    // The slope is (10 - 2) / (3 - 1) = 4, so time 1.5 gives 2 + 0.5 * 4 = 4 and time 2.75 gives 2
    // + 1.75 * 4 = 9.
    const AnimationCurve curve = AnimationCurve::Linear(1, 2, 3, 10);
    EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f) << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationCurveLinear,
                         ::testing::Values(CurveSample{1, 2}, CurveSample{1.5f, 4}, CurveSample{2, 6},
                                           CurveSample{2.75f, 9}, CurveSample{3, 10},
                                           CurveSample{-5, 2},   // before the first key
                                           CurveSample{99, 10}   // after the last key
                                           ));

TEST(AnimationCurve, EaseInOutIsFlatAtBothEnds)
{
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    // A straight ramp would give 0.01 here; 0.0003 - 0.000002 shows that the curve leaves the key
    // with zero slope.
    EXPECT_NEAR(curve.Evaluate(0.01f), 0.000298f, 1e-6f);
}

TEST(AnimationCurve, HermiteUsesTheKeyTangents)
{
    // Tangent 4 leaving the first key and 0 arriving at the second over a span of 2.
    const AnimationCurve curve{Keyframe(0, 0, 0, 4), Keyframe(2, 2, 0, 0)};
    // s = 0.5: h00 0.5 * 0 + h10 0.125 * 2 * 4 + h01 0.5 * 2 + h11 (-0.125) * 2 * 0
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue)
{
    // One infinite tangent on the leaving side is enough to switch interpolation off for the whole
    // segment, so the jump to 5 happens exactly at the second key.
    const AnimationCurve curve{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)};
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, EmptySingleAndConstantCurves)
{
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(1, 7)}.Evaluate(-3), 7.0f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4.0f);
    // Both ends fall on time 2, and because two keys cannot share a time the curve ends up with
    // one.
    EXPECT_EQ(AnimationCurve::Linear(2, 3, 2, 9).Length(), 1);
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique)
{
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0)};
    EXPECT_EQ(curve[0].time, 0.0f);
    // AddKey returns the index where the key lands after sorting, or -1 when the time is taken, in
    // which case nothing is added.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.Length(), 4);
    curve.RemoveKey(0);
    EXPECT_EQ(curve[0].value, 10.0f);
    // Three keys are left after the removal, so index 3 is one past the end.
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(curve[-1], std::out_of_range);
}

}  // namespace
}  // namespace engine
