#pragma once

#include "src/core/NamedMember.h"

namespace Game {

// The player's numeric values. A member's name followed by "PlayerInfo" is the value's profile key.
enum class PlayerInfoType {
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
    TotalTimeOnShopScene = 14,
};

inline constexpr NamedMember<PlayerInfoType> PlayerInfoTypeMembers[] = {
    {PlayerInfoType::Money, "Money"},
    {PlayerInfoType::Gems, "Gems"},
    {PlayerInfoType::Experience, "Experience"},
    {PlayerInfoType::LvL, "LvL"},
    {PlayerInfoType::VipLvL, "VipLvL"},
    {PlayerInfoType::UpgradePoints, "UpgradePoints"},
    {PlayerInfoType::AllReceivedGems, "AllReceivedGems"},
    {PlayerInfoType::TotalReceivedMoney, "TotalReceivedMoney"},
    {PlayerInfoType::TotalSpentMoney, "TotalSpentMoney"},
    {PlayerInfoType::TotalTimeInGame, "TotalTimeInGame"},
    {PlayerInfoType::TotalSpentGems, "TotalSpentGems"},
    {PlayerInfoType::TotalExchangedGems, "TotalExchangedGems"},
    {PlayerInfoType::TotalTimeOnGameScene, "TotalTimeOnGameScene"},
    {PlayerInfoType::TotalTimeOnMenuScene, "TotalTimeOnMenuScene"},
    {PlayerInfoType::TotalTimeOnShopScene, "TotalTimeOnShopScene"},
};

} // namespace Game
