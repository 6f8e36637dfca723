// The hero's walk through the city, played as scripted runs and read back from their traces: a walk, a sprint,
// a jump onto a kiosk's roof and a swim across the river; and a fall from a roof that costs health.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/quests/UIMarkManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

float HorizontalSpeed(const TracedFrame& frame) { return std::hypot(frame.velocity.x, frame.velocity.z); }

// Kiosk 11, north of the river: 8 by 8 and 2.5 high on a 0.15 kerb.
constexpr float KioskX = -275.35f, KioskZ = 281.649f, KioskRoof = 2.65f;
constexpr float WaterSurface = -1.5f, NorthBank = 225.0f, SouthBank = 175.0f;

bool OnKioskRoof(const TracedFrame& f)
{
    return f.InState("Grounded") && std::abs(f.position.y - KioskRoof) < 0.1f && std::abs(f.position.x - KioskX) < 4
           && std::abs(f.position.z - KioskZ) < 4;
}

// North of the river, running south at the kiosk: the hero walks, jumps onto its roof, rests, walks off its far
// edge, sprints to the embankment, drops into the river and swims across to the south wall.
class CityWalkTest : public ::testing::Test {
protected:
    static void Walk(CityReplay& replay)
    {
        replay.PlaceHero({-277.5f, 0.2f, 299.5f}, 182.3f);
        replay.Play();
    }
};

TEST_F(CityWalkTest, TheHeroWalksJumpsOntoARoofSprintsAndSwimsAcrossTheRiver)
{
    CityReplay replay("CityWalk");
    Walk(replay);
    const std::vector<TracedFrame>& trace = replay.Trace();
    ASSERT_EQ(trace.size(), std::size_t{3914});
    ASSERT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TracedFrame& f) { return f.hero; }));

    // A walk on the pavement, followed by the third-person camera from behind (he heads south).
    const TracedFrame& walking = trace[80];
    EXPECT_EQ(walking.moveState, "Default");
    EXPECT_NEAR(HorizontalSpeed(walking), 3.5f, 0.2f);
    EXPECT_EQ(walking.cameraMode, "ThirdPerson");
    EXPECT_GT(walking.cameraPosition.z, walking.position.z + 2);

    // The jump costs stamina and lands him on the roof without a hurt; resting there gives the stamina back.
    const int jump = FirstFrame(trace, 0, [](const TracedFrame& f) { return f.velocity.y > 5; });
    ASSERT_GE(jump, 0);
    EXPECT_LT(trace[jump].stamina, trace[jump - 1].stamina);
    const int roof = FirstFrame(trace, jump, OnKioskRoof);
    ASSERT_GT(roof, jump) << "never stood on the kiosk's roof";
    EXPECT_TRUE(FirstFrame(trace, jump, [](const TracedFrame& f) { return f.InState("Airborne"); }) < roof);
    const int rested = FirstFrame(trace, roof, [](const TracedFrame& f) { return f.stamina > 99.9f; });
    EXPECT_TRUE(rested > roof && OnKioskRoof(trace[rested])) << "the stamina spent on the jump never came back";

    // Off the roof, a sprint: faster, and it spends stamina.
    const int sprint = FirstFrame(trace, roof, [](const TracedFrame& f) { return f.moveState == "Sprint"; });
    ASSERT_GT(sprint, roof);
    EXPECT_NEAR(HorizontalSpeed(trace[sprint + 60]), 6.0f, 0.2f);
    EXPECT_LT(trace[sprint + 60].stamina, trace[sprint].stamina);
    EXPECT_NEAR(trace[sprint + 60].position.y, 0.0f, 0.2f) << "on the street";

    // Into the river by the north bank, across it swimming, to the south wall; swimming spends stamina.
    const int swim = FirstFrame(trace, sprint, [](const TracedFrame& f) { return f.InState("Swimming"); });
    ASSERT_GT(swim, sprint);
    EXPECT_GT(trace[swim].position.z, NorthBank - 10);
    EXPECT_LT(trace[swim].position.y, WaterSurface);
    const TracedFrame& last = trace.back();
    EXPECT_TRUE(last.InState("Swimming"));
    EXPECT_LT(last.position.z, SouthBank + 1) << "did not cross the river";
    EXPECT_LT(last.stamina, trace[swim].stamina);
    // No fall on the way hurt him.
    EXPECT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TracedFrame& f) { return f.health == 100; }));
}

TEST_F(CityWalkTest, TheSameScriptGivesTheSameTraceTwice)
{
    // One city at a time, as two runs of the game would be.
    auto lines = [] {
        CityReplay replay("CityWalk");
        Walk(replay);
        return replay.Lines();
    };
    const std::vector<std::string> first = lines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, lines());
}

