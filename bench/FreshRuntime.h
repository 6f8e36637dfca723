#pragma once

// A benchmark that opens the city again each iteration starts each from a new runtime; the last city's teardown
// is not part of opening the next.
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace bench {

inline void FreshRuntime(benchmark::State& state, std::optional<engine::Runtime>& runtime)
{
    state.PauseTiming();
    runtime.reset();
    runtime.emplace();
    state.ResumeTiming();
}

} // namespace bench
