#include "DemoSceneFixture.h"

#include "src/camera/CameraManager.h"
#include "src/camera/demo/RTSProjector.h"
#include "src/camera/demo/SpawnDespawn.h"
#include "src/camera/events/CameraEvent.h"
#include "src/camera/modes/CameraMode.h"
#include "src/input/GameInput.h"
#include "src/input/InputManager.h"
#include "src/tools/LoopMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::CameraManager;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Modes::Type;

namespace {

// The camera modes demo, played headless: keys switch the modes, the walker (a stand-in for the hero, marked
// for the camera zones) walks its loop through the wide-angle zone.
class CameraModesDemoTest : public DemoSceneTest {
protected:
    static Type CurrentMode() { return CameraManager::Instance()->GetCurrentCameraMode()->Type(); }
};

TEST_F(CameraModesDemoTest, DigitKeysSwitchEachModeWithItsPreset)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraModes").IsValid());
    Step(10);
    EXPECT_EQ(CurrentMode(), Type::ThirdPerson);
    struct Case {
        KeyCode key;
        Type mode;
        InputPreset preset;
    };
    const Case cases[] = {
        {KeyCode::Alpha2, Type::FPS, InputPreset::FPS},       {KeyCode::Alpha3, Type::RTS, InputPreset::RTS},
        {KeyCode::Alpha4, Type::RPG, InputPreset::RPG},       {KeyCode::Alpha5, Type::Orbit, InputPreset::Orbit},
        {KeyCode::Alpha6, Type::LookAt, InputPreset::ThirdPerson},
        {KeyCode::Alpha7, Type::Debug, InputPreset::ThirdPerson},
        {KeyCode::Alpha1, Type::ThirdPerson, InputPreset::ThirdPerson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Game::Character::Modes::TypeName(c.mode));
        Press(c.key);
        Step(60);
        EXPECT_EQ(CurrentMode(), c.mode);
        EXPECT_EQ(InputManager::Instance().GetInputPresetCurrent()->PresetType(), c.preset);
        const Vector3 p = GameObject::Find("GameCamera/Rig")->transform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CameraModesDemoTest, TheWalkerWidensTheViewInsideTheZoneAndNarrowsItAgainOutside)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraModes").IsValid());
    const auto* zone = GameObject::Find("Wide Zone")->GetComponent<Game::Character::Events::CameraEvent>();
    const Camera* lens = GameObject::Find("GameCamera/Rig")->GetComponent<Camera>();
    // The walker reaches the zone's corner of the loop after about 4 s and leaves it after about 6 s.
    bool entered = false;
    bool left = false;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step(1);
        widest = std::max(widest, lens->FieldOfView());
        entered = entered || zone->Busy();
        left = left || (entered && !zone->Busy());
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(left);
    EXPECT_NEAR(widest, 80.0f, 1.0f);
    EXPECT_NEAR(lens->FieldOfView(), 60.0f, 1e-2f);
}

TEST_F(CameraModesDemoTest, DespawningAndSpawningPutsTheNewWalkerWhereTheOldStoodAndRestoresTheStartMode)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraModes").IsValid());
    Step(90);
    auto* spawner = GameObject::Find("Demo")->GetComponent<Game::Character::Examples::SpawnDespawn>();
    // The walker stops, so the place it stood on is known.
    spawner->CharacterControllerCurrent->GetComponent<Game::Tools::LoopMover>()->SetEnabled(false);
    const Vector3 stood = spawner->CharacterControllerCurrent->transform().Position();
    Press(KeyCode::N);
    EXPECT_FALSE(spawner->CharacterControllerCurrent);
    EXPECT_EQ(CameraManager::Instance()->GetCurrentCameraMode(), nullptr);
    // With no mode the camera stays where it is.
    const Vector3 camera = GameObject::Find("GameCamera/Rig")->transform().Position();
    Step(30);
    EXPECT_EQ(GameObject::Find("GameCamera/Rig")->transform().Position(), camera);
    Input::SimulateKey(KeyCode::N, true);
    Step(1);
    Input::SimulateKey(KeyCode::N, false);
    ASSERT_TRUE(spawner->CharacterControllerCurrent);
    // The new one may already have taken its first step (3 units a second).
    EXPECT_LT(Vector3::Distance(spawner->CharacterControllerCurrent->transform().Position(), stood), 0.06f);
    EXPECT_EQ(CurrentMode(), Type::ThirdPerson);
    EXPECT_EQ(CameraManager::Instance()->CameraTarget.Get(), &spawner->CharacterControllerCurrent->transform());
}

TEST_F(CameraModesDemoTest, AStrategyWaypointIsMarkedAndTheMarkerPulsesTwice)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("CameraModes").IsValid());
    Press(KeyCode::Alpha3);
    Step(150);
    auto* marker = Game::Character::Extras::RTSProjector::Instance();
    ASSERT_NE(marker, nullptr);
    // A click at the screen's centre lands on the ground in front of the camera.
    Input::SimulateMousePosition({640, 360});
    Input::SimulateMouseButton(0, true);
    Step(1);
    Input::SimulateMouseButton(0, false);
    Step(1);
    EXPECT_LT(std::abs(marker->transform().Position().y - marker->Distance), 0.05f);
    // Narrows towards FovMin just before half its time, springs back, narrows again, then rests.
    float narrowest = marker->FovMax;
    for (int frame = 0; frame < 27; ++frame) {
        Step(1);
        narrowest = std::min(narrowest, marker->FieldOfView());
    }
    EXPECT_LT(narrowest, marker->FovMin + 3.0f);
    Step(5);
    EXPECT_GT(marker->FieldOfView(), marker->FovMax - 3.0f);
    Step(40);
    EXPECT_EQ(marker->FieldOfView(), marker->FovMax);
}

} // namespace
