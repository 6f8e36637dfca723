#pragma once

// The CPU the calling thread has used, in milliseconds: what a piece of work costs the main thread whatever
// else the machine runs at the time.
#include <ctime>

namespace bench {

inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

} // namespace bench
