/*
 * Builds SDL events by hand, passes them to the SDL translation layer and checks the result
 * through the engine's input queries. No window or real device takes part in these events. The
 * tests pin down the conversions on the way: scancodes to key codes, a y axis that runs down to
 * one that runs up, finger coordinates from 0 to 1 into pixels, and 16-bit controller values into
 * floats. Pixel conversions depend on the screen size, and motion depends on the cursor lock
 * state, so tests set those before sending events.
 */
#include "InputTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/internal/SdlInput.h"

namespace engine {
namespace {

class SdlInputTest : public InputFixture {
protected:
    // SDL marks the key-down events it generates for a held key with a nonzero repeat, which the
    // caller can imitate here. The event is zeroed first, so fields that are not set have a known
    // value.
    static void Key(SDL_Scancode code, bool down, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = code;
        SdlInput::Handle(event);
    }
    // x and y are window pixels counted from the top left, as SDL reports them; the flip is left
    // to the code under test.
    static void MouseButton(Uint8 button, bool down, Sint32 x, Sint32 y)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SdlInput::Handle(event);
    }
    // Takes the absolute position and the relative step separately, because SDL sends both and a
    // locked cursor makes only the step meaningful.
    static void MouseMotion(Sint32 x, Sint32 y, Sint32 xrel, Sint32 yrel)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = xrel;
        event.motion.yrel = yrel;
        SdlInput::Handle(event);
    }
    // x and y are fractions of the window from 0 to 1, with y running down.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SdlInput::Handle(event);
    }
    static void Window(Uint8 windowEvent)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SdlInput::Handle(event);
    }
};

TEST_F(SdlInputTest, KeysMapByPhysicalPosition)
{
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},      {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},  {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_F12, KeyCode::F12},       {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_RETURN, KeyCode::Return}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_RSHIFT, KeyCode::RightShift}, {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt}, {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    };
    // Each round ends with the key released and the frame closed, so a wrongly mapped key cannot
    // be hidden by one left over from an earlier round.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        Key(c.scancode, true);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        NextFrame();
        Key(c.scancode, false);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::AnyKey());
        NextFrame();
    }
}

TEST_F(SdlInputTest, KeyRepeatsAndUnknownKeysAreIgnored)
{
    Key(SDL_SCANCODE_W, true);
    NextFrame();
    Key(SDL_SCANCODE_W, false);
    NextFrame();
    // The key is already up here, so the repeat flag alone has to stop this event; a plain
    // key-down would count as a press.
    Key(SDL_SCANCODE_W, true, 1);  // a late repeat is no new press
    // A scancode with no key code of its own must not set any key.
    Key(SDL_SCANCODE_PRINTSCREEN, true);
    EXPECT_FALSE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(SdlInputTest, MouseButtonsMoveThePointerWithYFlipped)
{
    Screen::SetSize(800, 600);
    MouseButton(SDL_BUTTON_LEFT, true, 10, 20);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // y is flipped within the pixel range 0 to 599: 600 - 1 - 20 = 579. The bottom row, 599,
    // therefore becomes 0 below.
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 579, 0));
    // SDL numbers the right button 3 and the middle one 2, while the engine has right as 1 and
    // middle as 2, so the numbers cannot simply be shifted by one.
    MouseButton(SDL_BUTTON_RIGHT, true, 0, 599);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector3(0, 0, 0));
    MouseButton(SDL_BUTTON_MIDDLE, true, 0, 0);
    EXPECT_TRUE(Input::GetMouseButton(2));
    MouseButton(SDL_BUTTON_X1, true, 0, 0);
    EXPECT_TRUE(Input::GetMouseButton(3));
    NextFrame();
    MouseButton(SDL_BUTTON_LEFT, false, 10, 20);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, MotionMovesThePointerUnlessTheCursorIsLocked)
{
    // Places the pointer in a frame of its own, so the next delta has a known starting point.
    MouseMotion(100, 100, 0, 0);
    NextFrame();
    MouseMotion(130, 90, 30, -10);
    // With the default height of 720, y is 720 - 1 - 90 = 629. The pointer went up by 10 in the
    // window, which is +10 after the flip.
    EXPECT_EQ(Input::MousePosition(), Vector3(130, 629, 0));
    EXPECT_EQ(Input::MouseDelta(), Vector2(30, 10));

    NextFrame();
    Cursor::SetLockState(CursorLockMode::Locked);
    // While locked, the absolute position is ignored and the relative steps add up: x is -4 - 1 =
    // -5, and y is 6 turned into -6. The pointer stays at its last unlocked place.
    MouseMotion(640, 360, -4, 6);
    MouseMotion(640, 360, -1, 0);
    EXPECT_EQ(Input::MousePosition(), Vector3(130, 629, 0));
    EXPECT_EQ(Input::MouseDelta(), Vector2(-5, -6));
    NextFrame();
    EXPECT_EQ(Input::MouseDelta(), Vector2::Zero());
}

