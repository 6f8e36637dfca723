/*
 * Turns SDL events into calls on Input, so the game sees keys, mouse, touches and controllers in
 * its own codes and coordinates. Handle picks a handler by event type, and the small From
 * functions convert codes, positions and axis values on the way. Opened controllers are kept in
 * one map, filled and emptied by the device events; CloseControllers must run before the
 * controller subsystem is shut down. Positions depend on the size held by Screen and mouse motion
 * on the lock held by Cursor, so both must be current.
 */
#include "engine/platform/internal/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {

// Letters, digits 1 to 9, keypad digits and F1 to F12 are converted by their offset from the first
// of the run: SDL_SCANCODE_C is 2 past SDL_SCANCODE_A and gives KeyCode::A + 2. Keys not covered
// give KeyCode::None.
KeyCode FromScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return KeyCode::A + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return KeyCode::Alpha1 + (code - SDL_SCANCODE_1);
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return KeyCode::Keypad1 + (code - SDL_SCANCODE_KP_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return KeyCode::F1 + (code - SDL_SCANCODE_F1);
    switch (code) {
    // SDL places 0 after 9, so zero cannot share the offset used for 1 to 9.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// SDL numbers the mouse buttons left 1, middle 2, right 3, then the side buttons; the game's order puts
// right before middle.
int FromSdlMouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // The side buttons 4 and 5 become 3 and 4.
    default: return button - 1;
    }
}

// Window coordinates (top-left origin) to pixels with a bottom-left origin.
Vector2 FromWindow(Sint32 x, Sint32 y)
{
    // The -1 keeps the result within the window's rows: at height 720, y 0 gives 719 and y 719
    // gives 0.
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)};
}

// Touches come as fractions of the window from its top left: on 1280 by 720, (0.5, 0.25) gives
// (640, 540).
Vector2 FromNormalized(float x, float y)
{
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

float FromSdlAxis(Sint16 value) { return static_cast<float>(value) / 32767.0f; }

// Opened controllers by joystick instance id.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers()
{
    static std::map<SDL_JoystickID, SDL_GameController*> controllers;
    return controllers;
}

void OpenController(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Later events name a controller by its instance id, not by the device index it was opened
    // with, so the map is keyed by that id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Controllers()[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Game controller connected: {}", name ? name : "unnamed");
}

void ReleaseController()
{
    for (int button = 0; button < JoystickButtonCount; ++button)
        Input::SimulateKey(KeyCode::JoystickButton0 + button, false);
    for (int axis = 0; axis < ControllerAxisCount; ++axis)
        Input::SimulateControllerAxis(static_cast<ControllerAxis>(axis), 0.0f);
}

// Held buttons of a controller that goes away would never be released otherwise. Controllers share one
// state, so this releases what the others hold too; they report it again on their next change.
void CloseController(SDL_JoystickID id)
{
    ReleaseController();
    auto it = Controllers().find(id);
    if (it == Controllers().end())
        return;
    SDL_GameControllerClose(it->second);
    Controllers().erase(it);
}

void HandleMouseMotion(const SDL_MouseMotionEvent& motion)
{
    // A locked pointer is held in place, so only its movement is passed on; yrel is negated
    // because SDL counts y downwards and the game upwards.
    if (Cursor::LockState() == CursorLockMode::Locked)
        Input::SimulateMouseDelta({static_cast<float>(motion.xrel), static_cast<float>(-motion.yrel)});
    else
        Input::SimulateMousePosition(FromWindow(motion.x, motion.y));
}

void HandleMouseButton(const SDL_MouseButtonEvent& button)
{
    // The position goes first, so the press is registered where it happened even without a motion
    // event before it.
    if (Cursor::LockState() != CursorLockMode::Locked)
        Input::SimulateMousePosition(FromWindow(button.x, button.y));
    Input::SimulateMouseButton(FromSdlMouseButton(button.button), button.state == SDL_PRESSED);
}

void HandleWheel(const SDL_MouseWheelEvent& wheel)
{
    // A flipped wheel reports reversed values; the sign turns them back, so both settings scroll
    // alike.
    const float sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    Input::SimulateScroll(Vector2(wheel.preciseX, wheel.preciseY) * sign);
}

void HandleFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase)
{
    // A finger event proves there is a touch device, even if none was counted when the window
    // opened.
    Input::SetTouchSupported(true);
    // Finger ids are 64-bit on some platforms but small and unique per touch in practice.
    Input::SimulateTouch(static_cast<int>(finger.fingerId), phase, FromNormalized(finger.x, finger.y));
}

void HandleWindow(const SDL_WindowEvent& window)
{
    if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        Input::SimulateFocus(true);
    else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Input::SimulateFocus(false);
}

void HandleControllerButton(const SDL_ControllerButtonEvent& button)
{
    // A higher button number would give a key code beyond the joystick range.
    if (button.button < JoystickButtonCount)
        Input::SimulateKey(KeyCode::JoystickButton0 + button.button, button.state == SDL_PRESSED);
}

void HandleControllerAxis(const SDL_ControllerAxisEvent& axis)
{
    if (axis.axis < ControllerAxisCount)
        Input::SimulateControllerAxis(static_cast<ControllerAxis>(axis.axis), FromSdlAxis(axis.value));
}

} // namespace

void SdlInput::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends further key-down events marked as repeats; only the first press and the
        // release count.
        if (event.key.repeat == 0)
            Input::SimulateKey(FromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_FINGERDOWN: HandleFinger(event.tfinger, TouchPhase::Began); break;
    case SDL_FINGERMOTION: HandleFinger(event.tfinger, TouchPhase::Moved); break;
    case SDL_FINGERUP: HandleFinger(event.tfinger, TouchPhase::Ended); break;
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    // `which` is a device index when a controller is added but an instance id when one is removed.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleControllerButton(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(event.caxis); break;
    default: break;
    }
}

void SdlInput::CloseControllers()
{
    for (auto& [id, controller] : Controllers())
        SDL_GameControllerClose(controller);
    Controllers().clear();
    // Without this, buttons held at the time would stay down, as no controller is left to report
    // their release.
    ReleaseController();
}

} // namespace engine
