#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames that each take `work` of the period: the pacer fills the rest of each frame, and never waits
// after a frame that ran over.
TEST(FramePacerTest, FillsEachFrameUpToTheRefreshPeriod)
{
    struct Case {
        const char* name;
        int refreshRate;
        Clock::duration period;
        std::vector<Clock::duration> work; // per frame
        std::vector<Clock::duration> waits;
    };
    const std::vector<Case> cases = {
        {"fast frames at 60 Hz", 60, 16'666'666ns, {1ms, 1ms, 1ms}, {0ns, 15'666'666ns, 15'666'666ns}},
        {"an unknown rate counts as 60 Hz", 0, 16'666'666ns, {1ms, 1ms}, {0ns, 15'666'666ns}},
        {"144 Hz", 144, 6'944'444ns, {1ms, 2ms}, {0ns, 4'944'444ns}},
        // A slow frame restarts the count: no burst of short frames to catch up.
        {"a slow frame in between", 50, 20ms, {1ms, 45ms, 1ms, 1ms}, {0ns, 0ns, 19ms, 19ms}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(c.refreshRate);
        EXPECT_EQ(pacer.Period(), c.period);
        Clock::time_point now{};
        for (std::size_t i = 0; i < c.work.size(); ++i) {
            now += c.work[i];
            const Clock::duration wait = pacer.WaitAfterFrame(now);
            EXPECT_EQ(wait, c.waits[i]) << "frame " << i;
            now += wait;
        }
    }
}

} // namespace
} // namespace engine
