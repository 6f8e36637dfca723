// The hero's looks in the city, played as scripted runs: speed lines and the camera's shake while he sprints,
// the camera's jolt when he lands, and in the parked car his cape and cap come off while the sunglasses, kept
// on in city cars, stay; a vault's grab sound; the frame-rate display.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/SpeedEffect.h"
#include "src/character/looks/CloakResetter.h"
#include "src/core/BaseProfile.h"
#include "src/progress/Loadout.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Cloth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace app {
namespace {

using engine::GameObject;

float Speed(const TracedFrame& frame) { return frame.velocity.Magnitude(); }

// North of the river on a clear sidewalk, facing south: still, then a sprint of 1.5 s, then still again.
class CityEffectsTest : public ::testing::Test {
protected:
    CityEffectsTest() : replay("CityEffects") { replay.PlaceHero({-277.5f, 0.2f, 299.5f}, 182.3f); }

    CityReplay replay;
};

TEST_F(CityEffectsTest, SpeedLinesShowWhileTheHeroSprintsAndGoWhenHeStops)
{
    GameObject* effect = GameObject::Find("GameCamera/Rig/SpeedEffect");
    ASSERT_NE(effect, nullptr);
    GameObject& lines = effect->transform().Find("RootLines")->gameObject();
    const engine::Camera* camera = effect->GetComponent<engine::Camera>();

    replay.Play(30);
    EXPECT_FALSE(lines.ActiveSelf());
    EXPECT_FALSE(camera->Enabled());

    replay.Play(80); // up to speed: a sprint is just over the speed that enables the lines
    ASSERT_TRUE(replay.Trace().back().InState("Grounded"));
    EXPECT_GT(Speed(replay.Trace().back()), 5.0f);
    EXPECT_TRUE(lines.ActiveSelf());
    EXPECT_TRUE(camera->Enabled());
    // Barely over the enabling speed, the lines stand near the far end of their range.
    EXPECT_LT(lines.transform().LocalPosition().z, -7.5f);

    replay.Play();
    EXPECT_LT(Speed(replay.Trace().back()), 1.0f);
    EXPECT_FALSE(lines.ActiveSelf());
    EXPECT_FALSE(camera->Enabled());
}

// How far the camera's pitch and heading wander over frames from..to of the trace, degrees: straight ahead with
// the mouse left alone the following camera keeps both, so what moves them is a shake.
float Wander(const std::vector<TracedFrame>& trace, std::size_t from, std::size_t to)
{
    float wander = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        for (int axis = 0; axis < 2; ++axis) {
            const float turn = trace[i].cameraRotation[axis] - trace[from].cameraRotation[axis];
            wander = std::max(wander, std::abs(std::remainder(turn, 360.0f)));
        }
    return wander;
}

// Sprinting loops the sprint shake: the view wanders while he sprints straight ahead, steady before and after.
TEST_F(CityEffectsTest, SprintingShakesTheCameraAndStandingStillItIsSteady)
{
    const std::vector<TracedFrame>& trace = replay.Play();
    ASSERT_EQ(trace.size(), std::size_t{210});
    ASSERT_EQ(trace[60].moveState, "Sprint");
    EXPECT_LT(Wander(trace, 10, 30), 0.001f) << "the view moved standing still";
    EXPECT_GT(Wander(trace, 60, 120), 0.05f) << "no shake while sprinting";
    EXPECT_LT(Wander(trace, 140, 210), 0.001f) << "the view still moves once he stopped";
}

// A jump on the spot once the city has run for 5 s: landing plays the fall effect, which drops the view below
// where it follows the standing hero and lets it spring back.
TEST(CityLandingTest, ALandingJoltsTheCameraDownAndItSpringsBack)
{
    CityReplay replay("CityJumpLanding");
    replay.PlaceHero({-42.0f, 0.15f, -45.0f}, 0.0f);
    const std::vector<TracedFrame>& trace = replay.Play();
    auto height = [&](std::size_t i) { return trace[i].cameraPosition.y - trace[i].position.y; };
    const float standing = height(355);
    const int up = FirstFrame(trace, 360, [](const TracedFrame& f) { return f.position.y > 0.5f; });
    ASSERT_GT(up, 0) << "never jumped";
    const int landed = FirstFrame(trace, static_cast<std::size_t>(up), [](const TracedFrame& f) { return f.position.y < 0.4f; });
    ASSERT_GT(landed, up) << "never landed";
    float lowest = standing;
    for (std::size_t i = static_cast<std::size_t>(landed); i < static_cast<std::size_t>(landed) + 30; ++i)
        lowest = std::min(lowest, height(i));
    EXPECT_LT(lowest, standing - 0.2f) << "no jolt on landing";
    EXPECT_NEAR(height(trace.size() - 1), standing, 0.02f) << "the view did not come back";
}

// The frame-rate display at the foot of the HUD counts the replay's frames of 1/60 s over each half second.
TEST_F(CityEffectsTest, TheFrameRateShowsAtTheFootOfTheScreen)
{
    GameObject* display = GameObject::Find("UI/Canvas/Game/FrameRate");
    ASSERT_NE(display, nullptr);
    const auto* text = display->GetComponent<engine::ui::Text>();
    replay.Play(20);
    EXPECT_EQ(text->GetText(), "");
    replay.Play(20);
    // 30 or 31 frames, as the period's end falls between two frames.
    const std::string shown = text->GetText();
    EXPECT_TRUE(shown == "60 FPS" || shown == "62 FPS") << shown;
}

// Vaulting the park fence, the hero's climb state plays the grab of his hand on it where he stands.
TEST(CityAnimationSoundsTest, TheHeroGrabsTheFenceWithASoundAsHeVaultsIt)
{
    CityReplay replay("CityVault");
    const engine::Vector3 fence{-320.5f, 0.15f, -240.06f};
    replay.PlaceHero(fence + engine::Vector3(0, 0.05f, -1.5f), 0.0f);
    const std::shared_ptr<engine::AudioClip> grab = engine::Resources::Load<engine::AudioClip>("Sounds/Hero/Grab");
    ASSERT_NE(grab, nullptr);
    const auto grabPlaying = [&] {
        for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
            if (source->Clip() == grab && source->IsPlaying()
                && engine::Vector3::Distance(source->transform().Position(), fence) < 2.5f)
                return true;
        return false;
    };
    bool heard = false;
    while (!replay.Finished() && !heard) {
        replay.Play(1);
        heard = grabPlaying();
    }
    ASSERT_TRUE(heard);
    const int heardAt = static_cast<int>(replay.Trace().size()) - 1;
    replay.Play(10);
    const int vault = FirstFrameInState(replay.Trace(), "ClimbLow");
    ASSERT_GE(vault, 0);
    // The state begins as the 0.1 s blend into it starts; the trace names it once the blend is over.
    EXPECT_GE(vault - heardAt, 0) << "heard at frame " << heardAt << ", the vault began at " << vault;
    EXPECT_LE(vault - heardAt, 6) << "heard at frame " << heardAt << ", the vault began at " << vault;
}

// The saved loadout wears the catalogue's cap and sunglasses, as the shop puts them on; the hero stands at his
// start beside the parked car.
class CityAccessoriesTest : public ::testing::Test {
protected:
    static TempDirectory& Saves(TempDirectory& saves)
    {
        TestProfile saved(saves.Path());
        Game::Shop::Loadout loadout;
        loadout.Skin[std::string(Game::Shop::Loadout::KeyFromSkinSlot(Game::SkinSlot::Hat))] = 1001;
        loadout.Skin[std::string(Game::Shop::Loadout::KeyFromSkinSlot(Game::SkinSlot::Glass))] = 1002;
        Game::BaseProfile::StoreValue(loadout, Game::PlayerStoreProfile::loadoutSavingKey);
        return saves;
    }

