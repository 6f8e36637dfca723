#pragma once

#include "src/core/NamedMember.h"

namespace Game {

// The device settings kept in the profile; each member's name is its profile key, and these keys survive the
// progress reset of a new game.
enum class SystemSettingsList {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

inline constexpr NamedMember<SystemSettingsList> SystemSettingsListMembers[] = {
    {SystemSettingsList::QualityLevel, "QualityLevel"},
    {SystemSettingsList::FarClipPlane, "FarClipPlane"},
    {SystemSettingsList::SoundVolume, "SoundVolume"},
    {SystemSettingsList::MusicVolume, "MusicVolume"},
    {SystemSettingsList::PerformanceDetected, "PerformanceDetected"},
};

} // namespace Game
