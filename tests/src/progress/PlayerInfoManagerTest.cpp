/*
 * Exercises the player's counters (money, gems, levels, lifetime totals) from their profile keys
 * through limits and VIP bonuses to the moments at which they are written. The store tests put raw
 * keys into the profile and call static functions without creating a manager. The others add a
 * manager component over a test profile and compare its live values with the stored ones. The two
 * may differ between save points, and several tests rest on that gap.
 */
#include "src/progress/PlayerInfoManager.h"

#include "src/core/BaseProfile.h"
#include "src/ui/UIGame.h"
#include "tests/src/core/BaseProfileTestStore.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace Game {
namespace {

class PlayerInfoManagerStoreTest : public BaseProfileTestStore {};

TEST_F(PlayerInfoManagerStoreTest, KeysAreTheTypeNameFollowedByPlayerInfo)
{
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::Money), "MoneyPlayerInfo");
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::VipLvL), "VipLvLPlayerInfo");
    EXPECT_EQ(PlayerInfoManager::SavedKey(PlayerInfoType::TotalTimeOnShopScene), "TotalTimeOnShopScenePlayerInfo");
}

// 40 gems ever received and 3 in hand: a new game starts with 40 gems and no money, level or VIP level stored;
// the lifetime totals stay and the exchanged gems go.
TEST_F(PlayerInfoManagerStoreTest, ANewGameKeepsTheTotalsAndRestoresTheReceivedGems)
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

TEST_F(PlayerInfoManagerStoreTest, WithoutReceivedGemsANewGameStartsWithNone)
{
    // Only the gems in hand are stored. With no received total to restore from, these 3 are lost
    // and the key reads 0.
    BaseProfile::StoreValue(3, "GemsPlayerInfo");
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(BaseProfile::GetValue<int>("GemsPlayerInfo"), 0);
}

// A manager on an object of its own, as the game's scenes hold it, over a fresh profile store.
class PlayerInfoManagerTest : public EngineTest {
protected:
    // The manager loads the stored values as it starts, so a test that needs some has to write
    // them to the profile before calling this.
    PlayerInfoManager* Make() { return engine::GameObject::Create("PlayerInfo")->AddComponent<PlayerInfoManager>(); }
    // The default of -1 tells a key that was never stored from a stored 0. Totals of spending can
    // be negative themselves, so IsStored is the clear answer for those.
    int Stored(PlayerInfoType type) const { return BaseProfile::ResolveValue(PlayerInfoManager::SavedKey(type), -1); }
    bool IsStored(PlayerInfoType type) const { return BaseProfile::HasKey(PlayerInfoManager::SavedKey(type)); }

    TestProfile profile;
};

TEST_F(PlayerInfoManagerTest, ChangesKeepTheLimitsAndAddTheVipBonusAsAsked)
{
    // The bonus is a percentage that depends on the type: at VIP 5 a change of 100 becomes 150 for
    // money, 200 for experience and 105 for gems. It applies to losses as well, so 1000 with -100
    // ends at 1000 - 150 = 850. 2000000000 enlarged by half is 3000000000, more than a 32-bit int
    // holds, so the sum has to be limited before it is narrowed; a wrapped result would turn a
    // gain into a loss.
    const struct {
        const char* name;
        PlayerInfoType type;
        int vip;
        int start;
        int amount;
        bool useVip;
        int expected;
    } cases[] = {
        {"money at its maximum", PlayerInfoType::Money, 0, PlayerInfoManager::MoneyMaxValue, 1000000, false,
         PlayerInfoManager::MoneyMaxValue},
        {"money at VIP 5", PlayerInfoType::Money, 5, 0, 100, true, 150},
        {"experience at VIP 5", PlayerInfoType::Experience, 5, 0, 100, true, 200},
        {"money without the flag", PlayerInfoType::Money, 5, 0, 100, false, 100},
        {"experience without the flag", PlayerInfoType::Experience, 5, 0, 100, false, 100},
        {"gems at VIP 5", PlayerInfoType::Gems, 5, 0, 100, true, 105},
        {"5.5 truncated at VIP 1", PlayerInfoType::Money, 1, 0, 5, true, 5},
        {"a loss enlarged too", PlayerInfoType::Money, 5, 1000, -100, true, 850},
        {"an enlarged sum beyond an int", PlayerInfoType::Money, 5, 0, 2000000000, true, PlayerInfoManager::MoneyMaxValue},
        {"an enlarged loss beyond an int", PlayerInfoType::Money, 5, 10, -2000000000, true, 0},
        {"below the minimum", PlayerInfoType::TotalSpentGems, 0, 0, -2000000, false, -1000000},
        {"a level past the top", PlayerInfoType::LvL, 0, 1, 80, false, 50},
        {"a level below 1", PlayerInfoType::LvL, 0, 3, -10, false, 1},
    };
    PlayerInfoManager* info = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One manager serves all cases, so the VIP level and the start value are set anew each
        // time. The level must be in place before the change, which reads it for the bonus.
        // Setting a value adds no bonus itself: the start of 1000 at VIP 5 stays 1000.
        info->SetInfoValue(PlayerInfoType::VipLvL, c.vip);
        info->SetInfoValue(c.type, c.start);
        info->ChangeInfoValue(c.type, c.amount, c.useVip);
        EXPECT_EQ(info->GetInfoValue(c.type), c.expected);
    }
}

