// The bicycle parked on the side road south of the hero's start, played as scripted runs: the Action key walks
// the hero to it and puts him on; he pedals east along the road, leans forward, jumps and rides on, brakes and
// gets off with the Action key again; in the play suite's run he turns off the road and rides fast into the wall of the
// block beyond, is thrown off as a ragdoll that gets up again, and the bicycle falls over.
#include "app/CityReplay.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/BikeAnimatorController.h"
#include "src/vehicles/BikeController.h"
#include "src/vehicles/DrivableBike.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vector3;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::BikeController;
using Game::Vehicle::DrivableBike;

// On the pavement north of the bicycle, facing it.
const Vector3 BesideTheBicycle{-36.5f, 0.15f, -45.5f};
constexpr float BicycleX = -36.0f;
// The script's frames: the Action key that mounts him, the pedal, the lean, the jump, and the Action key that
// gets him off.
constexpr int MountAt = 30, PedalFrom = 272, LeanFrom = 362, JumpAt = 401, BrakeFrom = 583, GetOffAt = 823;

DrivableBike& Bicycle()
{
    engine::GameObject* bike = engine::GameObject::Find("Vehicles/Bicycle 1");
    EXPECT_NE(bike, nullptr);
    return *bike->GetComponent<DrivableBike>();
}

struct Ride {
    float topSpeed = 0, highest = 0, mostPitched = 0, leastStamina = 1000;
    bool seated = false, skeletonOnBike = false, pedalling = false;
};

TEST(CityTwoWheelerTest, TheHeroRidesTheBicycleLeansJumpsBrakesAndGetsOff)
{
    CityReplay replay("CityBicycle");
    replay.PlaceHero(BesideTheBicycle, 180.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableBike& bike = Bicycle();
    replay.Play(MountAt);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &bike) << "the bicycle is not offered beside it";

    replay.Play(PedalFrom - MountAt);
    ASSERT_TRUE(interactions->inVehicle) << "never got on";
    auto* controller = dynamic_cast<BikeController*>(bike.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->crashed) << "the controls are still locked after seating";
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");
    // Seated, the hero's skeleton is on the bicycle's rider, which its animator pedals.
    EXPECT_EQ(interactions->SkeletonOfCharacter()->Parent(), bike.metarig->Parent());
    EXPECT_TRUE(bike.animator()->Enabled());

    const Vector3 start = bike.transform().Position();
    float beforeLean = 0, leaned = 0, beforeJump = 0, jumpTop = 0;
    for (int frame = PedalFrom; frame < BrakeFrom; ++frame) {
        replay.Play(1);
        const engine::Transform& t = bike.transform();
        if (frame == LeanFrom - 1)
            beforeLean = t.EulerAngles().x;
        if (frame > LeanFrom && frame < JumpAt)
            leaned = std::max(leaned, std::abs(engine::Mathf::DeltaAngle(beforeLean, t.EulerAngles().x)));
        if (frame == JumpAt - 1)
            beforeJump = t.Position().y;
        if (frame > JumpAt && frame < JumpAt + 90)
            jumpTop = std::max(jumpTop, t.Position().y);
    }
    EXPECT_GT(leaned, 5.0f) << "the lean did not pitch the bicycle";
    EXPECT_GT(jumpTop, beforeJump + 1.0f) << "the jump did not lift it";
    EXPECT_TRUE(interactions->inVehicle) << "thrown off on the ride";
    const Vector3 ridden = bike.transform().Position();
    EXPECT_GT(ridden.x, start.x + 40.0f);
    EXPECT_LT(std::abs(ridden.z - start.z), 6.0f) << "strayed off the road";
    EXPECT_GT(bike.MainRigidbody()->Velocity().Magnitude(), 10.0f);
    EXPECT_LT(replay.Trace().back().stamina, 100.0f) << "the jump cost no stamina";

    const float braked = bike.MainRigidbody()->Velocity().Magnitude();
    replay.Play(GetOffAt - BrakeFrom);
    EXPECT_LT(bike.MainRigidbody()->Velocity().Magnitude(), braked / 3.0f) << "the brake did not slow it";
    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike.Controller(), nullptr);
    const TracedFrame& last = replay.Trace().back();
    EXPECT_EQ(last.cameraMode, "ThirdPerson");
    EXPECT_TRUE(last.InState("Grounded"));
    const Vector3 parked = bike.transform().Position();
    EXPECT_LT(Vector3::Distance(Vector3(last.position.x, 0, last.position.z), Vector3(parked.x, 0, parked.z)), 3.0f)
        << "got off away from the bicycle";
    EXPECT_EQ(interactions->SkeletonOfCharacter()->Parent(), &PlayerInteractionsManager::Player()->transform())
        << "the hero's skeleton stayed on the bicycle";
}

TEST(CityTwoWheelerTest, RiddenFastIntoAWallTheBicycleThrowsTheHeroOffAndFallsOver)
{
    const std::optional<Play> play = FindPlay("RideTheBicycleIntoAWall");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableBike& bike = Bicycle();
    Game::Character::CharacterController::Player* hero = PlayerInteractionsManager::Player();
    float speed = 0;
    int thrownAt = -1;
    while (!replay.Finished() && thrownAt < 0) {
        speed = bike.MainRigidbody()->Velocity().Magnitude();
        replay.Play(1);
        if (hero->CurrentRagdoll())
            thrownAt = static_cast<int>(replay.Trace().size());
    }
    ASSERT_GT(thrownAt, 0) << "never thrown off";
    EXPECT_GT(speed, 14.0f) << "not a fast crash";
    EXPECT_GT(bike.transform().Position().x, BicycleX + 30.0f);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(bike.Controller(), nullptr);
    replay.Play(120);
    EXPECT_LT(bike.transform().Up().y, 0.5f) << "the bicycle stayed upright";
    // Thrown clear of the bicycle, and up again within five seconds.
    replay.Play(180);
    EXPECT_EQ(hero->CurrentRagdoll(), nullptr) << "never got up";
    EXPECT_TRUE(replay.Trace().back().InState("Grounded"));
}

} // namespace
} // namespace app
