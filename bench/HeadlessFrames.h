#pragma once

// Steps a runtime that draws into a headless window, one frame per benchmark iteration, and reports the
// allocations made inside the loop. Include it in one file of a program (it brings the allocation counter).
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void HeadlessFrames(benchmark::State& state, engine::Runtime& runtime, engine::Window& window,
                           float frameTime = 1.0f / 60.0f)
{
    runtime.Step(frameTime); // the first frame uploads meshes, builds the shaders and merges static geometry
    window.SwapBuffers();
    const long long before = allocations.load();
    for (auto _ : state) {
        runtime.Step(frameTime);
        window.SwapBuffers(); // waits for the software rasteriser to finish the frame
    }
    ReportAllocations(state, before);
}

} // namespace bench
