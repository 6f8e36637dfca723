#include "src/ui/levels/LevelsProfile.h"

#include "src/core/BaseProfile.h"

#include <fmt/format.h>

namespace Game::UI {

std::string LevelsProfile::AvailableKey(int level) { return fmt::format("LevelInfo_{}_LevelInfo.isAvaiable", level); }

std::string LevelsProfile::StarsKey(int level) { return fmt::format("LevelInfo_{}_LevelInfo.StarsCount", level); }

LevelInfo LevelsProfile::GetLevelInfo(int level)
{
    LevelInfo info;
    // A value of another kind is reported, naming its key, and reads as the default.
    info.IsAvailable = BaseProfile::ResolveValue(AvailableKey(level), false) || level == 1;
    info.StarsCount = BaseProfile::ResolveValue(StarsKey(level), 0);
    return info;
}

void LevelsProfile::SetLevelInfo(int level, const LevelInfo& info)
{
    BaseProfile::StoreValue(info.IsAvailable, AvailableKey(level));
    BaseProfile::StoreValue(info.StarsCount, StarsKey(level));
}

} // namespace Game::UI
