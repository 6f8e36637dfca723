// The vehicles of a busy city: 100 pooled city cars (ten times what the traffic keeps) on the ground round a
// camera, with their status, water and 10-s sector checks and a ground contact each, one of them driven by
// the hero at full throttle, measured as one physics step of their own work; and a car shot dead into its
// wreck and explosion once their pools are warm.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "src/character/HitEntity.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DrivableCar.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleStatus.h"

#include "bench/AllocationCounter.h"
#include "bench/CarStreet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using Game::GlobalComponent::PoolManager;
using Game::Vehicle::DrivableCar;

constexpr float Step = 0.02f;
constexpr int Cars = 100;

struct Street {
    engine::Runtime runtime;
    std::vector<DrivableCar*> cars;
    engine::Collider* road = nullptr;
    Game::Character::HitEntity* hero = nullptr;

    Street()
    {
        road = bench::LayCarStreet();
        hero = engine::GameObject::Create("Hero")->AddComponent<Game::Character::HitEntity>();
        hero->Faction = Game::Faction::Player;
        runtime.Step(Step);
    }
    DrivableCar& Car(const engine::Vector3& at)
    {
        return *PoolManager::Instance()
                    .GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Vehicles/CityCar"), at,
                                 engine::Quaternion::Identity())
                    ->GetComponent<DrivableCar>();
    }
    // A ground contact as the physics reports one under a settled car.
    engine::Collision GroundContact(const DrivableCar& car) const
    {
        engine::Collision c;
        c.collider = road;
        c.relativeVelocity = {0, 0.2f, 0};
        c.contacts.push_back({car.transform().Position(), {0, 1, 0}, 0.0f, nullptr, road});
        return c;
    }
};

// The cars' own work of one physics step: every car's step and a ground contact, the driven one's controller.
void BM_HundredCarsOwnPhysicsStep(benchmark::State& state)
{
    Street street;
    for (int i = 0; i < Cars; ++i)
        street.cars.push_back(&street.Car({static_cast<float>(i % 10) * 8.0f - 40.0f, 0,
                                           static_cast<float>(i / 10) * 8.0f - 40.0f}));
    DrivableCar& driven = *street.cars.front();
    driven.Drive(street.hero);
    engine::VirtualInput::SimulateAxis("Vertical", 0.3f);
    std::vector<engine::Collision> contacts;
    for (int i = 0; i < 100; ++i)
        street.runtime.Step(Step);
    for (const DrivableCar* car : street.cars)
        contacts.push_back(street.GroundContact(*car));
    Game::Vehicle::VehicleController& controller = *driven.Controller();
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        for (std::size_t i = 0; i < street.cars.size(); ++i) {
            street.cars[i]->FixedUpdate();
            street.cars[i]->OnCollisionEnter(contacts[i]);
        }
        controller.FixedUpdate();
    }
    bench::ReportAllocations(state, before);
    engine::VirtualInput::Reset();
}
BENCHMARK(BM_HundredCarsOwnPhysicsStep)->Unit(benchmark::kMillisecond);

// A car shot dead: its wreck and explosion from warm pools, the car back to its pool.
void BM_ExplosionIntoAWreck(benchmark::State& state)
{
    Street street;
    // The wreck goes a step later, so the loop does not wait out its 5 s.
    auto kill = [&street] {
        DrivableCar& car = street.Car({0, 0, 0});
        Game::Vehicle::VehicleStatus& status = *car.GetVehicleStatus();
        status.ReplacementDestroyTime = Step;
        status.OnHit(Game::Character::DamageType::Bullet, nullptr, status.Health.Max * 2.0f, status.transform().Position(),
                     engine::Vector3::Up(), 0.0f);
    };
    // The pools of the car, its wreck, its blast and its smoke are warm; between two deaths the blast's effect
    // (1.2 s) has played out too.
    constexpr int Between = 80;
    kill();
    street.runtime.StepFrames(Between, Step);
    for (auto _ : state) {
        kill();
        state.PauseTiming();
        street.runtime.StepFrames(Between, Step);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExplosionIntoAWreck)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
