// The tank in the square west of the hero's start, played as a scripted run: the Action key puts the hero in
// through the hatch; he fires its gun at the box at the square's far end, drives it up the square over a man who
// has come to stand ahead of it, pulls back until it stops and reverses, turns it on the spot and gets out
// beside it.
#include "app/CityReplay.h"

#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/vehicles/DrivableTank.h"
#include "src/vehicles/TankController.h"
#include "src/vehicles/guns/TankGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vector3;
using Game::Character::PlayerInteractionsManager;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankController;

// On the square west of the tank's left track, facing it.
const Vector3 BesideTheTank{-103.0f, 0.15f, 0.0f};
// The script's frames: the Action key that gets him in, the drive after the shot, the pull back, the turn, the
// Action key that gets him out.
constexpr int EnterAt = 30, DriveFrom = 232, PullBackFrom = 412, TurnFrom = 622, GetOutAt = 802;

const Game::Character::HitEntity& TargetBox()
{
    engine::GameObject* box = engine::GameObject::Find("TankTargetBox");
    EXPECT_NE(box, nullptr);
    return *box->GetComponent<Game::Character::HitEntity>();
}

DrivableTank& Tank()
{
    engine::GameObject* tank = engine::GameObject::Find("Tank 1");
    EXPECT_NE(tank, nullptr);
    return *tank->GetComponent<DrivableTank>();
}

// A man standing in the square ahead of the tank, as a placed NPC stands.
Game::NPC::BaseStatusNPC* Loiterer()
{
    engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/NPC/CowardCivilian");
    EXPECT_NE(prototype, nullptr);
    engine::GameObject* man = Game::GlobalComponent::PoolManager::Instance().GetFromPool(
        *prototype, {-100.0f, 0.15f, 16.0f}, engine::Quaternion::Euler(0, 180, 0));
    return man->GetComponent<Game::NPC::BaseNPC>()->StatusNpc.Get();
}

TEST(CityTankTest, TheHeroFiresTheTankAtTheBoxDrivesItOverAManBacksUpTurnsItOnTheSpotAndGetsOut)
{
    CityReplay replay("CityTank");
    replay.PlaceHero(BesideTheTank, 90.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableTank& tank = Tank();
    replay.Play(EnterAt + 10);
    ASSERT_TRUE(interactions->inVehicle) << "never got in";
    auto* controller = dynamic_cast<TankController*>(tank.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPersonVehicle");
    EXPECT_EQ(PlayerInteractionsManager::Player()->transform().Parent(), &tank.transform()) << "he rides along inside";
    ASSERT_NE(tank.Gun(), nullptr) << "the turret has no gun";

    const Game::Character::HitEntity& box = TargetBox();
    const float boxHealth = box.Health.Current;
    replay.Play(DriveFrom - EnterAt - 10);
    EXPECT_LT(box.Health.Current, boxHealth) << "the shot missed the box at the far end of the square";

    // Someone has wandered into the square since.
    Game::NPC::BaseStatusNPC* man = Loiterer();
    ASSERT_NE(man, nullptr);
    const float health = man->Health.Current;
    const Vector3 start = tank.transform().Position();
    float fastest = 0;
    for (int frame = DriveFrom; frame < PullBackFrom; ++frame) {
        replay.Play(1);
        fastest = std::max(fastest, Vector3::Dot(tank.MainRigidbody()->Velocity(), tank.transform().Forward()));
    }
    EXPECT_GT(tank.transform().Position().z, start.z + 10.0f) << "it did not drive up the square";
    EXPECT_LT(std::abs(tank.transform().Position().x - start.x), 1.0f) << "it strayed off its line";
    EXPECT_GT(fastest, 7.0f);
    EXPECT_LE(man->Health.Current, health - DrivableTank::CrushDamage) << "the man it ran into was not crushed";

    bool reversed = false, backwards = false;
    for (int frame = PullBackFrom; frame < TurnFrom; ++frame) {
        replay.Play(1);
        reversed = reversed || controller->Reversing();
        backwards = backwards || Vector3::Dot(tank.MainRigidbody()->Velocity(), tank.transform().Forward()) < -0.5f;
    }
    EXPECT_TRUE(reversed && backwards) << "pulled back, it never backed up";
    EXPECT_LT(tank.MainRigidbody()->Velocity().Magnitude(), 0.3f) << "let go, it did not come to a stop";

    const float heading = tank.transform().EulerAngles().y;
    const Vector3 before = tank.transform().Position();
    replay.Play(GetOutAt - TurnFrom);
    EXPECT_GT(engine::Mathf::DeltaAngle(heading, tank.transform().EulerAngles().y), 45.0f) << "D did not turn it right";
    EXPECT_LT(Vector3::Distance(before, tank.transform().Position()), 1.0f) << "it did not turn on the spot";

    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(tank.Controller(), nullptr);
    EXPECT_EQ(tank.Gun(), nullptr) << "the gun stayed on the empty tank";
    const TracedFrame& last = replay.Trace().back();
    EXPECT_EQ(last.cameraMode, "ThirdPerson");
    EXPECT_EQ(PlayerInteractionsManager::Player()->transform().Parent(), nullptr);
    const Vector3 parked = tank.transform().Position();
    const float away = Vector3::Distance(Vector3(last.position.x, 0, last.position.z), Vector3(parked.x, 0, parked.z));
    EXPECT_GT(away, 1.75f) << "he got out inside the hull";
    EXPECT_LT(away, 4.0f) << "he got out away from the tank";
}

} // namespace
} // namespace app
