// The traffic manager in the generated city: its road maps, cars, drivers and pedestrian tables, with the
// camera driving along a street at 20 m/s (above 15, so the near circle doubles). A tick that places a car
// with its driver and a pedestrian, pool takes included, at the city's top limits (10 and 10) and at ten times
// that; a tick that finds no free lane in the nine active sectors; the physics steps between ticks; clearing
// 100 cars and 100 pedestrians.
//
// Measured (release build, CPU time, 15 cores shared, load average 19-23). Earlier figures averaged the first
// ticks, while the pools still grew: 3.9 allocations a tick at 10/10, 3.6 at 100/100 (the same counting with
// routine records and frames now reused: 4.6 and 0.56). Timed once the pools are filled:
//   placing tick 10/10: 183 us, 0 allocations (after 1,600 warm-up ticks)
//   placing tick 100/100: 214 us, 0.018 allocations (one pool grew once in 1,000 ticks)
//   no free lane: 400 us, 0 allocations; steps between ticks: 9.6 ns
//   ClearTraffic of the 46 cars and 40 pedestrians nine sectors hold: 3.5-4.3 ms (~9 ms at 100 and 100); with
//     the seated drivers found among a car's own children: 3.2-4.9 ms at load 25-28, finding the traffic
//     driver down from 19% to 6% of the clearing's samples. The rest is each car's, driver's and model's tree
//     going inactive (components disabled one by one, renderers and bodies leaving their lists).
//   ClearTraffic of a true 100 cars and 100 pedestrians (sectors of 200 m, 20 clearings, load 31-34): 8.9-9.6
//     ms; with transforms passed by when a tree goes inactive and no scene walk for a re-parenting within the
//     scene: 8.6-8.95 ms. That is ~12,600 objects and ~26,000 components, 74 objects a car with its seated
//     driver and 52 a pedestrian, almost all of them the figure's bones and their meshes. With the engine's
//     activation fields together, OnEnable/OnDisable called only where defined and a transform's first
//     listener inline (load 12-26, medians of alternating runs): 6.9-7.8 ms against 7.6-8.3 ms. With component
//     kinds told from a table, active lists only for the types asked for, renderers keeping their mesh while
//     off, activation's reads asked for ahead, and a figure's bones drawing their own parts (28 objects a
//     figure instead of 49): 5.4-5.7 ms against 7.6-8.2 ms (load 27-32, three alternating rounds). With the
//     pool's records found by id slot, a tree's memory asked for before it is walked and a renderer's
//     bookkeeping leading its fields (8,460 objects, 21,748 components): 3.6 ms median, slowest 4.4, against
//     5.4 and 6.2 (load 15-18, alternating rounds).
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "bench/AllocationCounter.h"
#include "bench/TempProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
using engine::Vector3;
using Game::GlobalComponent::PoolManager;
using Game::Traffic::TrafficManager;

constexpr float Step = 0.02f;
constexpr int StepsPerTick = 25;
constexpr float DriveSpeed = 20.0f;

struct City {
    bench::TempProfile profile;
    engine::Runtime runtime;
    engine::Transform* camera = nullptr;
    PoolManager* pool = nullptr;
    TrafficManager* traffic = nullptr;
    float speed;
    float x;

    // `sectorSize` with as many sectors a side as cover the 1,000 m city; a `speed` of 0 parks the camera at
    // the city's centre.
    City(int vehicles, int pedestrians, float sectorSize = 100.0f, float speed = DriveSpeed)
        : speed(speed), x(speed > 0.0f ? -400.0f : 0.0f)
    {
        engine::Random::InitState(47);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        camera = &eye->transform();
        camera->SetPosition({x, 2, -50});
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(engine::Layers::NameToLayer("Terrain"));
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->SetActive(false);
        pool = managers->AddComponent<PoolManager>();
        auto* sectors = managers->AddComponent<Game::GlobalComponent::SectorManager>();
        sectors->SectorUpdateTime = 0.0f;
        sectors->SectorSize = sectorSize;
        sectors->SectorLineCount = static_cast<int>(1000.0f / sectorSize);
        auto* factions = managers->AddComponent<Game::FactionsManager>();
        factions->m_RelationManager = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        managers->SetActive(true);
        traffic = engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Traffic/Traffic"))
                      ->GetComponent<TrafficManager>();
        traffic->MaxCountVehicles = vehicles;
        traffic->MaxCountPedestrians = pedestrians;
        for (int i = 0; i < 501; ++i)
            Frame();
    }

    // One physics step with the camera driving east along the street, back to the west end at the east end.
    void Frame()
    {
        x += speed * Step;
        if (x > 400.0f)
            x = -400.0f;
        camera->SetPosition({x, 2, -50});
        runtime.Step(Step);
    }
    // The steps up to the next tick, which the caller times itself.
    void StepsToTheNextTick()
    {
        for (int i = 0; i < StepsPerTick; ++i)
            Frame();
    }
};

// Limits of state.range(0) cars and as many pedestrians, filled but for one of each: every timed tick places
// one car with its driver and one pedestrian, which go back to the pool before the next. The timing starts once
// the pools are filled: a pool that runs dry at a take asks for more, made one object per 0.6 s, so the ticks
// go on until WarmUpQuietTicks of them in a row allocated nothing (up to MaxWarmUpTicks).
constexpr int WarmUpQuietTicks = 300;
constexpr int MaxWarmUpTicks = 4000;