    static GameObject& OnHead(const char* point)
    {
        return GameObject::Find("Hero")->transform().Find(std::string("metarig/hips/spine/chest/neck/head/") + point)->gameObject();
    }

    TempDirectory saves;
    CityReplay replay{"CityCar", "Game", Saves(saves).Path()};
};

TEST_F(CityAccessoriesTest, InTheCarTheCapeAndTheCapComeOffAndTheSunglassesStayUntilHeGetsOut)
{
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    GameObject& cape = GameObject::Find("Hero")->transform().Find("Cape")->gameObject();
    GameObject& cap = OnHead("HatPlaceholder");
    GameObject& sunglasses = OnHead("GlassPlaceholder");
    replay.Play(30);
    EXPECT_TRUE(cape.ActiveSelf());
    ASSERT_FALSE(interactions->NearestVehicles().empty()) << "the parked car is offered";

    interactions->GetIntoVehicle(); // the get-in button
    bool capOffOnTheWayIn = false;
    for (int frame = 0; frame < 300 && !interactions->sitInVehicle; ++frame) {
        replay.Play(1);
        capOffOnTheWayIn = capOffOnTheWayIn || (interactions->inVehicle && !cap.ActiveSelf());
    }
    ASSERT_TRUE(interactions->sitInVehicle);
    EXPECT_TRUE(capOffOnTheWayIn);
    replay.Play(2);
    EXPECT_FALSE(cap.ActiveSelf());
    EXPECT_TRUE(sunglasses.ActiveSelf());
    EXPECT_FALSE(cape.ActiveSelf());

    for (int frame = 0; frame < 300 && !interactions->IsPossibleGetOut(); ++frame) // seated and settled
        replay.Play(1);
    EXPECT_FALSE(cape.ActiveSelf());
    interactions->GetOutFromVehicle(false); // the get-out button
    for (int frame = 0; frame < 300 && interactions->inVehicle; ++frame)
        replay.Play(1);
    ASSERT_FALSE(interactions->inVehicle);
    replay.Play(1);
    EXPECT_TRUE(cap.ActiveSelf());
    EXPECT_TRUE(sunglasses.ActiveSelf());
    EXPECT_TRUE(cape.ActiveSelf());
    // The cape starts afresh where he stands: its cloth off for two frames, then hanging from his back.
    auto* cloth = cape.GetComponent<engine::Cloth>();
    replay.Play(5);
    EXPECT_TRUE(cloth->Enabled());
    EXPECT_TRUE(cape.GetComponent<Game::Character::CloakResetter>()->Reseted());
    EXPECT_LT(engine::Vector3::Distance(cloth->Points()[0], cape.transform().Position()), 1e-3f);
    EXPECT_LT(cloth->Points().back().y, cape.transform().Position().y - 0.4f);
}

} // namespace
} // namespace app
