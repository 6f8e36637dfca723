// The traffic's seated drivers: 60 traffic cars of the city, each with a seated driver and his hit box as the
// traffic seats them, measured as one physics step of the cars' own work (their step with the drowning check
// of the driver, the ground check over the wheels, the anti-roll of AI driving): the seated drivers add no
// work of their own to a step.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/vehicles/DrivableCar.h"

#include "bench/AllocationCounter.h"
#include "bench/CarStreet.h"
#include "bench/TempProfile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using Game::GlobalComponent::PoolManager;
using Game::NPC::DummyDriver;
using Game::Vehicle::DrivableCar;

constexpr float Step = 0.02f;
constexpr int Cars = 60;

struct Street {
    bench::TempProfile profile; // the factions keep the player's standing there
    engine::Runtime runtime;
    std::vector<DrivableCar*> cars;

    Street()
    {
        bench::LayCarStreet();
        engine::GameObject* relations = engine::GameObject::Create("Factions");
        relations->SetActive(false);
        auto* factions = relations->AddComponent<Game::FactionsManager>();
        factions->m_RelationManager = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        relations->SetActive(true);
        runtime.Step(Step);
    }
    // A traffic car with its seated driver, as the traffic places them.
    DrivableCar& SeatedCar(const engine::Vector3& at)
    {
        PoolManager& pool = PoolManager::Instance();
        auto* car = pool.GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/CityCarRed"), at,
                                     engine::Quaternion::Identity())
                        ->GetComponent<DrivableCar>();
        auto* dummy = pool.GetFromPool<DummyDriver>(
            *engine::Resources::LoadPrototype("Prefabs/Traffic/CitizenDriver")->GetComponent<DummyDriver>());
        dummy->transform().SetParent(&car->transform(), false);
        dummy->InitDriver(car);
        return *car;
    }
};

void BM_SixtySeatedDriversOwnPhysicsStep(benchmark::State& state)
{
    Street street;
    for (int i = 0; i < Cars; ++i)
        street.cars.push_back(&street.SeatedCar({static_cast<float>(i % 10) * 8.0f - 40.0f, 0,
                                                 static_cast<float>(i / 10) * 8.0f - 40.0f}));
    for (int i = 0; i < 100; ++i)
        street.runtime.Step(Step);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        for (DrivableCar* car : street.cars) {
            car->FixedUpdate();
            car->ApplyStabilization(Step * 3000000.0f);
        }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SixtySeatedDriversOwnPhysicsStep)->Unit(benchmark::kMillisecond);

} // namespace