TEST_F(PlayerInfoManagerTest, VipQueriesGiveTheBonusOfALevel)
{
    PlayerInfoManager* info = Make();
    info->SetInfoValue(PlayerInfoType::VipLvL, 3);
    // The multiplier is a percentage, not a factor: VIP 3 gives 30 for money.
    EXPECT_FLOAT_EQ(info->GetVipMult(PlayerInfoType::Money), 30.0f);
    // The second argument replaces the player's own level, so this asks about level 5 while the
    // player is at 3.
    EXPECT_FLOAT_EQ(info->GetVipMult(PlayerInfoType::Experience, 5), 100.0f);
    EXPECT_EQ(info->GetVipAmount(PlayerInfoType::Money, 155), 46); // 46.5 truncated
    // Gems earn 3 percent at VIP 3, and the amount keeps the sign of the change.
    EXPECT_EQ(info->GetVipAmount(PlayerInfoType::Gems, -100), -3);
    EXPECT_EQ(info->GetMaxValue(PlayerInfoType::VipLvL), 5);
    EXPECT_EQ(info->GetMaxValue(PlayerInfoType::LvL), 50);
    EXPECT_EQ(info->GetMaxValue(PlayerInfoType::UpgradePoints), PlayerInfoManager::UniversalMaxValue);
}

// A rise is stored once it reaches the save step; a fall at once, so that a purchase cannot outlive its price
// in a crash.
TEST_F(PlayerInfoManagerTest, RisesAreStoredByTheSaveStepAndFallsAtOnce)
{
    PlayerInfoManager* info = Make();
    // The save step for money is 1000: a rise of 999 from 0 stays in memory only, and one more
    // reaches the step.
    info->ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_FALSE(IsStored(PlayerInfoType::Money));
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 1000);

    // The fall writes 700 and makes it the new base. The following 999 gives 1699 in memory, still
    // under 700 + 1000, and the last 1 reaches 1700.
    info->ChangeInfoValue(PlayerInfoType::Money, -300, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 700);
    info->ChangeInfoValue(PlayerInfoType::Money, 999, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 700) << "rises count from the last store";
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 1700);

    // Spending is passed as a negative amount, so the total moves downwards and is stored at once
    // like any other fall.
    info->AddSpendMoney(-250);
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -250);
    EXPECT_EQ(Stored(PlayerInfoType::TotalSpentMoney), -250);
}

TEST_F(PlayerInfoManagerTest, StoredValuesLoadWithinTheirLimits)
{
    // The profile holds a level below its minimum, a VIP level above its maximum and a text where
    // a number belongs. The first two are pulled to 1 and 5, and the text counts as 0.
    BaseProfile::StoreValue(0, "LvLPlayerInfo");
    BaseProfile::StoreValue(9, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(5000, "MoneyPlayerInfo");
    BaseProfile::StoreValue(std::string("lots"), "GemsPlayerInfo");
    // The capture starts before the manager is made, because the warning is logged while the
    // values load.
    engine::LogCapture log;
    PlayerInfoManager* info = Make();
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 5);
    EXPECT_EQ(PlayerInfoManager::Money(), 5000);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "PlayerInfoManager: the stored GemsPlayerInfo is not a whole number; 0 is used"));
    // The single entry is the warning about the text; limiting the two levels is silent.
    EXPECT_EQ(log.Entries().size(), 1u);
    // The first rise after loading is measured from the start value.
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    // Measured from a start of 0, the 5001 is past the step of 1000, so even a rise of 1 is
    // written.
    EXPECT_EQ(Stored(PlayerInfoType::Money), 5001);
}

TEST_F(PlayerInfoManagerTest, ANewGameReloadsTheValuesOfTheManager)
{
    BaseProfile::StoreValue(40, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(120, "TotalTimeInGamePlayerInfo");
    PlayerInfoManager* info = Make();
    info->SetInfoValue(PlayerInfoType::Gems, 3);
    info->SetInfoValue(PlayerInfoType::Money, 900);
    info->SetInfoValue(PlayerInfoType::LvL, 7);
    info->SetInfoValue(PlayerInfoType::VipLvL, 2);
    info->SetInfoValue(PlayerInfoType::TotalExchangedGems, -5);
    // Everything is written first, so the store and the manager agree on the old game before it is
    // cleared.
    info->SaveAllInfoValues();

    // The call is static, yet a living manager has to follow it: the checks below read live
    // values, not the store. Money, for example, would still read 900 if only the keys were
    // removed.
    PlayerInfoManager::ClearPlayerInfo();

    EXPECT_EQ(PlayerInfoManager::Gems(), 40);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_EQ(PlayerInfoManager::Level(), 1);
    EXPECT_EQ(PlayerInfoManager::VipLevel(), 0);
    EXPECT_EQ(PlayerInfoManager::TotalExchangedGems(), 0);
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 40);
    EXPECT_EQ(PlayerInfoManager::TotalTimeInGame(), 120);
}

