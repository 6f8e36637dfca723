// The play suite's swim across the river: over the north promenade's railing into the water, strokes at the
// surface under a view that stays above it, faster with Shift, and out up the slipway on the far bank.
#include "app/Plays.h"

#include "src/camera/UnderwaterEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

// The river's surface; a swimmer holds his origin 1.6 below it.
constexpr float Surface = -1.5f;
bool Swimming(const TracedFrame& f) { return f.position.y < Surface - 1.0f; }

float HorizontalDistance(const TracedFrame& a, const TracedFrame& b)
{
    return std::hypot(b.position.x - a.position.x, b.position.z - a.position.z);
}

TEST(CitySwimTest, TheHeroSwimsUnderAViewAboveTheWaterAndClimbsOutOnTheFarBank)
{
    const std::optional<Play> play = FindPlay("SwimAcrossTheRiver");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    const Game::GlobalComponent::UnderwaterEffect* underwater = Game::GlobalComponent::UnderwaterEffect::Instance();
    ASSERT_NE(underwater, nullptr);
    int swum = 0;
    while (!replay.Finished()) {
        const TracedFrame& f = replay.Play(1).back();
        if (!Swimming(f))
            continue;
        ++swum;
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        ASSERT_GT(f.cameraPosition.y, Surface + 0.3f) << "the camera went under the water";
        ASSERT_FALSE(underwater->EffectEnabled());
    }
    EXPECT_GT(swum, 15 * 60) << "the hero hardly swam";

    // Plain strokes after the dive, fast ones with Shift (the script's frames 278..638 and 638..1718).
    const std::vector<TracedFrame>& trace = replay.Trace();
    ASSERT_TRUE(Swimming(trace[400]) && Swimming(trace[600]) && Swimming(trace[900]) && Swimming(trace[1500]));
    const float plain = HorizontalDistance(trace[400], trace[600]) / (200 * CityReplay::Frame);
    const float fast = HorizontalDistance(trace[900], trace[1500]) / (600 * CityReplay::Frame);
    EXPECT_GT(fast, plain * 1.4f) << "plain " << plain << " m/s, fast " << fast << " m/s";

    // Out of the water on the south promenade, beyond the top of the slipway.
    const TracedFrame& last = trace.back();
    EXPECT_NEAR(last.position.y, 0.15f, 0.05f);
    EXPECT_LT(last.position.z, 175.0f);
    EXPECT_GT(last.position.z, 155.0f) << "walked on into the street";
}

} // namespace
} // namespace app
