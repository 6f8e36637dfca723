// The traffic's seated drivers, played as a scripted run: once the first cars have come, the hero stands
// beside one and gets in: its driver is pulled out, lands at the rear door and runs off or fights; then he
// gets out, stands beside another car and shoots its driver through the door with the carbine: the driver
// slumps in his seat and the car stays braked. The two crimes earn him a star. He goes back to the car he took,
// away from the cars held up where he shot (while they stand round him they fill the traffic's places, and a
// police car comes only into a free one), drives off along its road and stops: a police car comes for him with siren, roof lights and blinking map mark,
// stops beside his car, and its officer gets out.
#include "app/CityReplay.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/PoliceSiren.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace app {
namespace {

using Game::NPC::DummyDriver;
using engine::Vector3;

constexpr int Second = 60;

// A car of the traffic (not its motorbike, whose rider falls off) with a living driver in its seat, other than
// `other`; none when there is none.
Game::Vehicle::DrivableVehicle* CarWithADriver(const Game::Vehicle::DrivableVehicle* other = nullptr)
{
    for (const auto& vehicle : Game::Traffic::TrafficManager::Instance().SpawnedVehicles()) {
        const DummyDriver* dummy = vehicle->DummyDriver.Get();
        if (vehicle.Get() != other && dummy && dummy->HaveDriver() && !dummy->DriverDead &&
            vehicle->GetVehicleType() == Game::Vehicle::VehicleType::Car &&
            vehicle->VehiclePoints.EnterFromPositions.size() >= 5)
            return vehicle.Get();
    }
    return nullptr;
}

// The car stands, as at a red light: its traffic driver lets go and brakes it, and it is at rest.
void HoldStill(Game::Vehicle::DrivableVehicle& car)
{
    if (auto* driver = car.gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>())
        driver->DisableControll();
    if (engine::Rigidbody* body = car.MainRigidbody()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
}

// The hero stands `distance` out from the driver's door, facing the car.
void StandBesideTheDriversDoor(CityReplay& replay, const Game::Vehicle::DrivableVehicle& car, float distance)
{
    const engine::Transform& door = *car.VehiclePoints.EnterFromPositions[0];
    const Vector3 out = -car.transform().Right();
    const Vector3 at = door.Position() + out * distance + Vector3::Up() * 0.15f;
    const Vector3 e = engine::Quaternion::LookRotation(-out, Vector3::Up()).EulerAngles();
    replay.PlaceHero(at, e.y);
}

// The hero stands `distance` out from the car's side, facing the driver, his aim (which passes half a metre
// beside him, over his shoulder) at the driver's hit box.
void StandToShootTheDriver(CityReplay& replay, const Game::Vehicle::DriverStatus& driver,
                           const Game::Vehicle::DrivableVehicle& car, float distance)
{
    constexpr float AimBesideTheHero = 0.55f;
    const Vector3 out = -car.transform().Right();
    const Vector3 forward = -out;
    const Vector3 side = Vector3::Cross(Vector3::Up(), forward);
    const Vector3 seat = driver.transform().Position();
    const Vector3 at = Vector3(seat.x, car.transform().Position().y + 0.15f, seat.z) + out * distance - side * AimBesideTheHero;
    replay.PlaceHero(at, engine::Quaternion::LookRotation(forward, Vector3::Up()).EulerAngles().y);
}

float FlatDistance(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude(); }

// Plays on, at most 6 s, until the driver seated as `dummy` is pulled out, and two frames more for him to land; the
// NPC who took the seated one's place, or null when nobody was pulled out.
Game::NPC::HumanoidStatusNPC* PlayUntilPulledOut(CityReplay& replay, const engine::Ref<DummyDriver>& dummy)
{
    Game::NPC::HumanoidStatusNPC* pulled = nullptr;
    for (int frame = 0; frame < 6 * Second && !pulled && !replay.Finished(); ++frame) {
        replay.Play(1);
        pulled = dummy ? dummy->InitedStatusNPC() : nullptr;
    }
    if (pulled)
        replay.Play(2);
    return pulled;
}

TEST(CityDriversTest, TheHeroPullsADriverOutShootsAnotherInHisSeatAndThePoliceComeForHim)
{
    CityReplay replay("CityDrivers");
    replay.Play(11 * Second);
    Game::Vehicle::DrivableVehicle* taken = CarWithADriver();
    ASSERT_NE(taken, nullptr) << "the traffic brought no car with a driver";
    HoldStill(*taken);
    const engine::Ref<DummyDriver> dummy = taken->DummyDriver;
    StandBesideTheDriversDoor(replay, *taken, 1.2f);
    const Vector3 rearDoor = taken->VehiclePoints.EnterFromPositions[2]->Position();

    // He gets in: the driver is pulled out at the rear door.
    Game::NPC::HumanoidStatusNPC* pulled = PlayUntilPulledOut(replay, dummy);
    ASSERT_NE(pulled, nullptr) << "nobody was pulled out";
    const engine::Ref<Game::NPC::BaseNPC> npc = pulled->BaseNPC;
    EXPECT_LT(Vector3::Distance(npc->transform().Position(), rearDoor), 0.5f) << "he lands at the rear door";
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    EXPECT_TRUE(interactions->ForceEnter());
    EXPECT_TRUE(interactions->inVehicle);

    // Out of the seat he is on his feet, running off or coming at the hero.
    replay.Play(19 * Second - static_cast<int>(replay.Trace().size()));
    EXPECT_FALSE(dummy && dummy->gameObject().ActiveSelf()) << "the dummy went back to its pool";
    EXPECT_EQ(taken->DummyDriver.Get(), nullptr);
    ASSERT_TRUE(npc && npc->gameObject().ActiveSelf());
    EXPECT_FALSE(pulled->IsDead());
    EXPECT_EQ(npc->CurrentControllerType(), Game::NPC::BaseNPC::NPCControllerType::Smart);
    EXPECT_GT(Vector3::Distance(npc->transform().Position(), rearDoor), 3.0f) << "he ran off";

    // Out again, beside another car: a burst through its door kills its driver, who slumps in his seat.
    replay.Play(22 * Second - static_cast<int>(replay.Trace().size()));
    EXPECT_FALSE(interactions->inVehicle);
    Game::Vehicle::DrivableVehicle* target = CarWithADriver(taken);
    ASSERT_NE(target, nullptr);
    HoldStill(*target);
    const engine::Ref<DummyDriver> victim = target->DummyDriver;
    StandToShootTheDriver(replay, *target->DummyDriver->DriverStatus, *target, 4.0f);
    replay.Play(29 * Second - static_cast<int>(replay.Trace().size()));
    ASSERT_TRUE(victim);
    EXPECT_TRUE(victim->DriverDead);
    EXPECT_TRUE(victim->HaveDriver()) << "he stays slumped in his seat";
    EXPECT_EQ(target->DummyDriver.Get(), victim.Get());
    EXPECT_TRUE(target->gameObject().ActiveSelf()) << "the car stands braked where it was";

    // The pull-out and the shot driver are two crimes: a star, earned. He goes back to the car he took, gets in,
    // drives off along its road and brakes to a stop.
    EXPECT_LE(Game::FactionsManager::Instance().GetPlayerRelationsValue(Game::Faction::Police), -2.0f) << "a star";
    StandBesideTheDriversDoor(replay, *taken, 1.2f);
    const Vector3 parked = taken->transform().Position();
    replay.Play(40 * Second - static_cast<int>(replay.Trace().size()));
    ASSERT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), taken);
    const Vector3 stoppedAt = taken->transform().Position();
    EXPECT_GT(FlatDistance(stoppedAt, parked), 20.0f) << "he drove off";
    EXPECT_LT(taken->MainRigidbody()->Velocity().Magnitude(), 1.0f) << "and stopped";

