// Opening the generated city headless: reading the scene and its templates into objects, then the first
// physics query, which inserts every collider of the city.
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {
using namespace engine;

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
        benchmark::DoNotOptimize(Physics::Raycast({0, 50, 0}, Vector3::Down(), 100.0f));
    }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
