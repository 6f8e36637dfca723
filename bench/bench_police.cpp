// Police cars chasing the hero through the generated city: ten of the city's police cars, each with its autopilot
// (five sensor boxes, a path request at most once a second while the hero is far) and its officer seated, so
// their sirens, roof lights and map marks run. Their own work a physics step (the autopilots' and sirens' steps,
// called by hand while the runtime steps the rest), the whole frame with them, and one path across the city.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/traffic/RoadMap.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableCar.h"
#include "src/vehicles/PoliceSiren.h"

#include "bench/AllocationCounter.h"
#include "bench/TempProfile.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {
using engine::Vector3;
using Game::GlobalComponent::PoolManager;

constexpr float Step = 0.02f;
constexpr int Cars = 10;
// Where the cars start: inside the active sectors (beyond them a car goes back to its pool), the hero a few
// seconds away. One that comes within CatchDistance is put back at its start before it stops for its officers.
constexpr float StartDistance = 80.0f;
constexpr float FarthestStart = 140.0f;
constexpr float CatchDistance = 35.0f;
constexpr float Spacing = 20.0f;
constexpr float WarmUpSeconds = 3.0f;
constexpr int MeasuredSteps = 400;

struct Chase {
    bench::TempProfile profile;
    engine::Runtime runtime;
    std::vector<Game::Vehicle::Autopilot*> autopilots;
    std::vector<Game::Vehicle::PoliceSiren*> sirens;
    std::vector<std::pair<Vector3, engine::Quaternion>> starts;

    explicit Chase(int cars = Cars)
    {
        engine::Layers::LoadDefaultTable();
        engine::SceneManager::LoadSceneNow("Game");
        runtime.Step(Step);
        const Vector3 hero = Game::Character::PlayerInteractionsManager::Player()->transform().Position();
        auto& pool = PoolManager::Instance();
        engine::GameObject& car = *engine::Resources::LoadPrototype("Prefabs/Traffic/PoliceCar");
        engine::GameObject& driver = *engine::Resources::LoadPrototype("Prefabs/Traffic/CopAutopilot");
        engine::GameObject& officer = *engine::Resources::LoadPrototype("Prefabs/Traffic/CopDriver");
        for (engine::GameObject* prefab : {&car, &driver, &officer}) {
            pool.InitPoolingPrefab(*prefab, 1);
            pool.GetConfig(*prefab)->MaximumCount = Cars + 5;
        }
        // Road points around the hero, 20 m apart at least.
        const auto* map = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars");
        for (int i = 0; i < map->Count() && static_cast<int>(autopilots.size()) < cars; ++i) {
            const Vector3 at = map->PointAt(i)->Point;
            const Vector3 away(at.x - hero.x, 0.0f, at.z - hero.z);
            if (away.Magnitude() < StartDistance || away.Magnitude() > FarthestStart || Crowded(at))
                continue;
            Place(pool, car, driver, officer, at, engine::Quaternion::LookRotation(-away));
        }
    }

    void Place(PoolManager& pool, engine::GameObject& car, engine::GameObject& driver, engine::GameObject& officer,
               const Vector3& at, const engine::Quaternion& heading)
    {
        auto* vehicle = pool.GetFromPool<Game::Vehicle::DrivableCar>(car, at, heading);
        auto* dummy = pool.GetFromPool<Game::NPC::DummyDriver>(officer, at, heading);
        dummy->transform().SetParent(&vehicle->transform());
        dummy->InitDriver(vehicle);
        const engine::Transform* seat = vehicle->VehiclePoints.TrafficDriverPosition.Get();
        engine::GameObject* taken = pool.GetFromPool(driver, seat->Position(), heading);
        taken->transform().SetParent(&vehicle->transform());
        auto* autopilot = taken->GetComponent<Game::Vehicle::Autopilot>();
        autopilot->InitChase(vehicle->MainRigidbody());
        autopilots.push_back(autopilot);
        sirens.push_back(vehicle->GetComponent<Game::Vehicle::PoliceSiren>());
        starts.push_back({at, heading});
    }

    bool Crowded(const Vector3& at) const
    {
        for (const auto& start : starts)
            if (Vector3::Distance(start.first, at) < Spacing)
                return true;
        return false;
    }

