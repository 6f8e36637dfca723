#pragma once

#include "engine/input/ControllerAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The raw state of keyboard, mouse, touch screen and game controllers. The window's event pump feeds it
// between frames through the Simulate* entry points (tests and on-screen controls use the same ones); the
// frame then reads it, and EndFrame clears what belonged to that frame. "Down" and "Up" edges, Began and Ended
// touches, the scroll and the mouse delta are each visible during exactly the one frame after the event.
class Input {
public:
    // --- buttons (keys, mouse buttons and controller buttons) ---
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed since the previous frame
    static bool GetKeyUp(KeyCode key);    // released since the previous frame
    static bool AnyKey();
    static bool AnyKeyDown();

    // --- mouse: button 0 left, 1 right, 2 middle; other numbers read false ---
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, y up, z 0.
    static Vector3 MousePosition();
    // Pointer movement this frame in pixels (y up); also fed while the cursor is locked and does not move.
    static Vector2 MouseDelta();
    // Wheel steps this frame; y positive away from the user.
    static Vector2 MouseScrollDelta();

    // --- touch ---
    static int TouchCount();
    // In order of arrival; throws std::out_of_range outside 0..TouchCount()-1.
    static Touch GetTouch(int index);
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // --- game controller: raw value, no dead zone; 0 for unknown axes ---
    static float GetControllerAxis(ControllerAxis axis);

    static bool ApplicationFocused();

    // --- feeding the state ---
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateMouseButton(int button, bool down);
    // Moves the pointer to `position` (pixels, bottom-left origin) and adds the move to the mouse delta.
    static void SimulateMousePosition(const Vector2& position);
    // Relative motion only, as a locked cursor reports it.
    static void SimulateMouseDelta(const Vector2& delta);
    static void SimulateScroll(const Vector2& delta);
    static void SimulateTouch(int fingerId, TouchPhase phase, const Vector2& position);
    // Clamped to -1..1.
    static void SimulateControllerAxis(ControllerAxis axis, float value);
    // Losing focus releases every held button and cancels every touch: their ends would go elsewhere.
    static void SimulateFocus(bool focused);

    // Called once at the end of every frame with that frame's unscaled length (it times the touches).
    static void EndFrame(float frameSeconds);
    // Back to the start state: nothing held, no touches, pointer at the origin, focused.
    static void Reset();
};

} // namespace engine
