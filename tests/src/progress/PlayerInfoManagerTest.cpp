#include "src/progress/PlayerInfoManager.h"

#include "src/core/BaseProfile.h"
#include "tests/src/core/BaseProfileTestStore.h"

namespace Game {
namespace {

class PlayerInfoManagerTest : public BaseProfileTestStore {};

TEST_F(PlayerInfoManagerTest, KeysAreTheTypeNameFollowedByPlayerInfo)
{
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::Money), "MoneyPlayerInfo");
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::VipLvL), "VipLvLPlayerInfo");
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::TotalTimeOnShopScene), "TotalTimeOnShopScenePlayerInfo");
}

// 40 gems ever received and 3 in hand: a new game starts with 40 gems and no money, level or VIP level stored;
// the lifetime totals stay and the exchanged gems go.
TEST_F(PlayerInfoManagerTest, ANewGameKeepsTheTotalsAndRestoresTheReceivedGems)
{
    BaseProfile::StoreValue(40, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(3, "GemsPlayerInfo");
    BaseProfile::StoreValue(700, "MoneyPlayerInfo");
    BaseProfile::StoreValue(6, "LvLPlayerInfo");
    BaseProfile::StoreValue(-8, "TotalExchangedGemsPlayerInfo");
    BaseProfile::StoreValue(-300, "TotalSpentMoneyPlayerInfo");

    PlayerInfoManager::ClearPlayerInfo();

    EXPECT_EQ(BaseProfile::GetValue<int>("GemsPlayerInfo"), 40);
    EXPECT_EQ(BaseProfile::GetValue<int>("AllReceivedGemsPlayerInfo"), 40);
    EXPECT_EQ(BaseProfile::GetValue<int>("TotalSpentMoneyPlayerInfo"), -300);
    for (const char* cleared : {"MoneyPlayerInfo", "LvLPlayerInfo", "TotalExchangedGemsPlayerInfo"}) {
        EXPECT_FALSE(BaseProfile::HasKey(cleared)) << cleared;
    }
}

TEST_F(PlayerInfoManagerTest, WithoutReceivedGemsANewGameStartsWithNone)
{
    BaseProfile::StoreValue(3, "GemsPlayerInfo");
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(BaseProfile::GetValue<int>("GemsPlayerInfo"), 0);
}

} // namespace
} // namespace Game