void BM_TickPlacingACarAndAPedestrian(benchmark::State& state)
{
    const int limit = static_cast<int>(state.range(0));
    City city(limit, limit);
    for (int i = 0; i < 4 * limit && (city.traffic->CurrentVehicleCount() < limit - 1); ++i)
        city.StepsToTheNextTick();
    // Back to the limits less one; returns the live count.
    const auto makeRoom = [&city, limit] {
        while (city.traffic->CurrentVehicleCount() >= limit)
            city.pool->ReturnToPool(city.traffic->SpawnedVehicles().back().Get());
        while (city.traffic->CurrentPedestrianCount() >= limit)
            city.pool->ReturnToPool(city.traffic->SpawnedNpcs().back().Get());
        return city.traffic->CurrentVehicleCount() + city.traffic->CurrentPedestrianCount();
    };
    int warmUp = 0;
    for (int quiet = 0; quiet < WarmUpQuietTicks && warmUp < MaxWarmUpTicks; ++warmUp) {
        makeRoom();
        const long long allocated = bench::allocations.load();
        city.traffic->SlowUpdate();
        quiet = bench::allocations.load() == allocated ? quiet + 1 : 0;
        city.StepsToTheNextTick();
    }
    long long allocations = 0;
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int before = makeRoom();
        const long long allocated = bench::allocations.load();
        state.ResumeTiming();
        city.traffic->SlowUpdate();
        state.PauseTiming();
        allocations += bench::allocations.load() - allocated;
        placed += city.traffic->CurrentVehicleCount() + city.traffic->CurrentPedestrianCount() - before;
        city.StepsToTheNextTick();
        state.ResumeTiming();
    }
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["placed_per_tick"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
    state.counters["warm_up_ticks"] = warmUp;
}
BENCHMARK(BM_TickPlacingACarAndAPedestrian)->Arg(10)->Arg(100)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Every lane start of the city taken: the tick visits every point of the nine active sectors and finds none.
void BM_TickFindingNoFreeLane(benchmark::State& state)
{
    City city(10, 10);
    engine::GameObject* cover = engine::GameObject::Create("Cover");
    cover->SetLayer(engine::Layers::NameToLayer("BigDynamic"));
    cover->AddComponent<engine::BoxCollider>()->SetSize({1000, 4, 1000});
    city.traffic->ClearTraffic();
    city.StepsToTheNextTick();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        city.traffic->SlowUpdate();
    bench::ReportAllocations(state, before);
    if (city.traffic->CurrentVehicleCount() + city.traffic->CurrentPedestrianCount() != 0)
        state.SkipWithError("something was placed");
}
BENCHMARK(BM_TickFindingNoFreeLane)->Unit(benchmark::kMicrosecond);

// The manager's own physics step between two ticks, with both limits reached: the tick that comes every 25
// steps only finds the counts full.
void BM_StepBetweenTicks(benchmark::State& state)
{
    City city(10, 10);
    for (int i = 0; i < 40; ++i)
        city.StepsToTheNextTick();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        city.traffic->FixedUpdate();
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_StepBetweenTicks)->Unit(benchmark::kNanosecond);

// 100 cars and 100 pedestrians placed, then cleared. Nine sectors of the city's 100 m hold about half that on
// their free lanes and sidewalks beyond the near circle, so this city has sectors of ClearingSectorSize, with
// the camera parked at its centre (the counters say how many were placed).
constexpr float ClearingSectorSize = 200.0f;

// The objects and components of a tree.
struct TreeSize {
    int objects = 0;
    int components = 0;
    void Add(const engine::GameObject& object)
    {
        ++objects;
        components += static_cast<int>(object.Components().size());
        for (const engine::Transform* child : object.transform().Children())
            Add(child->gameObject());
    }
};

// Pairs elsewhere in the world (a fight holds thousands: 100 fighting NPCs about 3,300), as kinematic balls
// inside one wide trigger beyond the city's edge.
void PairsElsewhere(int count)
{
    engine::GameObject* area = engine::GameObject::Create("Arena");
    area->transform().SetPosition({2000, 0, 0});
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->SetSize({200, 10, 200});
    volume->SetTrigger(true);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* ball = engine::GameObject::Create("Fighter");
        ball->transform().SetPosition({1910.0f + 3.0f * static_cast<float>(i % 60), 0, -90.0f + 3.0f * static_cast<float>(i / 60)});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
}

// Argument: the pairs elsewhere in the world.
void BM_ClearTraffic100And100(benchmark::State& state)
{
    City city(100, 100, ClearingSectorSize, 0.0f);
    PairsElsewhere(static_cast<int>(state.range(0)));
    city.Frame();
    int cars = 100; // the fewest of any clearing
    int pedestrians = 100;
    TreeSize cleared;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 400 && city.traffic->CurrentVehicleCount() + city.traffic->CurrentPedestrianCount() < 200; ++i)
            city.traffic->SlowUpdate();
        cars = std::min(cars, city.traffic->CurrentVehicleCount());
        pedestrians = std::min(pedestrians, city.traffic->CurrentPedestrianCount());
        cleared = {};
        for (const auto& vehicle : city.traffic->SpawnedVehicles())
            cleared.Add(vehicle->gameObject());
        for (const auto& npc : city.traffic->SpawnedNpcs())
            cleared.Add(npc->gameObject());
        state.ResumeTiming();
        city.traffic->ClearTraffic();
    }
    state.counters["cars"] = cars;
    state.counters["pedestrians"] = pedestrians;
    state.counters["objects"] = cleared.objects;
    state.counters["components"] = cleared.components;
}
BENCHMARK(BM_ClearTraffic100And100)->Arg(0)->Arg(3000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
