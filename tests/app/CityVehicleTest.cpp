// The parked car in the city, played as a scripted run: from his start the hero is offered the car, the Action
// key walks him to its door and puts him in, he drives it up the street under the vehicle camera, brakes, and
// the Action key gets him out again.
#include "app/CityReplay.h"
#include "app/Plays.h"

#include "src/camera/CameraManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace app {
namespace {

using engine::Vector3;

float HorizontalSpeed(const TracedFrame& frame) { return std::hypot(frame.velocity.x, frame.velocity.z); }

bool Driving(const TracedFrame& f) { return f.cameraMode == "ThirdPersonVehicle"; }

// The car stands at (-45.6, -42) facing north; its left door point is 1.6 m to its west.
constexpr float CarX = -45.6f, CarZ = -42.0f, DoorX = -47.2f, DoorZ = -41.7f;
// The script's frames: the throttle, the brake and the Action key that gets him out.
constexpr int ThrottleFrom = 512, BrakeFrom = 752, GetOutAt = 992;

TEST(CityVehicleTest, TheHeroWalksToTheCarDrivesItUpTheStreetAndGetsOut)
{
    CityReplay replay("CityCarDrive");
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    ASSERT_NE(interactions, nullptr);
    const std::vector<TracedFrame>& trace = replay.Play(30);

    // Standing 4.7 m from the car at the start, the hero is offered it.
    EXPECT_TRUE(interactions->CurrentStateForGetInButton());
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), car);
    EXPECT_TRUE(interactions->GetInVehicleButton->ActiveSelf());

    replay.Play();
    ASSERT_TRUE(replay.Finished());

    // The walk round the car to its left door, then in: the vehicle camera takes over at the door.
    const int seated = FirstFrame(trace, 0, Driving);
    ASSERT_GT(seated, 32) << "never got in";
    EXPECT_TRUE(FirstFrame(trace, 32, [](const TracedFrame& f) { return HorizontalSpeed(f) > 2.0f; }) < seated)
        << "got in without walking to the door";
    EXPECT_NEAR(trace[seated + 10].position.x, DoorX, 0.3f);
    EXPECT_NEAR(trace[seated + 10].position.z, DoorZ, 0.3f);

    // Four seconds of throttle carry him (in the car) well up the street, straight, followed from behind and
    // above; the camera pulls back with the speed.
    ASSERT_LT(GetOutAt, static_cast<int>(trace.size()));
    const TracedFrame& fast = trace[BrakeFrom - 1];
    EXPECT_TRUE(Driving(fast));
    EXPECT_GT(fast.position.z, CarZ + 50.0f);
    EXPECT_NEAR(fast.position.x, DoorX, 1.0f);
    EXPECT_GT(HorizontalSpeed(fast), 20.0f);
    EXPECT_NEAR(fast.cameraPosition.x, CarX, 1.0f);
    EXPECT_LT(fast.cameraPosition.z, fast.position.z - 8.0f);
    EXPECT_GT(fast.cameraPosition.y, 2.5f);
    const TracedFrame& starting = trace[ThrottleFrom + 30];
    EXPECT_GT(fast.position.z - fast.cameraPosition.z, starting.position.z - starting.cameraPosition.z + 2.0f);

    // Braked to a stop, the Action key gets him out with the get-out clip; on foot the hero's camera is back.
    EXPECT_TRUE(Driving(trace[GetOutAt - 1]));
    EXPECT_LT(HorizontalSpeed(trace[GetOutAt - 1]), 1.5f); // stopped, or creeping back from the held brake
    const int out = FirstFrameInState(trace, "GetOutCar", BrakeFrom);
    ASSERT_GE(out, GetOutAt) << "never played the get-out, or before the key";
    EXPECT_LT(out, GetOutAt + 15);
    EXPECT_EQ(trace[out].cameraMode, "ThirdPerson");
    const int standing = FirstFrameInState(trace, "Grounded", out);
    ASSERT_GT(standing, out) << "never stood after getting out";
    const TracedFrame& last = trace.back();
    EXPECT_EQ(last.cameraMode, "ThirdPerson");
    EXPECT_FALSE(interactions->inVehicle);
    const engine::GameObject* hero = engine::GameObject::Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->transform().Parent(), nullptr);
    const Vector3 parked = car->transform().Position();
    EXPECT_GT(parked.z, CarZ + 60.0f) << "the car stayed where it was";
    EXPECT_LT(Vector3::Distance(Vector3(last.position.x, 0, last.position.z), Vector3(parked.x, 0, parked.z)), 3.0f)
        << "the hero got out away from the car";
    // Five seconds after getting out, the car he stands beside is offered again.
    EXPECT_TRUE(interactions->GetInVehicleButton->ActiveSelf());
    EXPECT_FALSE(interactions->OutFromCar());
}

