// The generated city ("Game") with its traffic raised to 60 citizen cars around the hero's start and the lights
// of the active sectors shown by the stash: one frame of the traffic drivers' and the shown lights' own work
// (their physics-step work, the drivers' half-second checks among them), timed apart from the physics and the
// rest of the city, which step between the timed frames. Allocations are counted twice: operator new, and every
// malloc (the physics library allocates its objects with malloc).
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficLight.h"
#include "src/traffic/TrafficManager.h"

#include "bench/AllocationCounter.h"
#include "bench/MallocCounter.h"
#include "bench/TempProfile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficManager;

constexpr float Step = 0.02f;
constexpr int Cars = 60;

void BM_DriversAndShownLights(benchmark::State& state)
{
    bench::TempProfile profile;
    Runtime runtime;
    Random::InitState(52);
    Layers::LoadDefaultTable();
    if (!SceneManager::LoadSceneNow("Game").IsValid()) {
        state.SkipWithError("the Game scene does not load");
        return;
    }
    TrafficManager& traffic = TrafficManager::Instance();
    traffic.MaxCountVehicles = Cars;
    traffic.MaxCountPedestrians = 0;
    // the deferred start, then a car a tick until all are out
    for (int i = 0; i < 600 || (traffic.CurrentVehicleCount() < Cars && i < 600 + 25 * 4 * Cars); ++i)
        runtime.Step(Step);
    std::vector<TrafficDriver*> drivers;
    std::vector<TrafficLight*> lights;
    const int allLights = static_cast<int>(FindObjectsOfType<TrafficLight>(true).size());
    long long driverAllocations = 0;
    long long lightAllocations = 0;
    long long driverMallocs = 0;
    long long lightMallocs = 0;
    double driven = 0;
    double shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // the drivers and lights leave the runtime's physics step: the timed part steps them in its place
        drivers.clear();
        lights.clear();
        FindObjectsOfType(drivers);
        FindObjectsOfType(lights);
        for (TrafficDriver* driver : drivers)
            driver->SetEnabled(false);
        for (TrafficLight* light : lights)
            light->SetEnabled(false);
        driven += static_cast<double>(drivers.size());
        shown += static_cast<double>(lights.size());
        const long long before = bench::allocations.load();
        const long long mallocsBefore = bench::mallocs.load();
        state.ResumeTiming();
        for (TrafficDriver* driver : drivers)
            driver->FixedUpdate();
        const long long afterDrivers = bench::allocations.load();
        const long long mallocsAfterDrivers = bench::mallocs.load();
        for (TrafficLight* light : lights)
            light->FixedUpdate();
        state.PauseTiming();
        driverAllocations += afterDrivers - before;
        lightAllocations += bench::allocations.load() - afterDrivers;
        driverMallocs += mallocsAfterDrivers - mallocsBefore;
        lightMallocs += bench::mallocs.load() - mallocsAfterDrivers;
        runtime.Step(Step);
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["cars"] = driven / frames;
    state.counters["lights_shown"] = shown / frames;
    state.counters["lights_in_city"] = allLights;
    state.counters["driver_allocs_per_frame"] = static_cast<double>(driverAllocations) / frames;
    state.counters["light_allocs_per_frame"] = static_cast<double>(lightAllocations) / frames;
    state.counters["driver_mallocs_per_frame"] = static_cast<double>(driverMallocs) / frames;
    state.counters["light_mallocs_per_frame"] = static_cast<double>(lightMallocs) / frames;
}
BENCHMARK(BM_DriversAndShownLights)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