    // A police car comes for him with its siren and stops beside his car; its officer gets out beside it and the
    // car falls silent.
    Game::Vehicle::Autopilot* stopped = nullptr;
    bool sirenHeard = false;
    int lightChanges = 0, markChanges = 0;
    std::optional<std::pair<bool, bool>> lastLights;
    while (!replay.Finished() && !stopped) {
        replay.Play(1);
        for (const auto& vehicle : Game::Traffic::TrafficManager::Instance().SpawnedVehicles())
            if (auto* autopilot = vehicle->gameObject().GetComponentInChildren<Game::Vehicle::Autopilot>()) {
                const auto* siren = vehicle->GetComponent<Game::Vehicle::PoliceSiren>();
                if (siren && siren->Working()) {
                    sirenHeard = sirenHeard || siren->SirenAudioSource->IsPlaying();
                    const std::pair<bool, bool> now{siren->ActiveRedLight(), siren->ActiveRedMark()};
                    lightChanges += lastLights && lastLights->first != now.first ? 1 : 0;
                    markChanges += lastLights && lastLights->second != now.second ? 1 : 0;
                    lastLights = now;
                }
                if (autopilot->DriverExit)
                    stopped = autopilot;
            }
    }
    EXPECT_TRUE(sirenHeard) << "a police car came with its siren";
    EXPECT_GT(lightChanges, 0) << "its roof lights flash";
    EXPECT_GT(markChanges, lightChanges) << "its map mark blinks, faster than the lights";
    ASSERT_NE(stopped, nullptr) << "no police car reached the hero";
    const engine::Ref<Game::Vehicle::DrivableVehicle> police =
        stopped->gameObject().GetComponentInParent<Game::Vehicle::DrivableVehicle>();
    ASSERT_TRUE(police);
    EXPECT_LT(FlatDistance(police->transform().Position(), stoppedAt), stopped->MaxDistanceToDrop);
    const DummyDriver* officerSeat = police->gameObject().GetComponentInChildren<DummyDriver>();
    ASSERT_NE(officerSeat, nullptr);
    const engine::Ref<Game::Character::HitEntity> officer = officerSeat->InitedStatusNPC();
    ASSERT_TRUE(officer) << "an officer takes the seated one's place";
    replay.Play(4 * Second);
    ASSERT_TRUE(officer);
    EXPECT_EQ(officer->Faction, Game::Faction::Police);
    EXPECT_FALSE(officer->transform().IsChildOf(police->transform()));
    EXPECT_LT(FlatDistance(officer->transform().Position(), police->transform().Position()), 6.0f);
    EXPECT_FALSE(police->GetComponent<Game::Vehicle::PoliceSiren>()->Working());
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_LT(FlatDistance(taken->transform().Position(), stoppedAt), 1.0f) << "his car stood where he stopped it";
}