// Physics steps 50 times a second under 60 frames: driven up the street, the car (and the hero in it) is drawn
// on its way between steps and the camera follows it so, both moving on every frame by about as much as on the
// frames beside it, never standing still for a frame.
TEST(CityVehicleTest, TheDrivenCarAndItsCameraMoveSmoothlyFromFrameToFrame)
{
    CityReplay replay("CityCarDrive");
    const std::vector<TracedFrame>& trace = replay.Play(BrakeFrom);
    ASSERT_TRUE(Driving(trace.back()));
    constexpr int Span = 6; // frames over which the steps fall differently on frames: five steps in six frames
    for (int from = ThrottleFrom + 60; from + Span < BrakeFrom; from += Span) {
        float carLeast = 1e9f, carMost = 0.0f, cameraLeast = 1e9f, cameraMost = 0.0f;
        for (int f = from; f < from + Span; ++f) {
            const float car = trace[f + 1].position.z - trace[f].position.z;
            const float camera = trace[f + 1].cameraPosition.z - trace[f].cameraPosition.z;
            carLeast = std::min(carLeast, car);
            carMost = std::max(carMost, car);
            cameraLeast = std::min(cameraLeast, camera);
            cameraMost = std::max(cameraMost, camera);
        }
        SCOPED_TRACE(from);
        ASSERT_GT(carMost, 0.05f) << "the car is not moving";
        EXPECT_GT(carLeast, 0.6f * carMost);
        EXPECT_GT(cameraLeast, 0.6f * cameraMost);
    }
}

// The walk round the car to its door leaves the car where it stood: the hero's body does not shove it. Let go of
// the pedal at speed, the car coasts to a stop on its own.
TEST(CityVehicleTest, TheWalkLeavesTheCarInPlaceAndAReleasedPedalCoastsToAStop)
{
    constexpr int Seated = 512, PedalReleased = 812, CoastEnds = 1412;
    CityReplay replay(CityReplay::ScriptFile{std::filesystem::path(CITY_PLAYS) / "DriveAndCoast.json", "DriveAndCoast"});
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    const Vector3 parked = car->transform().Position();
    const Vector3 heading = car->transform().Forward();
    const std::vector<TracedFrame>& trace = replay.Play(Seated);
    ASSERT_TRUE(Driving(trace.back())) << "not in the car yet";
    EXPECT_LT(Vector3::Distance(car->transform().Position(), parked), 0.1f);
    EXPECT_GT(Vector3::Dot(car->transform().Forward(), heading), std::cos(2.0f * engine::Mathf::Deg2Rad));

    replay.Play(PedalReleased - Seated);
    const engine::Rigidbody* body = car->MainRigidbody();
    ASSERT_NE(body, nullptr);
    const float released = body->Velocity().Magnitude();
    EXPECT_GT(released, 10.0f);
    replay.Play(60);
    EXPECT_LT(body->Velocity().Magnitude(), released - 1.0f) << "rolls on without slowing";
    replay.Play(CoastEnds - PedalReleased - 60);
    EXPECT_LT(body->Velocity().Magnitude(), 0.2f) << "never came to a stop";
}

