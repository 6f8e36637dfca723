#pragma once

#include "src/camera/Stopwatch.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Character::Utils {

// Named stopwatches for rough measurements during development.
class Profiler {
public:
    // Restarts the stopwatch of `key` from zero, making it when missing.
    static void Start(const std::string& key);
    // Stops it; an unknown key is logged and ignored.
    static void Stop(const std::string& key);
    // One line per stopwatch in key order: key + " " + ms + " [ms] | " + us + " [us]".
    static std::vector<std::string> GetResults();

    // The clock new stopwatches read (tests drive one by hand); empty restores the steady clock. Forgets
    // every stopwatch.
    static void SetClock(Stopwatch::Clock clock);

private:
    static std::map<std::string, Stopwatch>& TimeSegments();
};

} // namespace Game::Character::Utils
