/*
 * Plans frame starts one period apart and restarts the plan from now when a frame is late.
 */
#include "engine/platform/FramePacer.h"

namespace engine {

namespace {
constexpr int UnknownRefreshRate = 60;
}

FramePacer::FramePacer(int refreshRate)
    : period(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshRate > 0 ? refreshRate : UnknownRefreshRate))))
{
}

FramePacer::Clock::duration FramePacer::WaitAfterFrame(Clock::time_point now)
{
    if (!started || now >= nextStart) {
        started = true;
        nextStart = now + period;
        return Clock::duration::zero();
    }
    // With a 16 ms period and a start due at 16, a frame shown at 5 waits 11, and the next start
    // is due at 32.
    const Clock::duration wait = nextStart - now;
    nextStart += period;
    return wait;
}

} // namespace engine
