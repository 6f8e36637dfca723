// The two walking machines parked on the lot west of the start, played as scripted runs: the Action key walks
// the hero to the bigfoot and into it; it stands up, walks forward on W, turns a quarter right on L and a quarter
// left on Q, about on a pull back on S, shoots its lasers standing (never walking or turning), and sits down
// again when he gets out with the Action key; in the spider
// he walks forward, and its upper part with its guns turns where the camera looks.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/looks/HideMe.h"
#include "src/vehicles/DrivableMech.h"
#include "src/vehicles/MechAnimationController.h"
#include "src/vehicles/MechController.h"
#include "src/vehicles/guns/MechGunController.h"
#include "src/weapons/RangedWeapon.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

using engine::Vector3;
using Game::Character::PlayerInteractionsManager;
using Game::Mech::DrivableMech;

// On the lot west of the bigfoot, facing it.
const Vector3 BesideTheBigfoot{-105.0f, 0.16f, -30.0f};
// The script's frames: the Action key that boards, the walk, the right and the left quarter turns, the pull
// back, fire held standing, walking and turning, the Action key that gets him out.
constexpr int WalkFrom = 272, RightAt = 512, LeftAt = 664, BackFrom = 816, FireFrom = 1056, FireWalkingFrom = 1116,
              FireTurningFrom = 1176, OutAt = 1296;

// On the lot west of the spider, facing it.
const Vector3 BesideTheSpider{-105.5f, 0.16f, -15.0f};
// The spider script's frames: the walk, the look round, the turn on D, the Action key that gets him out.
constexpr int SpiderWalkFrom = 272, LookFrom = 452, TurnFrom = 572, SpiderOutAt = 752;

DrivableMech& Machine(const char* name)
{
    engine::GameObject* mech = engine::GameObject::Find(std::string("Vehicles/") + name);
    EXPECT_NE(mech, nullptr);
    return *mech->GetComponent<DrivableMech>();
}

