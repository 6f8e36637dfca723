// The police chase in the city, played as a scripted run: the hero gets into the car parked beside his start and
// sits in it; he is wanted (two stars) as the traffic starts, so two police cars come for him from beyond the near
// circle with their sirens, roof lights and blinking map marks, drive to him over the navigation mesh round what
// is in their way, and the first to reach his stopped car brakes and stops beside it for its officers.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/FactionsManager.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/PoliceSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

using Game::Traffic::TrafficManager;
using Game::Vehicle::Autopilot;
using Game::Vehicle::PoliceSiren;

constexpr int Second = 60;
const engine::Vector3 HeroStart{-42.0f, 0.15f, -45.0f};

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b)
{
    return engine::Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude();
}

struct PoliceCar {
    Game::Vehicle::DrivableVehicle* vehicle;
    Autopilot* autopilot;
    PoliceSiren* siren;
};

std::vector<PoliceCar> PoliceCars(const TrafficManager& traffic)
{
    std::vector<PoliceCar> cars;
    for (const auto& vehicle : traffic.SpawnedVehicles())
        if (auto* autopilot = vehicle->gameObject().GetComponentInChildren<Autopilot>())
            cars.push_back({vehicle.Get(), autopilot, vehicle->GetComponent<PoliceSiren>()});
    return cars;
}

TEST(CityPoliceChaseTest, PoliceCarsChaseTheWantedHeroWithSirenAndLightsAndStopBesideHim)
{
    CityReplay replay("CityPoliceChase");
    replay.PlaceHero(HeroStart, 0.0f);
    replay.Play(9 * Second);
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    ASSERT_TRUE(interactions->IsDrivingAVehicle()) << "in the parked car";
    const Game::Vehicle::DrivableVehicle& heroCar = *interactions->LastDrivableVehicle;
    const engine::Vector3 parked = heroCar.transform().Position();
    Game::FactionsManager& factions = Game::FactionsManager::Instance();
    factions.ChangePlayerRelations(Game::Faction::Police, -4.0f - factions.GetPlayerRelationsValue(Game::Faction::Police));
    const TrafficManager& traffic = TrafficManager::Instance();
    // One a tick, once the traffic starts at 10 s.
    for (int tick = 0; tick < 10 && PoliceCars(traffic).size() < 2; ++tick)
        replay.Play(Second / 2);
    const std::vector<PoliceCar> cars = PoliceCars(traffic);
    ASSERT_EQ(cars.size(), 2u) << "one a star";
    replay.Play(Second / 2); // the siren looks for its officer a moment after the car comes
    std::vector<float> startDistances;
    for (const PoliceCar& car : cars) {
        ASSERT_NE(car.siren, nullptr);
        EXPECT_TRUE(car.autopilot->IsWorking());
        EXPECT_TRUE(car.siren->Working()) << "its officer is in the seat";
        EXPECT_TRUE(car.siren->SirenAudioSource->IsPlaying());
        startDistances.push_back(FlatDistance(car.vehicle->transform().Position(), parked));
    }

    // Over a second the roof lights change twice and the map marks four times, on every car.
    std::vector<int> lightChanges(cars.size()), markChanges(cars.size());
    for (int frame = 0; frame < Second; ++frame) {
        std::vector<bool> light, mark;
        for (const PoliceCar& car : cars)
            light.push_back(car.siren->ActiveRedLight()), mark.push_back(car.siren->ActiveRedMark());
        replay.Play(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            lightChanges[i] += cars[i].siren->ActiveRedLight() != light[i] ? 1 : 0;
            markChanges[i] += cars[i].siren->ActiveRedMark() != mark[i] ? 1 : 0;
            EXPECT_NE(cars[i].siren->RedMark->ActiveSelf(), cars[i].siren->BlueMark->ActiveSelf());
        }
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        EXPECT_EQ(lightChanges[i], 2);
        EXPECT_EQ(markChanges[i], 4);
    }

    // The first to reach the hero's car stops beside it: under 5 m/s before its officers get out, within the
    // drop distance, and stays there.
    const PoliceCar* stopped = nullptr;
    for (int second = 0; second < 45 && !stopped; ++second) {
        replay.Play(Second);
        for (const PoliceCar& car : cars)
            if (car.autopilot->DriverExit)
                stopped = &car;
    }
    ASSERT_NE(stopped, nullptr) << "no police car reached the hero";
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_LT(FlatDistance(heroCar.transform().Position(), parked), 1.0f) << "his car stood where it was";
    EXPECT_FALSE(stopped->autopilot->IsWorking());
    EXPECT_LT(FlatDistance(stopped->vehicle->transform().Position(), parked), stopped->autopilot->MaxDistanceToDrop);
    replay.Play(Second);
    EXPECT_LT(stopped->vehicle->MainRigidbody()->Velocity().Magnitude(), 0.5f);
    for (std::size_t i = 0; i < cars.size(); ++i)
        EXPECT_LT(FlatDistance(cars[i].vehicle->transform().Position(), parked), startDistances[i])
            << "every police car came nearer";
}

} // namespace
} // namespace app
