#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The player's numeric values. A member's name followed by "PlayerInfo" is the value's profile key.
ENGINE_ENUM(PlayerInfoType,
    Money = 0,
    Gems = 1,
    Experience = 2,
    LvL = 3,
    VipLvL = 4,
    UpgradePoints = 5,
    AllReceivedGems = 6,
    TotalReceivedMoney = 7,
    TotalSpentMoney = 8,
    TotalTimeInGame = 9,
    TotalSpentGems = 10,
    TotalExchangedGems = 11,
    TotalTimeOnGameScene = 12,
    TotalTimeOnMenuScene = 13,
    TotalTimeOnShopScene = 14
);

} // namespace Game
