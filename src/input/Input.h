#pragma once

#include "src/input/InputType.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <variant>

namespace Game::Character::Input {

// The value an input slot holds: none, or the kind its InputType writes.
using InputValue = std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3>;

// One input slot. Made once by the hub and never replaced, so readers may keep it.
struct Input {
    bool Valid = false;  // written since the slots were last cleared
    InputType Type = InputType::Pan;
    InputValue Value;
    bool Enabled = false; // presets may write it
};

} // namespace Game::Character::Input
