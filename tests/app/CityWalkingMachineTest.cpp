// The two walking machines parked on the lot west of the start, played as scripted runs: the Action key walks
// the hero to the bigfoot and into it; it stands up, walks forward on W, turns a quarter right on L and a quarter
// left on Q, about on a pull back on S, and sits down again when he gets out with the Action key.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/DrivableMech.h"
#include "src/vehicles/MechAnimationController.h"
#include "src/vehicles/MechController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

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
// back, the Action key that gets him out.
constexpr int BoardAt = 30, WalkFrom = 272, RightAt = 512, LeftAt = 664, BackFrom = 816, OutAt = 1056;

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
    replay.Play(OutAt - BackFrom);
    EXPECT_NEAR(std::fabs(Turned(heading, Yaw(mech.transform()))), 180.0f, 10.0f) << "a pull back turns it about";

    replay.Play();
    EXPECT_FALSE(interactions->inVehicle) << "never got out";
    EXPECT_EQ(mech.Controller(), nullptr);
    EXPECT_FALSE(animator.Enabled()) << "sat down and stopped";
    EXPECT_GT((replay.Trace().back().position - mech.transform().Position()).Magnitude(), 1.0f)
        << "the hero stands beside it";
}

} // namespace
} // namespace app