// Shot dead at the wheel of the parked car: thrown out as a ragdoll that stays down, watched by the dead camera
// on its hips.
TEST(CityVehicleTest, DyingAtTheWheelPutsTheDeadCameraOnTheRagdollsHips)
{
    CityReplay replay("CityCar");
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    replay.Play(30);
    interactions->InstantEnterVehicle(*car, false);
    replay.Play(30);
    Game::Character::CharacterController::Player* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->InitiatedDriverStatus.Get(), nullptr);
    hero->InitiatedDriverStatus->OnHit(Game::Character::DamageType::Bullet, nullptr, 10000, car->transform().Position(),
                                       Vector3::Forward(), 0);
    EXPECT_FALSE(interactions->inVehicle);
    // A tenth of the jump out later he lies as a ragdoll, and the dead camera takes him.
    for (int frame = 0; frame < 60 && replay.Trace().back().cameraMode != "Dead"; ++frame)
        replay.Play(1);
    const TracedFrame& dead = replay.Trace().back();
    ASSERT_EQ(dead.cameraMode, "Dead");
    ASSERT_NE(hero->CurrentRagdoll(), nullptr);
    EXPECT_EQ(hero->CurrentRagdoll()->transform().Parent(), nullptr) << "the body lies under the car";
    const Game::Character::CameraManager* camera = Game::Character::CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->CameraTarget.Get(), nullptr);
    EXPECT_EQ(camera->CameraTarget->gameObject().Name(), "hips");
    EXPECT_EQ(camera->CameraTarget.Get(), hero->GetRagdollHips());
    const float distance = Vector3::Distance(dead.cameraPosition, camera->CameraTarget->Position());
    EXPECT_GT(distance, 1.0f);
    EXPECT_LT(distance, 10.0f);
}

// The play suite's drive into the river: from the promenade the parked car rolls down the slipway and sinks;
// the hero drowns in his seat, is thrown out dead, comes back at the nearest port behind the death screen and
// can play on; the death is reported as one in a vehicle.
TEST(CityVehicleTest, AHeroDrownedInASunkCarComesBackAtThePort)
{
    const std::optional<Play> play = FindPlay("DriveIntoTheRiver");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    Game::Character::CharacterController::Player* hero = Game::Character::PlayerInteractionsManager::Player();
    bool seated = false, sunk = false, died = false;
    while (!replay.Finished() && !(died && !hero->IsDead())) {
        replay.Play(1);
        seated = seated || interactions->inVehicle;
        sunk = sunk || car->transform().Position().y < -4.0f;
        died = died || hero->IsDead();
    }
    ASSERT_TRUE(seated) << "the hero never got into the car";
    ASSERT_TRUE(sunk) << "the car never went down into the river";
    ASSERT_TRUE(died) << "the hero never drowned in the sunk car";
    EXPECT_FALSE(hero->IsDead()) << "the drowned hero was never brought back";
    EXPECT_FALSE(interactions->inVehicle);
    const Vector3 port = engine::GameObject::Find("PortPoints/Port 2")->transform().Position();
    EXPECT_LT(Vector3::Distance(hero->transform().Position(), port), 1.0f);
    replay.Play(60);
    EXPECT_NE(replay.Trace().back().cameraMode, "Dead") << "the camera stayed on the body";
    EXPECT_LT(Vector3::Distance(hero->transform().Position(), port), 3.0f);
}

// Beside the car with the pistol in hand: while it reloads the car is not offered, and once loaded it is again.
TEST(CityVehicleTest, WhileTheGunReloadsTheCarIsNotOffered)
{
    CityReplay replay("CityCar");
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    replay.Play(30);
    ASSERT_TRUE(interactions->GetInVehicleButton->ActiveSelf());
    Game::Weapons::WeaponController* weapons =
        Game::Character::CharacterController::PlayerManager::Instance().WeaponController.Get();
    ASSERT_NE(weapons, nullptr);
    weapons->ChooseSlot(2);
    replay.Play(5);
    auto* pistol = dynamic_cast<Game::Weapons::RangedWeapon*>(weapons->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    pistol->IsRecharging = true;
    replay.Play(10);
    EXPECT_FALSE(interactions->GetInVehicleButton->ActiveSelf());
    pistol->IsRecharging = false;
    replay.Play(10);
    EXPECT_TRUE(interactions->GetInVehicleButton->ActiveSelf());
}

} // namespace
} // namespace app
