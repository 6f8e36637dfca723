// Take and return of a pooled object with two IInitable components, and the heap allocations it makes; and the
// city's opening with its first frame, in which the traffic fills its pools, beside the same without the traffic.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "src/core/IInitable.h"
#include "src/core/PoolManager.h"
#include "src/traffic/TrafficManager.h"

#include "bench/AllocationCounter.h"
#include "bench/FreshRuntime.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {
using Game::GlobalComponent::IInitable;
using Game::GlobalComponent::PoolManager;

struct Wheel : engine::Component, IInitable {
    int spins = 0;
    void Init() override { ++spins; }
    void DeInit() override { --spins; }
};
struct Horn : engine::Component, IInitable {
    bool ready = false;
    void Init() override { ready = true; }
    void DeInit() override { ready = false; }
};

// The copy that the loop will take (last in, first out) has its first frame of play, so it has started; then
// the lists reach their working capacity.
void WarmUp(engine::Runtime& runtime, PoolManager& pool, engine::GameObject& car)
{
    engine::GameObject* first = pool.GetFromPool(car);
    runtime.Step(0.02f);
    pool.ReturnToPool(first);
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* taken = pool.GetFromPool(car);
        pool.AddBeforeReturnEvent(taken, [](engine::GameObject&) {});
        pool.ReturnToPool(taken);
    }
}

// `state.range(0)` other root objects share the scene, as in a populated level.
void TakeAndReturn(benchmark::State& state)
{
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("Scenery");
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->AddComponent<Wheel>();
    car->AddComponent<Horn>();
    car->SetActive(false);
    pool->InitPoolingPrefab(*car, 4);
    const engine::Vector3 where(10, 0, 20);
    const engine::Quaternion facing = engine::Quaternion::Euler(0, 90, 0);
    WarmUp(runtime, *pool, *car);

    const long long before = bench::allocations.load();
    for (auto _ : state) {
        engine::GameObject* taken = pool->GetFromPool(*car, where, facing);
        benchmark::DoNotOptimize(taken);
        pool->ReturnToPool(taken);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(TakeAndReturn)->Arg(0)->Arg(1000);

// The same with a before-return event armed after every take, as most users of the pool do.
void TakeAndReturnWithEvent(benchmark::State& state)
{
    engine::Runtime runtime;
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->AddComponent<Wheel>();
    car->AddComponent<Horn>();
    car->SetActive(false);
    pool->InitPoolingPrefab(*car, 4);
    int returned = 0;
    const PoolManager::PoolEvent onReturn = [&returned](engine::GameObject&) { ++returned; };
    WarmUp(runtime, *pool, *car);

    const long long before = bench::allocations.load();
    for (auto _ : state) {
        engine::GameObject* taken = pool->GetFromPool(*car);
        pool->AddBeforeReturnEvent(taken, onReturn);
        pool->ReturnToPool(taken);
    }
    bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(returned);
}
BENCHMARK(TakeAndReturnWithEvent);

// traffic: 1 the city as it opens; 0 its traffic taken out before the first frame, so the difference is what the
// traffic's Start adds to the loading (its pools filled). "made": the objects the pools hold after the frame.
void CityOpenedWithItsFirstFrame(benchmark::State& state)
{
    engine::Layers::LoadDefaultTable();
    std::optional<engine::Runtime> runtime;
    int made = 0;
    for (auto _ : state) {
        bench::FreshRuntime(state, runtime);
        benchmark::DoNotOptimize(engine::SceneManager::LoadSceneNow("Game").IsValid());
        benchmark::DoNotOptimize(engine::Physics::Raycast({0, 50, 0}, engine::Vector3::Down(), 100.0f));
        if (state.range(0) == 0)
            engine::FindObjectOfType<Game::Traffic::TrafficManager>()->gameObject().SetActive(false);
        runtime->Step(0.02f);
        made = PoolManager::Instance().TotalItemsCount;
    }
    state.counters["made"] = made;
}
BENCHMARK(CityOpenedWithItsFirstFrame)->ArgName("traffic")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(6);
} // namespace
