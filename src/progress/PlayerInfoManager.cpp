#include "src/progress/PlayerInfoManager.h"

#include "src/core/BaseProfile.h"

#include <algorithm>

namespace Game {

void PlayerInfoManager::ClearPlayerInfo()
{
    for (const NamedMember<PlayerInfoType>& member : PlayerInfoTypeMembers) {
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), member.value) == NotClearedInfo.end()) {
            BaseProfile::ClearValue(SavedKey(member.value));
        }
    }
    const int receivedGems = BaseProfile::ResolveValue(SavedKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(receivedGems, SavedKey(PlayerInfoType::Gems));
}

std::string PlayerInfoManager::SavedKey(PlayerInfoType type)
{
    return std::string(NameOf(PlayerInfoTypeMembers, type)) + std::string(SavedInfoSubstring);
}

} // namespace Game
