/*
 * Checks single rules of the first-person, orbit, strategy and role-play input presets. Each test
 * makes a hub with one preset, simulates devices or a touch layer, calls GameUpdate to fill the
 * input slots and reads them back. A slot can be invalid, meaning that nothing was written, which
 * is different from a written false or zero. Time moves only through Frames, so hold and
 * double-click times are exact sums of the steps.
 */
#include "InputTestRig.h"

#include "src/input/FPSInput.h"
#include "src/input/InputWrapper.h"
#include "src/input/OrbitInput.h"
#include "src/input/RPGInput.h"
#include "src/input/RTSInput.h"
#include "src/input/TouchInputSource.h"

using namespace Game::Character::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// A touch layer reporting a pan and the other gestures at once.
class GesturingTouchLayer : public TouchInputSource {
public:
    Vector2 pan{3.0f, 4.0f};
    float GetAxis(const std::string&) override { return 0.0f; }
    bool GetButton(const std::string&) override { return false; }
    bool GetButtonDown(const std::string&) override { return false; }
    bool GetButtonUp(const std::string&) override { return false; }
    float GetZoom(const std::string&) override { return 0.5f; }
    float GetRotation(const std::string&) override { return 0.25f; }
    Vector2 GetPan(const std::string&) override { return pan; }
};

class DemoPresetTest : public InputTest {
protected:
    // The mobile flag and the touch source are static and outlive a test. The touch layer is a
    // local of the test body, already gone when this runs, so the pointer to it must be dropped.
    ~DemoPresetTest() override
    {
        InputWrapper::Mobile = false;
        InputWrapper::SetTouchSource(nullptr);
    }
};

TEST_F(DemoPresetTest, FirstPersonWithAlwaysAimAimsUntouched)
{
    InputManager& hub = MakeHub<FPSInput>(InputPreset::FPS);
    hub.GameUpdate();
    // The fallback is the opposite of the expected value, here and after AlwaysAim is set, so an
    // unwritten slot would fail the check.
    EXPECT_FALSE(hub.GetInput(InputType::Aim, true));
    static_cast<FPSInput*>(hub.GetInputPresetCurrent())->AlwaysAim = true;
    hub.GameUpdate();
    EXPECT_TRUE(hub.GetInput(InputType::Aim, false));

    engine::Input::SimulateControllerAxis(engine::ControllerAxis::RightTrigger, 0.9f);
    engine::Input::SimulateKey(KeyCode::C, true);
    hub.GameUpdate();
    EXPECT_TRUE(hub.GetInput(InputType::Fire, false));
    EXPECT_TRUE(hub.GetInput(InputType::Crouch, false));
}

TEST_F(DemoPresetTest, OrbitOnTouchPansAloneInItsFrame)
{
    GesturingTouchLayer touch;
    InputWrapper::SetTouchSource(&touch);
    InputManager& hub = MakeHub<OrbitInput>(InputPreset::Orbit);
    hub.MobileInput = true;
    hub.GameUpdate();
    EXPECT_EQ(hub.GetInput(InputType::Pan, Vector2::Zero()), Vector2(3.0f, 4.0f));
    // The layer reports a zoom of 0.5 and a rotation of 0.25 in this same frame, but a nonzero pan
    // keeps both from being written.
    EXPECT_FALSE(hub.GetInput(InputType::Zoom).Valid);
    EXPECT_FALSE(hub.GetInput(InputType::Rotate).Valid);

    touch.pan = Vector2::Zero();
    hub.GameUpdate();
    EXPECT_FALSE(hub.GetInput(InputType::Pan).Valid);
    EXPECT_FLOAT_EQ(hub.GetInput(InputType::Zoom, 0.0f), 0.5f);
    // The single rotation value arrives as the x part of the vector.
    EXPECT_EQ(hub.GetInput(InputType::Rotate, Vector2::Zero()), Vector2(0.25f, 0.0f));
}

TEST_F(DemoPresetTest, OrbitMiddleDoubleClickResets)
{
    // Clicks of the middle button `gap` seconds apart, with the slots filled every frame as the camera manager
    // does; the first of each pair is the first press of the run.
    struct Case {
        const char* name;
        float gap;
        bool reset;
    };
    for (const Case c : {Case{"0.1 s apart", 0.1f, true}, Case{"0.5 s apart", 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        InputManager& hub = MakeHub<OrbitInput>(InputPreset::Orbit);
        // Reads the slot after the update but before time moves on, so the result belongs to the
        // state just simulated.
        auto frame = [&](float seconds) {
            hub.GameUpdate();
            const bool reset = hub.GetInput(InputType::Reset, false);
            Frames(1, seconds);
            return reset;
        };
        // Returns the reading of the press frame. The release takes a frame of its own so that the
        // next press counts as new.
        auto click = [&] {
            engine::Input::SimulateMouseButton(2, true);
            const bool reset = frame(0.02f);
            engine::Input::SimulateMouseButton(2, false);
            frame(0.02f);
            return reset;
        };
        frame(0.02f);
        EXPECT_FALSE(click()); // a single press is no double click
        // With the press and release frames added, the second press comes 0.02 + 0.02 + 0.1 = 0.14
        // s after the first in the short case, and roughly 0.54 s in the long one.
        for (float waited = 0.0f; waited < c.gap; waited += 0.05f)
            frame(0.05f);
        EXPECT_EQ(click(), c.reset);
        // Each case starts with a fresh hub, so no click time carries over.
        engine::Object::DestroyImmediate(&hub.gameObject());
    }
}

TEST_F(DemoPresetTest, StrategyShortPanPressWritesNoPan)
{
    InputManager& hub = MakeHub<RTSInput>(InputPreset::RTS);
    engine::Input::SimulateMouseButton(2, true); // "Pan" on the desktop
    Frames(1, 0.005f);
    hub.GameUpdate(); // 0.005 s held
    EXPECT_FALSE(hub.GetInput(InputType::Pan).Valid);
    Frames(1, 0.01f);
    hub.GameUpdate(); // 0.015 s held
    EXPECT_TRUE(hub.GetInput(InputType::Pan).Valid);
    engine::Input::SimulateMouseButton(2, false);
    // This update lets the preset see the button up. Without it the two presses would look like
    // one hold of 0.02 s, long enough to write a pan.
    hub.GameUpdate();
    engine::Input::SimulateMouseButton(2, true);
    Frames(1, 0.005f);
    hub.GameUpdate();
    EXPECT_FALSE(hub.GetInput(InputType::Pan).Valid); // the release restarted the count
}

TEST_F(DemoPresetTest, RolePlayMovesByStickOnlyInStickMode)
{
    InputManager& hub = MakeHub<RPGInput>(InputPreset::RPG);
    engine::Input::SimulateKey(KeyCode::W, true);
    hub.GameUpdate();
    EXPECT_FALSE(hub.GetInput(InputType::Move).Valid);
    // W is still held from before, so the mode is the one thing that changes between the two
    // updates.
    static_cast<RPGInput*>(hub.GetInputPresetCurrent())->MoveOption = MoveMethod::Stick;
    hub.GameUpdate();
    EXPECT_GT(hub.GetInput(InputType::Move, Vector2::Zero()).y, 0.0f);
}

} // namespace
