/*
 * Times named segments with one stopwatch per key, kept in a map that all calls share. Start
 * creates or restarts a watch, Stop halts it, and GetResults lists the readings.
 */
#include "src/camera/Profiler.h"

#include "engine/core/Log.h"

namespace Game::Character::Utils {

namespace {
// Returned by reference so that SetClock can replace it.
Stopwatch::Clock& CurrentClock()
{
    static Stopwatch::Clock clock = Stopwatch::SteadyClock();
    return clock;
}
} // namespace

std::map<std::string, Stopwatch>& Profiler::TimeSegments()
{
    // Built on first use, so it exists however early a segment is started.
    static std::map<std::string, Stopwatch> timeSegments;
    return timeSegments;
}

void Profiler::Start(const std::string& key)
{
    auto& segments = TimeSegments();
    auto it = segments.find(key);
    if (it == segments.end())
        it = segments.emplace(key, Stopwatch(CurrentClock())).first;
    it->second.Restart();
}

void Profiler::Stop(const std::string& key)
{
    auto& segments = TimeSegments();
    auto it = segments.find(key);
    if (it == segments.end()) {
        engine::Log::Error("Profiler: \"{}\" was never started", key);
        return;
    }
    it->second.Stop();
}

std::vector<std::string> Profiler::GetResults()
{
    std::vector<std::string> lines;
    // The map is ordered, so the lines come out sorted by key.
    for (const auto& [key, watch] : TimeSegments())
        lines.push_back(fmt::format("{} {} [ms] | {} [us]", key, watch.ElapsedMilliseconds(),
                                    watch.ElapsedTicks() / Stopwatch::TicksPerMicrosecond));
    return lines;
}

void Profiler::SetClock(Stopwatch::Clock clock)
{
    CurrentClock() = clock ? std::move(clock) : Stopwatch::SteadyClock();
    // Each watch received its clock when it was created, so those built on the previous clock are
    // dropped.
    TimeSegments().clear();
}

} // namespace Game::Character::Utils
