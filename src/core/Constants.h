#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Constants {

// The named scenes; each member's name is its scene's name.
ENGINE_ENUM(Scenes, Menu = 0, Game = 1, PerformanceDetecting = 2);

// What the menu opens on when it is shown again.
ENGINE_ENUM(MenuState, None = 0, Levels = 1);

} // namespace Game::Constants
