#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The device settings kept in the profile; each member's name is its profile key, and these keys survive the
// progress reset of a new game.
ENGINE_ENUM(SystemSettingsList,
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4
);

} // namespace Game