// The play of the suite: the hero walks up to a car waiting at the red light by his start and gets in; its
// driver is pulled out at the rear door, runs off and walks on, and the hero drives off in his car.
TEST(CityDriversTest, InThePlayTheHeroPullsTheDriverOutOfACarWaitingAtTheLights)
{
    const std::optional<Play> play = FindPlay("PullADriverOutAtTheLights");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    // The car on offer as he presses the key, and whether it stood held up at the light then.
    engine::Ref<Game::Vehicle::DrivableVehicle> offered;
    bool heldUp = false;
    while (!replay.Finished() && !interactions->ForceEnter()) {
        offered = interactions->LastDrivableVehicle;
        const auto* driver = offered ? offered->gameObject().GetComponentInChildren<Game::Traffic::TrafficDriver>() : nullptr;
        heldUp = driver && driver->RoadBlocked() && std::abs(offered->Speed()) < 1.0f;
        replay.Play(1);
    }
    ASSERT_TRUE(interactions->ForceEnter()) << "he never pulled a driver out";
    ASSERT_TRUE(offered);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), offered.Get());
    EXPECT_TRUE(heldUp) << "the car waited at the red light";
    const engine::Ref<DummyDriver> dummy = offered->DummyDriver;
    ASSERT_TRUE(dummy);
    const Vector3 rearDoor = offered->VehiclePoints.EnterFromPositions[2]->Position();

    Game::NPC::HumanoidStatusNPC* pulled = PlayUntilPulledOut(replay, dummy);
    ASSERT_NE(pulled, nullptr) << "nobody was pulled out";
    const engine::Ref<Game::NPC::BaseNPC> npc = pulled->BaseNPC;
    EXPECT_LT(Vector3::Distance(npc->transform().Position(), rearDoor), 0.5f) << "he lands at the rear door";
    const Vector3 seated = offered->transform().Position();
    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_GT(FlatDistance(offered->transform().Position(), seated), 5.0f) << "he drove off in the car";
    ASSERT_TRUE(npc && npc->gameObject().ActiveSelf());
    EXPECT_FALSE(pulled->IsDead());
    EXPECT_GT(Vector3::Distance(npc->transform().Position(), rearDoor), 3.0f) << "he ran off and walks on";
    EXPECT_EQ(npc->CurrentControllerType(), Game::NPC::BaseNPC::NPCControllerType::Pedestrian);
}

} // namespace
} // namespace app
