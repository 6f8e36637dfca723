#pragma once

#include <cstdint>
#include <functional>

namespace Game::Character::Utils {

// Measures elapsed time in ticks of a clock (nanoseconds of the steady clock unless one is given).
class Stopwatch {
public:
    using Clock = std::function<std::int64_t()>;
    static constexpr std::int64_t TicksPerMicrosecond = 1000;

    explicit Stopwatch(Clock clock = SteadyClock());

    // From zero, running.
    void Restart();
    void Stop();
    bool IsRunning() const { return running; }
    std::int64_t ElapsedTicks() const;
    std::int64_t ElapsedMilliseconds() const { return ElapsedTicks() / (TicksPerMicrosecond * 1000); }

    static Clock SteadyClock();

private:
    Clock clock;
    std::int64_t start = 0;
    std::int64_t stopped = 0; // ticks measured when stopped
    bool running = false;
};

} // namespace Game::Character::Utils
