/*
 * Plays the touch-control demo scene with simulated mouse input standing in for fingers, and
 * judges the result by how the camera moved. Input goes through the touch layer to the active
 * camera mode, so a test sets a pointer or button state and then steps frames for it to take
 * effect. The button stays down after a drag until it is released explicitly. The screen is fixed
 * at 800x600, which gives the pixel positions their meaning.
 */
#include "DemoSceneFixture.h"

#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/input/InputManager.h"
#include "src/input/InputWrapper.h"
#include "src/input/mobile/MobileControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::CameraManager;
using Game::Character::Input::Mobile::ControlType;
using Game::Character::Input::Mobile::MobileControls;
using Game::Character::Modes::Type;

namespace {

// The camera modes driven by the touch-control layer, the mouse standing in for the fingers.
class TouchControlsDemoTest : public DemoSceneTest {
protected:
    TouchControlsDemoTest() { Screen::SetSize(800, 600); }
    ~TouchControlsDemoTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    static Vector3 CameraPosition() { return GameObject::Find("GameCamera/Rig")->transform().Position(); }
    // Distance from the camera to the Walker object; a zoom changes it.
    static float CameraDistance()
    {
        return Vector3::Distance(CameraPosition(), GameObject::Find("Walker")->transform().Position());
    }
    // The mouse button held while the pointer moves `step` a frame.
    void Drag(const Vector2& from, const Vector2& step, int frames)
    {
        // The press gets a frame of its own at the start point, so the following moves count as a
        // drag from there. The button is left held: Drag({400, 300}, {4, 0}, 30) ends at (520,
        // 300), still pressed.
        Input::SimulateMousePosition(from);
        Input::SimulateMouseButton(0, true);
        Step(1);
        for (int i = 1; i <= frames; ++i) {
            Input::SimulateMousePosition(from + step * static_cast<float>(i));
            Step(1);
        }
    }
    void Release()
    {
        // Frames have to run after the button goes up, or the next press could merge with this
        // drag.
        Input::SimulateMouseButton(0, false);
        Step(2);
    }
};

TEST_F(TouchControlsDemoTest, TheOrbitCameraPansUnderOneFingerAndZoomsUnderAPinch)
{
    // Created before the scene loads, so the final check for zero errors covers loading as well as
    // both gestures.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("TouchControls").IsValid());
    Step(30);
    ASSERT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(), Type::Orbit);
    EXPECT_TRUE(Game::Character::Input::InputWrapper::Mobile);
    MobileControls& layer = MobileControls::Instance();
    ASSERT_EQ(layer.GetControls().size(), 3u);

    const Vector3 before = CameraPosition();
    Drag({400, 300}, {4, 0}, 30);
    Release();
    Step(30);
    EXPECT_GT(Vector3::Distance(CameraPosition(), before), 0.5f);

    // A second finger put down with the simulation key, then the first pulled away from it: fingers apart.
    const float far = CameraDistance();
    // The key must be down when the button is pressed and is let go one frame later. The pointer
    // then moves 40 × 5 = 200 pixels right, widening the gap, which here takes the camera farther
    // from Walker.
    Input::SimulateKey(KeyCode::LeftAlt, true);
    Input::SimulateMousePosition({400, 300});
    Input::SimulateMouseButton(0, true);
    Step(1);
    Input::SimulateKey(KeyCode::LeftAlt, false);
    for (int i = 1; i <= 40; ++i) {
        Input::SimulateMousePosition({400.0f + 5.0f * static_cast<float>(i), 300});
        Step(1);
    }
    Release();
    // Extra frames let the camera's movement play out before the distance is measured.
    Step(60);
    EXPECT_GT(CameraDistance(), far + 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TouchControlsDemoTest, EachModeBringsTheTouchLayoutOfItsPreset)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("TouchControls").IsValid());
    Step(5);
    Press(KeyCode::Alpha3);
    Step(5);
    ASSERT_EQ(CameraManager::Instance()->GetCurrentCameraMode()->Type(), Type::RTS);
    const auto controls = MobileControls::Instance().GetControls();
    // The orbit layout had three controls, so six shows that the layout changed with the mode.
    EXPECT_EQ(controls.size(), 6u);
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const auto* c) { return c->Type() == ControlType::Stick; }));
    // The stick on the left half moves the strategy camera.
    const Vector3 before = CameraPosition();
    // The start x of 150 lies in the left half of the 800-pixel screen. Movement is measured
    // before Release, while the stick is still held over.
    Drag({150, 200}, {0, 2}, 30);
    EXPECT_GT(Vector3::Distance(CameraPosition(), before), 0.2f);
    Release();
}

} // namespace
