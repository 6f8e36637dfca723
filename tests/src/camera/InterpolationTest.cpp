/*
 * Pins the weight curves of four scalar blends, and the vector forms of two of them, against
 * results worked out by hand. Scalar results are compared exactly, while vector components are
 * allowed a few rounding steps.
 */
#include "src/camera/Interpolation.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using Game::Character::Utils::Interpolation;

TEST(InterpolationTest, LerpS2WeighsByTPlusTSquaredMinusTCubed)
{
    struct Case {
        float t;
        float weight;
    };
    // Exact in binary, so the results compare exactly; t outside [0, 1] is not clamped.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.296875f}, {0.5f, 0.625f}, {1.0f, 1.0f}, {2.0f, -2.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Interpolation::LerpS2(0.0f, 8.0f, c.t), 8.0f * c.weight) << c.t;
        EXPECT_EQ(Interpolation::LerpS2(60.0f, 40.0f, c.t), 60.0f - 20.0f * c.weight) << c.t;
    }
}

TEST(InterpolationTest, LerpS2EndsExactlyOnTheTarget)
{
    // Neither 0.1 nor 0.3 is exact in binary, so a blend that rounds on the way could miss the
    // target by one step; exact equality rules that out.
    EXPECT_EQ(Interpolation::LerpS2(0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(Interpolation::LerpS2(-80.0f, -50.0f, 1.0f), -50.0f);
}

TEST(InterpolationTest, LerpS2VectorsUseOneWeightForEveryComponent)
{
    // At t = 0.5 the weight is 0.5 + 0.25 - 0.125 = 0.625, so z moves from -8 by 16 × 0.625 = 10
    // and lands on 2.
    const Vector3 blended = Interpolation::LerpS2(Vector3(0, 8, -8), Vector3(8, 0, 8), 0.5f);
    EXPECT_FLOAT_EQ(blended.x, 5.0f);
    EXPECT_FLOAT_EQ(blended.y, 3.0f);
    EXPECT_FLOAT_EQ(blended.z, 2.0f);
    const Vector2 flat = Interpolation::LerpS2(Vector2(0, 16), Vector2(8, 0), 0.5f);
    EXPECT_FLOAT_EQ(flat.x, 5.0f);
    EXPECT_FLOAT_EQ(flat.y, 6.0f);
}

TEST(InterpolationTest, EachCurveWeighsByItsPolynomial)
{
    struct Case {
        float t;
        float lerp;
        float lerpS;
        float lerpS3;
    };
    // Blends from 0 to 8, so the result is 8 × weight; all values exact in binary.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f},
        {0.25f, 0.25f, 0.15625f, 0.703125f},
        {0.5f, 0.5f, 0.5f, 0.375f},
        {1.0f, 1.0f, 1.0f, 0.0f},
        {2.0f, 2.0f, -4.0f, 3.0f},
    };
    // The LerpS column fits 3t² - 2t³, and the LerpS3 column fits 1 - (t + t² - t³), which is
    // LerpS2 with its ends swapped. At t = 2 they give 12 - 16 = -4 and 1 + 2 = 3.
    for (const Case& c : cases) {
        EXPECT_EQ(Interpolation::Lerp(0.0f, 8.0f, c.t), 8.0f * c.lerp) << c.t;
        EXPECT_EQ(Interpolation::LerpS(0.0f, 8.0f, c.t), 8.0f * c.lerpS) << c.t;
        EXPECT_EQ(Interpolation::LerpS3(0.0f, 8.0f, c.t), 8.0f * c.lerpS3) << c.t;
    }
}

TEST(InterpolationTest, LerpS3RunsFromBToA)
{
    EXPECT_EQ(Interpolation::LerpS3(2.0f, 7.0f, 0.0f), 7.0f);
    EXPECT_EQ(Interpolation::LerpS3(2.0f, 7.0f, 1.0f), 2.0f);
}

TEST(InterpolationTest, LerpSVectorsUseOneWeightForEveryComponent)
{
    // The weight at t = 0.25 is 0.15625, so z becomes -8 + 16 × 0.15625 = -5.5.
    const Vector3 blended = Interpolation::LerpS(Vector3(0, 8, -8), Vector3(8, 0, 8), 0.25f);
    EXPECT_FLOAT_EQ(blended.x, 1.25f);
    EXPECT_FLOAT_EQ(blended.y, 6.75f);
    EXPECT_FLOAT_EQ(blended.z, -5.5f);
    const Vector2 flat = Interpolation::LerpS(Vector2(0, 16), Vector2(8, 0), 0.25f);
    EXPECT_FLOAT_EQ(flat.x, 1.25f);
    EXPECT_FLOAT_EQ(flat.y, 13.5f);
}
