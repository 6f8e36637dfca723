/*
 * Feeds simulated device events into the static input state and reads them back through the query
 * calls a game would use. Events act at once, so a test can query before ending the frame; ending
 * it clears edges, deltas and scroll but keeps held keys, the pointer position and axis levels.
 * The tests therefore depend on the order of feeding, querying and NextFrame. Invalid codes, focus
 * loss, a full reset and the runtime's own frame step are covered as well.
 */
#include "InputTestSupport.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {

class InputTest : public InputFixture {};

// The expected answers for one key in one frame. The three flags are independent: a tap within a
// frame is down and up but not held.
struct ButtonFrame {
    bool held;
    bool down;
    bool up;
};

// Reads without changing anything, so it can be called repeatedly within a frame. A failure is
// reported at these lines, not at the caller's.
void ExpectKey(KeyCode key, ButtonFrame expected)
{
    EXPECT_EQ(Input::GetKey(key), expected.held);
    EXPECT_EQ(Input::GetKeyDown(key), expected.down);
    EXPECT_EQ(Input::GetKeyUp(key), expected.up);
}

TEST_F(InputTest, KeyIsDownOneFrameHeldUntilReleasedAndUpOneFrame)
{
    Input::SimulateKey(KeyCode::Space, true);
    ExpectKey(KeyCode::Space, {true, true, false});
    NextFrame();
    ExpectKey(KeyCode::Space, {true, false, false});
    Input::SimulateKey(KeyCode::Space, true);  // auto-repeat while held is no new press
    NextFrame();
    ExpectKey(KeyCode::Space, {true, false, false});
    Input::SimulateKey(KeyCode::Space, false);
    ExpectKey(KeyCode::Space, {false, false, true});
    NextFrame();
    ExpectKey(KeyCode::Space, {false, false, false});
    ExpectKey(KeyCode::Return, {false, false, false});
}

TEST_F(InputTest, TapBetweenTwoFramesShowsBothEdges)
{
    Input::SimulateKey(KeyCode::E, true);
    Input::SimulateKey(KeyCode::E, false);
    // The release clears the held state but not the press edge, so code that polls once per frame
    // still notices a tap that began and ended between two polls.
    ExpectKey(KeyCode::E, {false, true, true});
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::AnyKey());
    NextFrame();
    ExpectKey(KeyCode::E, {false, false, false});
}

// Held shows the latest state, while both edges stay recorded until the frame ends. The key was
// already down, so the second press counts as new only because a release came between.
TEST_F(InputTest, ReleaseAndPressAgainBetweenFramesStaysHeldWithBothEdges)
{
    Input::SimulateKey(KeyCode::W, true);
    NextFrame();
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::W, true);
    ExpectKey(KeyCode::W, {true, true, true});
}

TEST_F(InputTest, AnyKeyCoversMouseAndControllerButtons)
{
    // Samples the mouse, controller, function key and keypad ranges, since all of them share the
    // one key code space. Each round releases its key and ends the frame, so the next starts with
    // nothing held.
    for (KeyCode key : {KeyCode::Mouse1, KeyCode::JoystickButton19, KeyCode::F12, KeyCode::Keypad0}) {
        SCOPED_TRACE(static_cast<int>(key));
        Input::SimulateKey(key, true);
        EXPECT_TRUE(Input::AnyKey());
        EXPECT_TRUE(Input::AnyKeyDown());
        NextFrame();
        EXPECT_TRUE(Input::AnyKey());
        EXPECT_FALSE(Input::AnyKeyDown());
        Input::SimulateKey(key, false);
        NextFrame();
        EXPECT_FALSE(Input::AnyKey());
    }
}

TEST_F(InputTest, NoneAndOutOfRangeCodesAreNeverHeld)
{
    Input::SimulateKey(KeyCode::None, true);
    // KeyCodeCount is one past the last valid code, the nearest value that has to be ignored on
    // writing and read as not held.
    Input::SimulateKey(static_cast<KeyCode>(KeyCodeCount), true);
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(KeyCodeCount)));
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeyCodes)
{
    Input::SimulateMouseButton(1, true);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The mapping works in both directions: a button fed as a key code is read back by its button
    // number.
    Input::SimulateKey(KeyCode::Mouse6, true);
    EXPECT_TRUE(Input::GetMouseButton(6));
    NextFrame();
    Input::SimulateMouseButton(1, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));

    // The values just below and just above the valid range 0 to MouseButtonCount - 1. Both the
    // write and the reads must accept them without effect.
    for (int button : {-1, MouseButtonCount}) {
        Input::SimulateMouseButton(button, true);
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
    }
}

