#include "src/progress/PlayerInfoManager.h"

#include "src/core/BaseProfile.h"

#include <algorithm>

namespace Game {

void PlayerInfoManager::ClearPlayerInfo()
{
    for (const engine::EnumNameTable::Entry& member : engine::EnumNames<PlayerInfoType>().Entries()) {
        const auto type = static_cast<PlayerInfoType>(member.value);
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), type) == NotClearedInfo.end()) {
            BaseProfile::ClearValue(SavedKey(type));
        }
    }
    const int receivedGems = BaseProfile::ResolveValue(SavedKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(receivedGems, SavedKey(PlayerInfoType::Gems));
}

std::string PlayerInfoManager::SavedKey(PlayerInfoType type)
{
    return std::string(engine::EnumName(type)) + std::string(SavedInfoSubstring);
}

} // namespace Game
