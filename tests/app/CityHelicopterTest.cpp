// The helicopter in the east park, played as scripted runs: the Action key walks the hero to its cabin door
// and puts him in; the cabin's boarding passes, the blades wind up under the climb key and it lifts off once
// they turn fast enough; forward tilts it and carries it on, a turn of the camera yaws it after, the fire
// button fires its minigun and the sink key brings it down again. Left in the air, it tips over once the hero's jump is over.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/DrivableHelicopter.h"
#include "src/vehicles/HelicopterController.h"
#include "src/vehicles/guns/HelicopterGunController.h"
#include "src/weapons/RangedWeapon.h"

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
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;

// On the lawn south of the helicopter's cabin door, facing it.
const Vector3 BesideTheHelicopter{324.6f, 0.15f, 19.0f};
// The script's frames: the Action key, the climb key held, forward, the camera's turn, the fire button, the sink
// key and the end.
constexpr int BoardAt = 30, ClimbFrom = 452, ForwardFrom = 1292, TurnFrom = 1652, FireFrom = 2012, SinkFrom = 2132,
              End = 2612;

TEST(CityHelicopterTest, TheHeroBoardsTheParkedHelicopterSpinsItUpLiftsOffTiltsYawsToTheCameraAndFires)
{
    CityReplay replay("CityHelicopter");
    replay.PlaceHero(BesideTheHelicopter, 0.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    auto& helicopter = *engine::GameObject::Find("Vehicles/Helicopter 1")->GetComponent<DrivableHelicopter>();
    const float parked = helicopter.transform().Position().y;
    replay.Play(BoardAt + 2);
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &helicopter) << "the helicopter is not offered beside it";

    replay.Play(ClimbFrom - BoardAt - 2);
    ASSERT_TRUE(interactions->inVehicle) << "never got in";
    auto* controller = dynamic_cast<HelicopterController*>(helicopter.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");

    // Held from the start, the climb key lifts it only once the blades turn at 10.
    int liftedAt = -1;
    float bladesAtLift = 0;
    while (static_cast<int>(replay.Trace().size()) < ForwardFrom) {
        replay.Play(1);
        if (liftedAt < 0 && helicopter.transform().Position().y > parked + 0.3f) {
            liftedAt = static_cast<int>(replay.Trace().size());
            bladesAtLift = helicopter.CurrentBladesRotateSpeed();
        }
    }
    ASSERT_GT(liftedAt, 0) << "never lifted";
    EXPECT_GE(bladesAtLift, controller->AvaibleToFlyBladesRotateSpeed);
    const float height = helicopter.transform().Position().y;
    EXPECT_GT(height, parked + 10.0f) << "climbed too little";
    EXPECT_FALSE(helicopter.IsGrounded());

    const Vector3 beforeForward = helicopter.transform().Position();
    const Vector3 facing = helicopter.transform().Forward();
    float nosedDown = 0;
    while (static_cast<int>(replay.Trace().size()) < TurnFrom) {
        replay.Play(1);
        nosedDown = std::min(nosedDown, helicopter.transform().Forward().y);
    }
    EXPECT_LT(nosedDown, -0.2f) << "forward did not tilt it";
    const Vector3 moved = helicopter.transform().Position() - beforeForward;
    EXPECT_GT(Vector3::Dot(Vector3(moved.x, 0, moved.z), Vector3(facing.x, 0, facing.z).Normalized()), 10.0f)
        << "forward did not carry it on";

    const float headingBefore = helicopter.transform().EulerAngles().y;
    replay.Play(FireFrom - TurnFrom);
    const float turned = engine::Mathf::DeltaAngle(headingBefore, helicopter.transform().EulerAngles().y);
    EXPECT_GT(std::abs(turned), 20.0f) << "did not yaw after the camera";
    const Vector3 look = replay.Trace().back().cameraRotation;
    EXPECT_LT(std::abs(engine::Mathf::DeltaAngle(look.y, helicopter.transform().EulerAngles().y)), 20.0f)
        << "does not face where the camera looks";

    // The pilot's minigun fires on the fire button.
    ASSERT_NE(helicopter.Guns(), nullptr);
    const Game::Weapons::RangedWeapon* minigun = helicopter.Guns()->Minigun();
    ASSERT_NE(minigun, nullptr);
    const float fireFrom = replay.Trace().back().time;
    replay.Play(SinkFrom - FireFrom);
    EXPECT_GT(minigun->LastAttackTime(), fireFrom) << "the minigun did not fire";
    const float beforeSink = helicopter.transform().Position().y;
    replay.Play(End - SinkFrom);
    EXPECT_LT(helicopter.transform().Position().y, beforeSink - 5.0f) << "the sink key did not bring it down";
    EXPECT_TRUE(interactions->inVehicle);
    EXPECT_TRUE(replay.Finished());
}

// Hovering over the park, the hero gets out: he jumps clear, and the empty helicopter hangs for the length of
// his jump, then tips over and falls.
TEST(CityHelicopterTest, LeftInTheAirTheHelicopterHangsForTheHerosJumpThenTipsOverAndFalls)
{
    constexpr int GetOutAt = 1352;
    CityReplay replay("CityHelicopterJumpOut");
    replay.PlaceHero(BesideTheHelicopter, 0.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    Game::Character::CharacterController::Player* hero = PlayerInteractionsManager::Player();
    auto& helicopter = *engine::GameObject::Find("Vehicles/Helicopter 1")->GetComponent<DrivableHelicopter>();
    const float parked = helicopter.transform().Position().y;
    replay.Play(GetOutAt);
    ASSERT_TRUE(interactions->inVehicle);
    const float height = helicopter.transform().Position().y;
    ASSERT_GT(height, parked + 5.0f) << "not up in the air";
    ASSERT_FALSE(helicopter.IsGrounded());

    replay.Play(3);
    EXPECT_FALSE(interactions->inVehicle) << "did not get out";
    EXPECT_TRUE(helicopter.TipOverPending());
    const int clear = static_cast<int>(HelicopterController::JumpOutFromHelicopterAnimationLenght / CityReplay::Frame);
    replay.Play(clear - 10);
    EXPECT_GT(helicopter.transform().Up().y, 0.98f) << "tipped over before the hero was clear";
    EXPECT_GT(helicopter.transform().Position().y, height - 0.5f) << "fell before the hero was clear";
    replay.Play(120);
    EXPECT_FALSE(helicopter.TipOverPending());
    EXPECT_LT(helicopter.transform().Up().y, 0.8f) << "did not tip over";
    EXPECT_LT(helicopter.transform().Position().y, height - 2.0f) << "did not fall";
    replay.Play();
    EXPECT_EQ(hero->transform().Parent(), nullptr) << "still in the seat";
    EXPECT_LT(hero->transform().Position().y, height - 3.0f) << "the hero did not come down";
}

} // namespace
} // namespace app