float Yaw(const engine::Transform& t)
{
    const Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST(CityWalkingMachineTest, TheHeroWalksTheBigfootTurnsItAndGetsOut)
{
    CityReplay replay("CityBigfoot");
    replay.PlaceHero(BesideTheBigfoot, 90.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableMech& mech = Machine("Bigfoot 1");
    engine::Animator& animator = *mech.AnimationController->GetAnimator();
    EXPECT_FALSE(animator.Enabled()) << "parked";

    replay.Play(WalkFrom);
    ASSERT_TRUE(interactions->inVehicle) << "never got in";
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &mech);
    ASSERT_NE(dynamic_cast<Game::Mech::MechController*>(mech.Controller()), nullptr);
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPerson");
    const auto* looks = interactions->Player()->GetComponent<Game::Character::HideMe>();
    ASSERT_NE(looks, nullptr);
    EXPECT_TRUE(looks->IsHiden()) << "the hero shows outside the cabin";
    const Vector3 start = mech.transform().Position();
    const Vector3 ahead = -mech.transform().Forward();
    const float heading = Yaw(mech.transform());

    replay.Play(RightAt - WalkFrom);
    const Vector3 walked = mech.transform().Position() - start;
    EXPECT_GT(Vector3::Dot(walked, ahead), 5.0f) << "W walks it forward, along its -z";
    EXPECT_NEAR(Turned(heading, Yaw(mech.transform())), 0.0f, 3.0f);

    replay.Play(LeftAt - RightAt);
    EXPECT_NEAR(Turned(heading, Yaw(mech.transform())), 90.0f, 8.0f) << "L turns it a quarter right";
    replay.Play(BackFrom - LeftAt);
    EXPECT_NEAR(Turned(heading, Yaw(mech.transform())), 0.0f, 8.0f) << "Q turns it a quarter left";
    replay.Play(FireFrom - BackFrom);
    EXPECT_NEAR(std::fabs(Turned(heading, Yaw(mech.transform()))), 180.0f, 10.0f) << "a pull back turns it about";

    auto* guns = mech.GunController();
    ASSERT_NE(guns, nullptr) << "armed while driven";
    ASSERT_NE(guns->Laser(0), nullptr);
    ASSERT_NE(guns->Laser(1), nullptr);
    struct Phase {
        const char* name;
        int until;
        bool shooting;
    };
    int at = FireFrom;
    for (const Phase& p : {Phase{"standing", FireWalkingFrom, true}, Phase{"walking", FireTurningFrom, false},
                           Phase{"turning", OutAt, false}}) {
        SCOPED_TRACE(p.name);
        // Half a second in, past the blends.
        replay.Play((p.until - at) / 2);
        EXPECT_EQ(animator.GetBool("MakeShoot"), p.shooting);
        replay.Play(p.until - at - (p.until - at) / 2);
        at = p.until;
    }
    EXPECT_GT(guns->Laser(0)->LastAttackTime(), 0.0f) << "the first laser never fired";
    EXPECT_GT(guns->Laser(1)->LastAttackTime(), 0.0f) << "the second laser never fired";

    replay.Play();
    EXPECT_FALSE(interactions->inVehicle) << "never got out";
    EXPECT_EQ(mech.Controller(), nullptr);
    EXPECT_EQ(mech.GunController(), nullptr) << "the guns went back to their pool";
    EXPECT_FALSE(animator.Enabled()) << "sat down and stopped";
    EXPECT_FALSE(looks->IsHiden());
    EXPECT_GT((replay.Trace().back().position - mech.transform().Position()).Magnitude(), 1.0f)
        << "the hero stands beside it";
}

TEST(CityWalkingMachineTest, TheHeroWalksTheSpiderWhichTurnsItsGunsWhereTheCameraLooks)
{
    CityReplay replay("CitySpider");
    replay.PlaceHero(BesideTheSpider, 90.0f);
    auto* interactions = PlayerInteractionsManager::Instance();
    DrivableMech& mech = Machine("Spider 1");
    ASSERT_NE(mech.rotatedPart, nullptr);
    const engine::Transform& guns = mech.rotatedPart->transform();
    // Where the guns point (their -z) against where the camera looks, level.
    auto aimed = [&replay, &guns] {
        const Vector3 c = replay.Trace().back().cameraRotation;
        const Vector3 look = engine::Quaternion::Euler(0, c.y, 0) * Vector3::Forward();
        Vector3 g = -guns.Forward();
        g.y = 0;
        return Vector3::Dot(g.Normalized(), look);
    };

    replay.Play(SpiderWalkFrom);
    ASSERT_TRUE(interactions->inVehicle) << "never got in";
    EXPECT_EQ(interactions->LastDrivableVehicle.Get(), &mech);
    EXPECT_EQ(replay.Trace().back().cameraMode, "ThirdPerson");
    const Vector3 start = mech.transform().Position();
    const Vector3 ahead = -mech.transform().Forward();
    replay.Play(LookFrom - SpiderWalkFrom);
    EXPECT_GT(Vector3::Dot(mech.transform().Position() - start, ahead), 3.0f) << "W walks it forward, along its -z";
    EXPECT_GT(mech.transform().Up().y, 0.99f) << "level on flat ground";
    EXPECT_GT(aimed(), 0.97f) << "the guns look where the camera looks";

    const float lookedFrom = replay.Trace().back().cameraRotation.y;
    replay.Play(TurnFrom - LookFrom);
    EXPECT_GT(std::fabs(Turned(lookedFrom, replay.Trace().back().cameraRotation.y)), 20.0f) << "the camera looked round";
    EXPECT_GT(aimed(), 0.97f) << "the guns followed the camera";
    const float heading = Yaw(mech.transform());
    replay.Play(SpiderOutAt - TurnFrom);
    EXPECT_GT(Turned(heading, Yaw(mech.transform())), 30.0f) << "D turns it right";

    replay.Play();
    EXPECT_FALSE(interactions->inVehicle) << "never got out";
    EXPECT_FALSE(mech.AnimationController->GetAnimator()->Enabled()) << "crouched down and stopped";
}

} // namespace
} // namespace app
