// Opening the generated city headless: reading the scene and its templates into objects, then the first
// physics query, which inserts every collider of the city; and the same with the city laid out four times
// (the copies cloned from the loaded city, so the figure holds what grows with the area: objects, colliders
// and their insertion, not the reading of a four times longer file).
#include "bench/QuadrupleCity.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {
using namespace engine;

// area: 1 the generated city, 4 the city laid out four times.
void BM_LoadGameScene(benchmark::State& state)
{
    Layers::LoadDefaultTable();
    std::optional<Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming(); // the last city's teardown is not part of opening the next
        runtime.reset();
        runtime.emplace();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SceneManager::LoadSceneNow("Game").IsValid());
        if (state.range(0) == 4)
            bench::QuadrupleCity();
        benchmark::DoNotOptimize(Physics::Raycast({0, 50, 0}, Vector3::Down(), 100.0f));
    }
}
BENCHMARK(BM_LoadGameScene)->ArgName("area")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
