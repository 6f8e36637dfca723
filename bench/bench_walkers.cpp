// The quiet walkers in the generated city: 120 of the city's civilians on the sidewalks around the hero's start,
// each under his pedestrian brain with its obstacle sensor, walking the sidewalk map; the traffic's own spawning
// is off so the count stays. The brains' own work is timed alone, and the city's frame with the same people
// standing under their quiet brains and walking.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/DummyNPCSensor.h"
#include "src/npc/PedestrianHumanoidController.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using Game::GlobalComponent::PoolManager;
using Game::NPC::BaseNPC;
using Game::NPC::PedestrianHumanoidController;
using Game::Traffic::RoadMapPoint;
using Game::Traffic::TrafficManager;
using Type = BaseNPC::NPCControllerType;

constexpr float Step = 0.02f; // one physics step a frame
constexpr int Walkers = 120;
// Sidewalk points this near the hero's start: the people stay well inside the active block while measured.
constexpr float Around = 110.0f;
const engine::Vector3 Start(-42.0f, 0.15f, -45.0f);

struct Sidewalks {
    engine::Runtime runtime;
    std::vector<BaseNPC*> npcs;
    std::vector<PedestrianHumanoidController*> brains;

    // Each person at the start of a lane of a link near the start, under the pedestrian brain when `walking`.
    explicit Sidewalks(bool walking)
    {
        engine::Layers::LoadDefaultTable();
        engine::SceneManager::LoadSceneNow("Game");
        runtime.Step(Step);
        TrafficManager& traffic = TrafficManager::Instance();
        traffic.EnableTrafficSpawn(false);
        Game::Traffic::RoadMap& map = *traffic.m_RoadMapPedestrian;
        auto& pool = PoolManager::Instance();
        for (const char* path : {"Prefabs/NPC/CowardCivilian", "Prefabs/NPC/Brains/SimpleBrain", "Prefabs/NPC/Brains/PedestrianBrain"}) {
            engine::GameObject& prefab = *engine::Resources::LoadPrototype(path);
            pool.InitPoolingPrefab(prefab, 1);
            pool.GetConfig(prefab)->MaximumCount = Walkers + 10;
        }
        engine::GameObject& civilian = *engine::Resources::LoadPrototype("Prefabs/NPC/CowardCivilian");
        for (int lane = 1; lane <= 2; ++lane)
            for (int i = 0; i < map.Count(); ++i) {
                RoadMapPoint& from = *map.PointAt(i);
                const engine::Vector3 away = from.Point - Start;
                if (engine::Vector3(away.x, 0.0f, away.z).Magnitude() > Around)
                    continue;
                for (const auto& link : from.links)
                    if (static_cast<int>(npcs.size()) < Walkers)
                        Place(civilian, map, from, *map.PointAt(link.index), lane, walking);
            }
    }

    void Place(engine::GameObject& civilian, Game::Traffic::RoadMap& map, RoadMapPoint& from, RoadMapPoint& to, int lane,
               bool walking)
    {
        engine::Vector3 start;
        engine::Vector3 end;
        TrafficManager::Instance().CalcTargetSidewalkPoint(map, from, to, lane, start, end);
        auto& pool = PoolManager::Instance();
        BaseNPC* npc = pool.GetFromPool(civilian, start, engine::Quaternion::LookRotation(end - start))->GetComponent<BaseNPC>();
        npcs.push_back(npc);
        if (!walking)
            return;
        Game::NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(Type::Pedestrian, brain);
        if (auto* pedestrian = dynamic_cast<PedestrianHumanoidController*>(brain)) {
            pedestrian->InitPedestrianPath(map, from, to, lane);
            brains.push_back(pedestrian);
        }
    }

    bool AllOut() const
    {
        for (const BaseNPC* npc : npcs)
            if (!npc->gameObject().ActiveSelf())
                return false;
        return static_cast<int>(npcs.size()) == Walkers;
    }
};

// Lists at their size, pools full, everyone under way.
void WarmUp(Sidewalks& city)
{
    for (int i = 0; i < static_cast<int>(3.0f / Step); ++i)
        city.runtime.Step(Step);
}

void CityFrames(benchmark::State& state, bool walking)
{
    Sidewalks city(walking);
    WarmUp(city);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        city.runtime.Step(Step);
    bench::ReportAllocations(state, before);
    if (!city.AllOut() || (walking && static_cast<int>(city.brains.size()) != Walkers))
        state.SkipWithError("not every walker stayed out under his pedestrian brain");
}

// The city's frame with the 120 standing under their quiet brains, then walking: the difference is what
// walking adds to the frame (brains, sensors' trigger pairs, the walking clip's root motion).
void BM_CityFrame120Standing(benchmark::State& state) { CityFrames(state, false); }
BENCHMARK(BM_CityFrame120Standing)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CityFrame120Walking(benchmark::State& state) { CityFrames(state, true); }
BENCHMARK(BM_CityFrame120Walking)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The walkers' own work, without the physics and animation the frame also steps: each frame the 120 brains'
// physics steps (the half-second tick along the sidewalk map), their frame steps (the turn, the "Walk"
// parameter) and their sensors' countdowns, called here by hand while the runtime steps the rest.
void BM_WalkersOwnWork(benchmark::State& state)
{
    Sidewalks city(true);
    std::vector<Game::NPC::DummyNPCSensor*> sensors;
    for (PedestrianHumanoidController* brain : city.brains) {
        brain->SetEnabled(false);
        if (Game::NPC::DummyNPCSensor* sensor = brain->ObstacleSensor.Get()) {
            sensor->SetEnabled(false);
            sensors.push_back(sensor);
        }
    }
    const auto walkers = [&] {
        for (PedestrianHumanoidController* brain : city.brains)
            brain->FixedUpdate();
        for (PedestrianHumanoidController* brain : city.brains)
            brain->Update();
        for (Game::NPC::DummyNPCSensor* sensor : sensors)
            sensor->Update();
    };
    for (int i = 0; i < static_cast<int>(3.0f / Step); ++i) {
        city.runtime.Step(Step);
        walkers();
    }
    // Only the walkers' own work counts: the frame stepped between them has its own benchmark above.
    bench::MeasureOwnWork(state, city.runtime, Step, walkers);
    if (!city.AllOut() || static_cast<int>(sensors.size()) != Walkers)
        state.SkipWithError("not every walker stayed out with his sensor");
}
BENCHMARK(BM_WalkersOwnWork)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
