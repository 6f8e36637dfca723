/*
 * Measures time as the difference between two readings of a replaceable clock function, taken at
 * Restart and at Stop, or at the query while still running.
 */
#include "src/camera/Stopwatch.h"

#include <chrono>

namespace Game::Character::Utils {

Stopwatch::Stopwatch(Clock clock) : clock(std::move(clock)) {}

Stopwatch::Clock Stopwatch::SteadyClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

void Stopwatch::Restart()
{
    start = clock();
    stopped = 0;
    running = true;
}

void Stopwatch::Stop()
{
    // A repeated Stop must not stretch the measurement already taken.
    if (!running)
        return;
    stopped = clock() - start;
    running = false;
}

std::int64_t Stopwatch::ElapsedTicks() const { return running ? clock() - start : stopped; }

} // namespace Game::Character::Utils
