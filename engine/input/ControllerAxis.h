#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Axis indices of a game controller. Sticks read -1..1 as the device reports them (right and down positive);
// triggers read 0..1.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
ENGINE_ENUM_NAMES(ControllerAxis, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger);

} // namespace engine
