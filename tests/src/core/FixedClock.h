#pragma once

#include "src/core/DateTime.h"

#include <cstdint>
#include <memory>

// Holds the game's wall clock at a time the test sets, for one test.
class FixedClock {
public:
    explicit FixedClock(const Game::DateTime& at) : now(std::make_shared<std::int64_t>(0))
    {
        Set(at);
        Game::DateTime::SetClockSource([now = now] { return *now; });
    }
    ~FixedClock() { Game::DateTime::SetClockSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(const Game::DateTime& at) { *now = at.ToUniversalTime().Ticks(); }
    void Advance(double seconds) { *now += static_cast<std::int64_t>(seconds * Game::DateTime::TicksPerSecond); }

private:
    std::shared_ptr<std::int64_t> now;
};
