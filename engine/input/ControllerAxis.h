#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Axis indices of a game controller. Sticks read -1..1 as the device reports them (right and down positive);
// triggers read 0..1.
ENGINE_ENUM(ControllerAxis, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger);
inline constexpr int ControllerAxisCount = static_cast<int>(ControllerAxis::RightTrigger) + 1;

} // namespace engine