TEST_F(PlayerInfoManagerTest, ALaterCopyDestroysItsObjectAndTheFirstLivesAcrossScenes)
{
    PlayerInfoManager* first = Make();
    first->SetInfoValue(PlayerInfoType::Gems, 12);
    engine::GameObject* second = engine::GameObject::Create("PlayerInfo (copy)");
    second->AddComponent<PlayerInfoManager>();
    // The id is taken while the copy still exists; after the next frame its pointer must not be
    // used.
    const engine::ObjectId secondId = second->Id();
    // The check waits a frame, since the destruction need not take effect at once.
    Frames(1);
    EXPECT_FALSE(engine::Object::IsAlive(secondId));
    engine::SceneManager::LoadSceneNow("Menu");
    Frames(1);
    // The scene change would end an ordinary scene object, so the same address and the 12 gems
    // show that the manager was carried over.
    EXPECT_EQ(&PlayerInfoManager::Instance(), first);
    EXPECT_EQ(PlayerInfoManager::Gems(), 12);
}

// In "Menu" and "Game" every gain of money or gems also counts into the lifetime totals; spending does not.
// Leaving either scene saves every value and drops the listeners of its screens.
TEST_F(PlayerInfoManagerTest, TheScenesCountGainsIntoTheTotalsAndSaveOnTheWayOut)
{
    // The manager exists before the scene loads, because it attaches the listeners for the totals
    // on that load.
    PlayerInfoManager* info = Make();
    engine::SceneManager::LoadSceneNow("Menu");
    info->ChangeInfoValue(PlayerInfoType::Gems, 10, false);
    info->ChangeInfoValue(PlayerInfoType::Gems, -10, false);
    info->ChangeInfoValue(PlayerInfoType::Money, 300, false);
    info->ChangeInfoValue(PlayerInfoType::Money, -100, false);
    // The two losses leave the totals alone: 10 gems and 300 money were received, although 0 gems
    // and 200 money remain in hand.
    EXPECT_EQ(PlayerInfoManager::AllRecievedGems(), 10);
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 300);

    std::vector<int> heard;
    info->AddOnValueChangedEvent(PlayerInfoType::Money, [&](int value) { heard.push_back(value); });
    info->ChangeInfoValue(PlayerInfoType::Money, 5, false);
    // The 200 was stored by the fall of 100 above, and 5 is far below the save step.
    EXPECT_EQ(Stored(PlayerInfoType::Money), 200) << "the rise of 5 waits for a save point";
    engine::SceneManager::LoadSceneNow("Game");
    EXPECT_EQ(Stored(PlayerInfoType::Money), 205);
    EXPECT_EQ(Stored(PlayerInfoType::TotalReceivedMoney), 305);
    // Money is now 210 in memory. The menu's listener stays silent, so it has heard the 205 alone.
    info->ChangeInfoValue(PlayerInfoType::Money, 5, false);
    EXPECT_EQ(heard, std::vector<int>{205}) << "the screen's listener went with the menu";
    EXPECT_EQ(PlayerInfoManager::TotalReceivedMoney(), 310) << "the totals listen again in the game";

    // The pause panel, the application's pause and its quit save as well.
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    UI::UIGame::OnPausePanelOpen.Invoke();
    EXPECT_EQ(Stored(PlayerInfoType::Money), 211);
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    runtime.SendApplicationPause(false);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 211) << "resuming saves nothing";
    runtime.SendApplicationPause(true);
    EXPECT_EQ(Stored(PlayerInfoType::Money), 212);
    info->ChangeInfoValue(PlayerInfoType::Money, 1, false);
    runtime.SendApplicationQuit();
    EXPECT_EQ(Stored(PlayerInfoType::Money), 213);
}

TEST_F(PlayerInfoManagerTest, TheGameSceneHooksThePausePanelOnceHoweverOftenItLoads)
{
    UI::UIGame::OnPausePanelOpen.Clear(); // the screen's event is shared by the whole program
    Make();
    // Loading "Game" over itself also leaves it, so the hook must be dropped before it is added
    // again. Otherwise the count would be 3 and one opening of the panel would save three times.
    for (int load = 0; load < 3; ++load)
        engine::SceneManager::LoadSceneNow("Game");
    EXPECT_EQ(UI::UIGame::OnPausePanelOpen.Count(), 1u);
    engine::SceneManager::LoadSceneNow("Menu");
    EXPECT_EQ(UI::UIGame::OnPausePanelOpen.Count(), 0u);
}

// No fixture is used, so no manager exists, and the managers of earlier tests must have cleared
// the shared instance. Reading a value then throws and does not fall back to a default.
TEST(PlayerInfoManagerInstanceTest, WithoutAManagerTheValuesCannotBeReached)
{
    EXPECT_FALSE(PlayerInfoManager::InstanceExists());
    EXPECT_ANY_THROW(PlayerInfoManager::Money());
}

} // namespace
} // namespace Game
