// Opening the generated city headless: reading the scene and its templates into objects, then the first
// physics query, which inserts every collider of the city; and the same with the city laid out four times
// (the copies cloned from the loaded city, so the figure holds what grows with the area: objects, colliders
// and their insertion, not the reading of a four times longer file). The counters split the main thread's CPU
// per opening into its phases: reading the scene, the copies (0 at 1x), the first query; and the pages the
// opening touched for the first time (the last city's teardown hands much of its memory back). Outside the
// timed part, the CPU of the first eight frames of play after it, in which the physics settles the city's
// still objects (first_frames_ms).
#include "bench/FreshRuntime.h"
#include "bench/QuadrupleCity.h"
#include "bench/ThreadClock.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <optional>

namespace {
using namespace engine;
using bench::ThreadCpuMs;

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// area: 1 the generated city, 4 the city laid out four times.
void BM_LoadGameScene(benchmark::State& state)
{
    Layers::LoadDefaultTable();
    std::optional<Runtime> runtime;
    double read = 0, copies = 0, query = 0, firstFrames = 0;
    long faults = 0;
    for (auto _ : state) {
        bench::FreshRuntime(state, runtime);
        const long faultsBefore = PageFaults();
        const double start = ThreadCpuMs();
        benchmark::DoNotOptimize(SceneManager::LoadSceneNow("Game").IsValid());
        const double loaded = ThreadCpuMs();
        if (state.range(0) == 4)
            bench::QuadrupleCity();
        const double copied = ThreadCpuMs();
        benchmark::DoNotOptimize(Physics::Raycast({0, 50, 0}, Vector3::Down(), 100.0f));
        const double queried = ThreadCpuMs();
        read += loaded - start;
        copies += copied - loaded;
        query += queried - copied;
        faults += PageFaults() - faultsBefore;
        state.PauseTiming();
        const double playing = ThreadCpuMs();
        runtime->StepFrames(8, 0.02f);
        firstFrames += ThreadCpuMs() - playing;
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / iterations;
    state.counters["copies_ms"] = copies / iterations;
    state.counters["query_ms"] = query / iterations;
    state.counters["first_frames_ms"] = firstFrames / iterations;
    state.counters["page_faults"] = static_cast<double>(faults) / iterations;
}
BENCHMARK(BM_LoadGameScene)->ArgName("area")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