TEST_F(SdlInputTest, WheelScrollsAwayPositiveAndHonoursFlippedDevices)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseX = 0.5f;
    event.wheel.preciseY = 1.0f;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SdlInput::Handle(event);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.5f, 1.0f));
    NextFrame();
    // Only the direction changes and the amounts stay the same, so the opposite signs below come
    // from the flipped flag alone.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInput::Handle(event);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(-0.5f, -1.0f));
}

TEST_F(SdlInputTest, FingersMapNormalisedCoordinatesToPixelsFromTheBottomLeft)
{
    Screen::SetSize(1000, 500);
    EXPECT_FALSE(Input::TouchSupported());
    Finger(SDL_FINGERDOWN, 42, 0.25f, 0.2f);
    // Touch support is switched on by the first finger event, not by a query at startup.
    EXPECT_TRUE(Input::TouchSupported());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 42);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // x is 0.25 * 1000 = 250 and y is (1 - 0.2) * 500 = 400. Unlike mouse pixels, the flip here
    // does not subtract one, so a finger at y = 1 lands exactly on 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(250, 400));

    NextFrame();
    Finger(SDL_FINGERMOTION, 42, 0.5f, 1.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(250, -400));

    NextFrame();
    Finger(SDL_FINGERUP, 42, 0.5f, 1.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, ControllerButtonsAndAxes)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    event.cbutton.state = SDL_PRESSED;
    SdlInput::Handle(event);
    // Type and state carry over from the event above, so this is a second press with only the
    // button changed.
    event.cbutton.button = SDL_CONTROLLER_BUTTON_TOUCHPAD;  // beyond the twenty buttons the game knows
    SdlInput::Handle(event);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton19));

    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        ControllerAxis expectedAxis;
        float expected;
    };
    // The positive end of the range is the divisor: 32767 gives 1, and 16384 gives just over 0.5.
    // -32768 would give slightly less than -1, so it has to be clamped.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ControllerAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, ControllerAxis::LeftY, -1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, ControllerAxis::RightX, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, ControllerAxis::RightTrigger, 16384.0f / 32767.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        SDL_Event axis{};
        axis.type = SDL_CONTROLLERAXISMOTION;
        axis.caxis.axis = static_cast<Uint8>(c.axis);
        axis.caxis.value = c.value;
        SdlInput::Handle(axis);
        EXPECT_FLOAT_EQ(Input::GetControllerAxis(c.expectedAxis), c.expected);
    }

    // A controller going away leaves nothing held behind.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Button 0 is still pressed and LeftX still stands at 1 from the table above, so both checks
    // below have something to clear. The id belongs to no controller opened in this test.
    removed.cdevice.which = 12;
    SdlInput::Handle(removed);
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftX), 0.0f);
}

TEST_F(SdlInputTest, ControllerThatCannotBeOpenedIsReported)
{
    // Has to exist before the event is handled, since the warning is logged during the call.
    LogCapture log;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 5;  // no such device
    SdlInput::Handle(added);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(SdlInputTest, WindowFocusEvents)
{
    Key(SDL_SCANCODE_D, true);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Input::ApplicationFocused());
    // D was never released by a key event; the focus loss alone lets go of it, as the key-up may
    // go to another window.
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Input::ApplicationFocused());
}

} // namespace
} // namespace engine
