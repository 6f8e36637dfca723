#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Constants {

// The named scenes; each member's name is its scene's name.
enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2 };
ENGINE_ENUM_NAMES(Scenes, Menu, Game, PerformanceDetecting);

// What the menu opens on when it is shown again.
enum class MenuState { None = 0, Levels = 1 };
ENGINE_ENUM_NAMES(MenuState, None, Levels);

} // namespace Game::Constants
