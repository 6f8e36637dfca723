#pragma once

#include "src/progress/PlayerInfoType.h"

#include <array>
#include <string>
#include <string_view>

namespace Game {

// Keeper of the player's numeric progress (money, gems, experience, levels and lifetime totals), each value
// stored as an int under its type's name followed by "PlayerInfo".
class PlayerInfoManager {
public:
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";

    // The values a new game keeps: the lifetime totals and times. TotalExchangedGems is not among them.
    static constexpr std::array<PlayerInfoType, 8> NotClearedInfo = {
        PlayerInfoType::AllReceivedGems,      PlayerInfoType::TotalReceivedMoney,   PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame,      PlayerInfoType::TotalSpentGems,       PlayerInfoType::TotalTimeOnGameScene,
        PlayerInfoType::TotalTimeOnMenuScene, PlayerInfoType::TotalTimeOnShopScene,
    };

    // The new-game reset: deletes every value not kept (no save), then gives the player as many gems as were
    // ever received.
    static void ClearPlayerInfo();

    // The profile key of a value.
    static std::string SavedKey(PlayerInfoType type);
};

} // namespace Game