TEST_F(InputTest, MouseDeltaAndScrollAddUpWithinAFrameAndClearAfterIt)
{
    // Settles the pointer at (100, 50) in a frame of its own, so that the delta checked below is
    // measured from there.
    Input::SimulateMousePosition({100, 50});
    NextFrame();
    Input::SimulateMousePosition({110, 40});
    Input::SimulateMousePosition({115, 45});
    Input::SimulateMouseDelta({2, 3});
    Input::SimulateScroll({0, 1});
    Input::SimulateScroll({0, 2});
    EXPECT_EQ(Input::MousePosition(), Vector3(115, 45, 0));
    // The moves add (15, -5) from (100, 50) to (115, 45), and the raw delta adds (2, 3), giving
    // (17, -2). The raw delta does not move the position.
    EXPECT_EQ(Input::MouseDelta(), Vector2(17, -2));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 3));
    NextFrame();
    EXPECT_EQ(Input::MousePosition(), Vector3(115, 45, 0));
    EXPECT_EQ(Input::MouseDelta(), Vector2::Zero());
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero());
}

TEST_F(InputTest, LosingFocusReleasesHeldButtonsAndCancelsTouches)
{
    Input::SimulateKey(KeyCode::LeftShift, true);
    Input::SimulateTouch(3, TouchPhase::Began, {10, 10});
    NextFrame();
    Input::SimulateFocus(false);
    EXPECT_FALSE(Input::ApplicationFocused());
    // Focus loss acts like a real release, so the key gets an up edge and code waiting for that
    // edge is not left hanging.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::AnyKey());
    // The cancelled touch stays listed for the rest of this frame, so that a reader can see how it
    // ended.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::SimulateFocus(true);
    EXPECT_TRUE(Input::ApplicationFocused());
}

TEST_F(InputTest, ControllerAxesAreClampedAndUnknownAxesReadZero)
{
    Input::SimulateControllerAxis(ControllerAxis::LeftX, -0.25f);
    Input::SimulateControllerAxis(ControllerAxis::RightY, 3.0f);
    Input::SimulateControllerAxis(static_cast<ControllerAxis>(ControllerAxisCount), 1.0f);
    NextFrame();  // axes are levels, not edges: they survive the frame
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftX), -0.25f);
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::RightY), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftTrigger), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(static_cast<ControllerAxis>(ControllerAxisCount)), 0.0f);
}

TEST_F(InputTest, EveryRuntimeFrameSpendsTheInputItRead)
{
    Runtime runtime;
    Input::SimulateKey(KeyCode::Space, true);
    Input::SimulateMouseDelta({3, 4});
    // Step ends the input frame itself, with no NextFrame call: the press edge and the delta are
    // gone afterwards, while the key is still held.
    runtime.Step(Frame);
    ExpectKey(KeyCode::Space, {true, false, false});
    EXPECT_EQ(Input::MouseDelta(), Vector2::Zero());
}

TEST_F(InputTest, ResetForgetsEverything)
{
    Input::SimulateKey(KeyCode::A, true);
    Input::SimulateMousePosition({5, 5});
    Input::SimulateTouch(1, TouchPhase::Began, {1, 1});
    // Focus loss releases A and cancels the touch, so the reset also has a pending up edge and a
    // cancelled touch to clear.
    Input::SimulateFocus(false);
    Input::SetTouchSupported(true);
    Input::SetMultiTouchEnabled(false);
    Input::Reset();
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_EQ(Input::MousePosition(), Vector3::Zero());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::ApplicationFocused());
    EXPECT_FALSE(Input::TouchSupported());
    EXPECT_TRUE(Input::MultiTouchEnabled());
}

} // namespace
} // namespace engine
