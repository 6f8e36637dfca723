/*
 * Feeds short sample sequences to the two smoothing filters and compares their weighted means with
 * values worked out by hand. Both keep a history with the newest sample first, and they differ in
 * what a reset does to the value they report.
 */
#include "src/input/InputFilter.h"
#include "src/input/PositionFilter.h"

#include <gtest/gtest.h>

using namespace Game::Character::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(InputFilterTest, MeanCoversAllButTheOldestStoredSample)
{
    // A coefficient of 1 gives equal weights, so the result is a plain mean: (2 + ... + 10) / 9 =
    // 54 / 9 = 6.
    InputFilter filter(10, 1.0f);
    for (int x = 1; x <= 10; ++x)
        filter.AddSample({static_cast<float>(x), 0.0f});
    EXPECT_FLOAT_EQ(filter.GetValue().x, 6.0f); // mean of 2 ... 10
    EXPECT_FLOAT_EQ(filter.GetSamples()[0].x, 10.0f);
    EXPECT_FLOAT_EQ(filter.GetSamples()[9].x, 1.0f); // still stored
}

TEST(InputFilterTest, WeightsFallByTheCoefficient)
{
    InputFilter filter(3, 0.5f);
    filter.AddSample({4.0f, 0.0f});
    filter.AddSample({1.0f, 2.0f});
    // newest (1, 2) weight 1, (4, 0) weight 0.5
    EXPECT_FLOAT_EQ(filter.GetValue().x, (1.0f + 2.0f) / 1.5f);
    EXPECT_FLOAT_EQ(filter.GetValue().y, 2.0f / 1.5f);
}

TEST(InputFilterTest, ResetFillsTheHistoryButOnlyThePositionFilterTakesItAtOnce)
{
    InputFilter input(10, 0.6f);
    input.AddSample({3.0f, 3.0f});
    const Vector2 before = input.GetValue();
    input.Reset({-1.0f, 2.0f});
    // Reset rewrites the stored samples but not the reported value, which is recomputed when the
    // next sample arrives.
    EXPECT_EQ(input.GetValue(), before);
    input.AddSample({-1.0f, 2.0f});
    EXPECT_EQ(input.GetValue(), Vector2(-1.0f, 2.0f));

    PositionFilter position(10, 0.5f);
    position.AddSample({9.0f, 9.0f, 9.0f});
    position.Reset({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(position.GetValue(), Vector3(1.0f, 2.0f, 3.0f));
    for (const Vector3& sample : position.GetSamples())
        EXPECT_EQ(sample, Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