// Off the edge of a 16-unit roof onto a kiosk below: the fall is fast enough to hurt, and hurts once he lands.
TEST(CityFallTest, AFallFromARoofCostsHealthOnLanding)
{
    CityReplay replay("CityFall");
    replay.PlaceHero({177, 16.2f, 119}, 0);
    const std::vector<TracedFrame>& trace = replay.Play();
    const int falling = FirstFrame(trace, 0, [](const TracedFrame& f) { return f.velocity.y < -10; });
    ASSERT_GT(falling, 0) << "never fell fast";
    EXPECT_EQ(trace[falling].health, 100);
    const int hurt = FirstFrame(trace, falling, [](const TracedFrame& f) { return f.health < 100; });
    ASSERT_GT(hurt, falling);
    EXPECT_LT(trace[hurt].position.y, 3.0f) << "hurt before landing";
    EXPECT_GT(trace.back().health, 80);
    EXPECT_LT(trace.back().health, 95);
}

// A hero switched while he drives the parked car leaves it at once and stands where the old hero was.
TEST(CityHeroSwitchTest, SwitchingWhileDrivingLeavesTheCarAndStandsWhereTheOldHeroWas)
{
    CityReplay replay("CityFall");
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_NE(car, nullptr);
    interactions->InstantEnterVehicle(*car, false);
    replay.Play(30);
    ASSERT_TRUE(interactions->inVehicle);
    auto& players = Game::Character::CharacterController::PlayerManager::Instance();
    const engine::Transform& old = players.Player->transform();

    players.SwitchPlayer(*engine::Resources::LoadPrototype("Prefabs/Hero"));
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(players.IsOriginalPlayer());
    EXPECT_GT(engine::Vector3::Distance(old.Position(), car->transform().Position()), 1.0f) << "still in the car";
    EXPECT_LT(engine::Vector3::Distance(players.Player->transform().Position(), old.Position()), 0.01f);
    replay.Play(30);
    EXPECT_FALSE(players.IsGettingInOrOut());
}

} // namespace
} // namespace app

namespace app {
namespace {

// Getting into the parked car and out again each point the quest arrow afresh: with no quest marked, a shown
// mark goes.
TEST(CityQuestArrowTest, EnteringAndLeavingTheCarRefreshTheQuestArrow)
{
    CityReplay replay("CityFall");
    auto* marks = engine::GameObject::Create("Marks")->AddComponent<Game::GlobalComponent::UIMarkManager>();
    marks->m_StaticMark.mark = engine::GameObject::Create("Mark")->AddComponent<Game::GlobalComponent::UIMarkViewBase>();
    engine::GameObject& mark = marks->m_StaticMark.mark->gameObject();
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    auto* car = engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    interactions->InstantEnterVehicle(*car, false);
    EXPECT_FALSE(mark.ActiveSelf());
    replay.Play(30);
    mark.SetActive(true);
    interactions->InstantExitVehicle(false);
    EXPECT_FALSE(mark.ActiveSelf());
}

} // namespace
} // namespace app

namespace app {
namespace {

// In a development build F swaps the hero for the game camera's debug mode, which W flies, and back; the trace
// names the mode. Without the development tools F does nothing.
TEST(CityDebugCameraTest, FFliesTheDebugCameraInDevelopmentBuildsOnly)
{
    CityReplay replay("CityDebugCamera");
    const std::vector<TracedFrame>& trace = replay.Play();
    ASSERT_EQ(trace.size(), std::size_t{92});
    const TracedFrame& before = trace[29];
    const TracedFrame& flown = trace[60];
    const TracedFrame& back = trace.back();
    if (!CITY_DEVELOPMENT_TOOLS) {
        EXPECT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TracedFrame& f) { return f.cameraMode == "ThirdPerson"; }));
        return;
    }
    EXPECT_EQ(before.cameraMode, "ThirdPerson");
    EXPECT_EQ(flown.cameraMode, "Debug");
    EXPECT_GT(engine::Vector3::Distance(flown.cameraPosition, trace[31].cameraPosition), 0.3f) << "W did not fly it";
    EXPECT_EQ(back.cameraMode, "ThirdPerson");
    ASSERT_TRUE(back.hero);
    EXPECT_LT(engine::Vector3::Distance(back.position, before.position), 0.05f) << "the hero moved while put away";
}

// Standing with his back to a building, the third-person camera cannot keep its minimum distance behind him
// and stay out of the wall: it comes forward along its view, off the wall, and still looks over him.
TEST(CityCameraTest, WithHisBackToABuildingTheCameraStaysOutOfTheWall)
{
    constexpr float EastFace = 14.367f; // of Building 357
    CityReplay replay("CityIdle");
    replay.PlaceHero({EastFace + 0.45f, 0.15f, 30.26f}, 90.0f);
    const std::vector<TracedFrame>& trace = replay.Play();
    ASSERT_GT(trace.size(), std::size_t{120});
    for (std::size_t i = 60; i < trace.size(); ++i) {
        const TracedFrame& f = trace[i];
        ASSERT_EQ(f.cameraMode, "ThirdPerson");
        EXPECT_GT(f.cameraPosition.x, EastFace + 0.05f) << "the camera is inside the wall at frame " << i;
    }
    const TracedFrame& last = trace.back();
    EXPECT_LT(last.cameraPosition.x, last.position.x) << "the camera is no longer behind him";
}

} // namespace
} // namespace app
