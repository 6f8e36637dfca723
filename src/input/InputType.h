#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Character::Input {

// The input slots gameplay reads; the slot index is the value.
enum class InputType {
    Pan = 0,          // Vector2: pointer position or pan vector
    Zoom = 1,         // float: zoom step
    Rotate = 2,       // Vector2: look / camera rotation delta
    Move = 3,         // Vector2: movement stick, x right, y forward
    Reset = 4,        // bool: camera reset request
    Aim = 5,          // bool
    Fire = 6,         // bool
    Crouch = 7,       // bool
    Walk = 8,         // bool
    Sprint = 9,       // bool
    Jump = 10,        // bool
    Die = 11,         // bool: custom preset only
    WaypointPos = 12, // Vector3: world point picked on screen
    ShootRope = 13,   // bool
    MeleeArm = 14,    // bool
    MeleeFoot = 15,   // bool
    Fly = 16,         // bool
    Action = 17,      // bool: context action
    InputLast = 18,   // end marker: has a slot, never written
};

inline constexpr int InputTypeCount = static_cast<int>(InputType::InputLast) + 1;

// Slots switched together by InputManager::EnableInputGroup.
enum class InputGroup {
    CameraMove = 0, // Pan ... Aim
    Character = 1,  // Fire ... Action
    All = 2,        // every slot, InputLast included
    None = 3,
};

ENGINE_ENUM(InputPreset, ThirdPerson = 0, RTS = 1, RPG = 2, Orbit = 3, FPS = 4, Custom = 5);

} // namespace Game::Character::Input
