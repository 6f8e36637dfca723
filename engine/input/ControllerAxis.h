#pragma once

namespace engine {

// Axis indices of a game controller. Sticks read -1..1 as the device reports them (right and down positive);
// triggers read 0..1.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

} // namespace engine
