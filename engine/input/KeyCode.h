#pragma once

#include "engine/core/EnumNames.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// Every button the game can read: keyboard keys (by physical position, so WASD stays WASD on any layout),
// mouse buttons and game-controller buttons share one code space, so bindings can mix them freely.
ENGINE_ENUM_OF(KeyCode, std::uint8_t,
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    // Mouse0 left, Mouse1 right, Mouse2 middle, Mouse3/Mouse4 the side buttons, then any further ones.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    // Controller buttons in the standard pad layout: 0 bottom face button, 1 right, 2 left, 3 top, 4 back,
    // 5 guide, 6 start, 7 left stick, 8 right stick, 9 left shoulder, 10 right shoulder, 11-14 d-pad up, down,
    // left, right, 15 the extra (share/capture) button, 16-19 the rear paddles.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19
);
// The number of codes, None included.
inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::JoystickButton19) + 1;

inline constexpr int MouseButtonCount = 7;
inline constexpr int JoystickButtonCount = 20;

// Offsets a code within its contiguous run (A + 3 == D, Mouse0 + 1 == Mouse1).
constexpr KeyCode operator+(KeyCode base, int offset)
{
    return static_cast<KeyCode>(static_cast<int>(base) + offset);
}

} // namespace engine