    // Cars near the hero start again from where they started, moving at their chase speed.
    void PutBackCaught()
    {
        const Vector3 hero = Game::Character::PlayerInteractionsManager::Player()->transform().Position();
        for (std::size_t i = 0; i < autopilots.size(); ++i) {
            engine::Rigidbody* body = autopilots[i]->Root();
            if (!body || Vector3::Distance(body->Position(), hero) > CatchDistance)
                continue;
            body->transform().SetPositionAndRotation(starts[i].first, starts[i].second);
            body->SetVelocity(starts[i].second * Vector3::Forward() * (autopilots[i]->CruiseVelocity() / 3.6f));
            body->SetAngularVelocity(Vector3::Zero());
        }
    }

    bool AllChasing() const
    {
        for (const auto* autopilot : autopilots)
            if (!autopilot->IsWorking())
                return false;
        for (const auto* siren : sirens)
            if (!siren->Working())
                return false;
        return static_cast<int>(autopilots.size()) == Cars;
    }
};

void Check(benchmark::State& state, const Chase& chase)
{
    if (!chase.AllChasing())
        state.SkipWithError("not every police car chased with its siren on to the end");
}

void CityFrames(benchmark::State& state, Chase& chase)
{
    for (int i = 0; i < static_cast<int>(WarmUpSeconds / Step); ++i) {
        chase.runtime.Step(Step);
        chase.PutBackCaught();
    }
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        chase.runtime.Step(Step);
        state.PauseTiming();
        chase.PutBackCaught();
        state.ResumeTiming();
    }
    bench::ReportAllocations(state, before);
}

// The city's frame without police cars: subtract it from the one below.
void BM_CityFrameWithoutPoliceCars(benchmark::State& state)
{
    Chase chase(0);
    CityFrames(state, chase);
}
BENCHMARK(BM_CityFrameWithoutPoliceCars)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

// The frame of the city with the ten chasing police cars, physics and navigation included.
void BM_CityFrameTenChasingPoliceCars(benchmark::State& state)
{
    Chase chase;
    CityFrames(state, chase);
    Check(state, chase);
}
BENCHMARK(BM_CityFrameTenChasingPoliceCars)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

// Their own work: each physics step the ten autopilots (sensor sizes, the chase's steering and throttle, the
// path request when due) and the ten sirens, called by hand while the runtime steps the rest (the sensors'
// reports come from its physics step, the paths from its navigation step).
void BM_TenChasingPoliceCarsOwnWork(benchmark::State& state)
{
    Chase chase;
    for (auto* autopilot : chase.autopilots)
        autopilot->SetEnabled(false);
    for (auto* siren : chase.sirens)
        siren->SetEnabled(false);
    const auto own = [&chase] {
        for (auto* autopilot : chase.autopilots)
            autopilot->FixedUpdate();
        for (auto* siren : chase.sirens)
            siren->FixedUpdate();
    };
    for (int i = 0; i < static_cast<int>(WarmUpSeconds / Step); ++i) {
        chase.runtime.Step(Step);
        chase.PutBackCaught();
        own();
    }
    // Only the allocations of their own work count here; the frame's are in the benchmark above.
    long long ownAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chase.runtime.Step(Step);
        chase.PutBackCaught();
        state.ResumeTiming();
        const long long before = bench::allocations.load();
        own();
        ownAllocations += bench::allocations.load() - before;
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(ownAllocations) / static_cast<double>(state.iterations()));
    Check(state, chase);
}
BENCHMARK(BM_TenChasingPoliceCarsOwnWork)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

// One path request from the city's south-west corner to its north-east one.
void BM_PathAcrossTheCity(benchmark::State& state)
{
    Chase chase;
    engine::NavigationWorld::Current().Mesh();
    engine::NavigationHit from;
    engine::NavigationHit to;
    if (!engine::Navigation::SamplePosition({-420, 0.5f, -420}, from, 20.0f, engine::Navigation::AllAreas) ||
        !engine::Navigation::SamplePosition({420, 0.5f, 420}, to, 20.0f, engine::Navigation::AllAreas)) {
        state.SkipWithError("no mesh at the city's corners");
        return;
    }
    engine::NavigationPath path;
    engine::Navigation::CalculatePath(from.position, to.position, engine::Navigation::AllAreas, path);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Navigation::CalculatePath(from.position, to.position, engine::Navigation::AllAreas, path));
    bench::ReportAllocations(state, before);
    state.counters["corners"] = static_cast<double>(path.Corners().size());
    state.counters["complete"] = path.Status() == engine::NavigationPathStatus::PathComplete ? 1.0 : 0.0;
}
BENCHMARK(BM_PathAcrossTheCity)->Unit(benchmark::kMicrosecond);

} // namespace
