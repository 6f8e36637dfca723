#pragma once

#include <chrono>

namespace engine {

// Keeps a window's frames from coming faster than the display shows them, where the driver does not wait
// for the display's refresh on its own. The time is passed in, so tests step it by hand.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second of the display; 0 or less when unknown, taken as 60.
    explicit FramePacer(int refreshRate);

    // Called when a frame has been shown at `now`: how long to wait before the next one starts. A frame
    // that ran late starts the count afresh, so slow frames are not followed by a burst of fast ones.
    Clock::duration WaitAfterFrame(Clock::time_point now);

    Clock::duration Period() const { return period; }

private:
    Clock::duration period;
    Clock::time_point nextStart{};
    bool started = false;
};

} // namespace engine
