#pragma once

#include "engine/core/EnumNames.h"

namespace Game::GlobalComponent {

// Which of a widget's two axes it registers and writes.
ENGINE_ENUM(AxisOption, Both = 0, OnlyHorizontal = 1, OnlyVertical = 2);

constexpr bool UsesHorizontal(AxisOption option) { return option != AxisOption::OnlyVertical; }
constexpr bool UsesVertical(AxisOption option) { return option != AxisOption::OnlyHorizontal; }

// How a pad turns finger motion into output: against the press point (Absolute, Relative), as the direction of
// each frame's motion (Swipe), or as each frame's travel over the longer screen side (Look).
ENGINE_ENUM(ControlStyle, Absolute = 0, Relative = 1, Swipe = 2, Look = 3);

} // namespace Game::GlobalComponent
