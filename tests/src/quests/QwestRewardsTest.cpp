// What a finished quest pays and how the feed says it, the sale offer's purchase, and the timed quest's
// countdown on the HUD.
#include "tests/src/quests/QuestTestWorld.h"

#include "engine/core/Time.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/GameItem.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/QwestTimerManager.h"
#include "src/quests/UniversalReward.h"
#include "src/services/HelpfullAdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace QuestTests {
namespace {

using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds what rewards act on: factions with their relations, the player's money and gems, and
// levels. NewLines lets one test check the feed several times without repeating earlier lines.
class QwestRewardsTest : public QuestTestWorld {
protected:
    QwestRewardsTest()
    {
        managers->AddComponent<Game::FactionsManager>()->m_RelationManager =
            engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
        managers->AddComponent<PlayerInfoManager>();
        managers->AddComponent<Game::LevelManager>();
        // An empty document gives a hub without quests, enough for the tests that call rewards
        // directly; a test that needs a quest makes another hub.
        Hub();
    }

    // The feed lines written since the last call.
    std::vector<std::string> NewLines()
    {
        // The list is the world's own and only grows, so the old size is a valid starting index
        // for the fresh part.
        const std::vector<std::string>& all = FeedLines();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    // How many feed lines earlier NewLines calls have already returned.
    std::size_t seen = 0;
};

TEST_F(QwestRewardsTest, MoneyGemsAndExperienceArePaidEachWithOneFeedLine)
{
    auto reward = [](int money, bool inGems, int experience) {
        Quests::UniversalReward r;
        r.MoneyReward = money;
        r.RewardInGems = inGems;
        r.ExperienceReward = experience;
        return r;
    };
    struct Case {
        Quests::UniversalReward reward;
        int vip;
        int money;
        int gems;
        std::vector<std::string> lines;
    };
    // VIP level 1 adds a tenth to money: 1000 pays 1100 and reads "1000 + 100 money". In gems the
    // same reward pays 1000, although its line names the 100 as well.
    const Case cases[] = {
        {reward(1000, false, 0), 0, 1000, 0, {"1000 money"}},
        {reward(1000, false, 0), 1, 1100, 0, {"1000 + 100 money"}},
        {reward(1000, true, 0), 1, 0, 1000, {"+1000 + 100 Gems"}},
        {reward(0, false, 30), 0, 0, 0, {"+30 EXP"}},
    };
    for (const Case& c : cases) {
        // Rewards add to what is there, so both balances return to zero for each case; the level
        // set by one case would likewise carry over to the next.
        PlayerInfoManager::SetMoney(0);
        PlayerInfoManager::SetGems(0);
        PlayerInfoManager::SetVipLevel(c.vip);
        c.reward.GiveReward();
        EXPECT_EQ(PlayerInfoManager::Money(), c.money) << c.lines[0];
        EXPECT_EQ(PlayerInfoManager::Gems(), c.gems) << "gems carry no VIP bonus";
        // Compares the whole list, so an extra line, for instance one for a zero amount, fails the
        // case too.
        EXPECT_EQ(NewLines(), c.lines);
    }
}

TEST_F(QwestRewardsTest, ARewardOfRelationsOnlyIsARewardAndChangesTheStanding)
{
    Quests::UniversalReward reward;
    EXPECT_FALSE(reward.IsHaveReward());
    // Two entries for the same faction must both count: 5 + 2.5 = 7.5.
    reward.RelationRewards = {{Game::Faction::Gang, 5.0f}, {Game::Faction::Gang, 2.5f}};
    EXPECT_TRUE(reward.IsHaveReward());
    Game::FactionsManager& factions = Game::FactionsManager::Instance();
    // The starting value comes from the loaded relations, so the test checks the change and not an
    // absolute standing.
    const float before = factions.GetPlayerRelationsValue(Game::Faction::Gang);
    reward.GiveReward();
    EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Game::Faction::Gang), before + 7.5f);
    Quests::UniversalReward unknownItem;
    unknownItem.ItemRewardID = 987654;
    EXPECT_FALSE(unknownItem.IsHaveReward()) << "an id that names no item is no reward";
}

TEST_F(QwestRewardsTest, TheOfferIsBoughtWithExactlyTheMoneyAndNeverWithoutAnItem)
{
    engine::GameObject* holder = engine::GameObject::Create("Offered");
    Game::GameItem* item = holder->AddComponent<Game::GameItem>();
    item->ID = 424242;
    Quests::BuyItemReward offer;
    offer.isBuyRewardActive = true;
    offer.price = 700;
    // Enough money is set on purpose, so the missing item is the only thing that can stop this
    // purchase.
    PlayerInfoManager::SetMoney(700);
    offer.BuyItem(nullptr);
    EXPECT_EQ(PlayerInfoManager::Money(), 700) << "nothing to offer takes no money";
    // One below the price of 700 must leave the balance alone; exactly 700, tried next, is enough
    // and ends at 0.
    PlayerInfoManager::SetMoney(699);
    offer.BuyItem(item);
    EXPECT_EQ(PlayerInfoManager::Money(), 699);
    PlayerInfoManager::SetMoney(700);
    offer.BuyItem(item);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

TEST_F(QwestRewardsTest, AFinishedQuestPaysItsRewardAfterItsLastLine)
{
    // Replaces the empty hub made by the constructor; from here on hub and Quest refer to this
    // one.
    QuestTestWorld::Hub(Document({{"Paid", {"go"}, R"("Rewards":{"MoneyReward":250,"ExperienceReward":20},)"}}));
    PlayerInfoManager::SetMoney(0);
    // Level 0 keeps the bonus out, so the feed says "250 money" without a second amount.
    PlayerInfoManager::SetVipLevel(0);
    hub->StartQwest(&Quest("Paid"));
    hub->Event->PointReachedEvent({}, nullptr);
    // The money is there as soon as the event call returns, before any further frame has run; the
    // feed lines need frames and are collected afterwards.
    EXPECT_EQ(PlayerInfoManager::Money(), 250);
    EXPECT_THAT(NewLines(), ElementsAre("'Paid title' starting.", "'Paid title' complete!", "250 money", "+20 EXP"));
}

// --- the countdown ---------------------------------------------------------------------------------------

class QwestCountdownTest : public QuestTestWorld {
protected:
    // The holder stays inactive until TimerText is set, so the timer finds its text when it wakes.
    // The quest's 60 seconds make it a timed one.
    QwestCountdownTest()
    {
        engine::GameObject* hud = engine::GameObject::Create("Timer");
        text = hud->AddComponent<engine::ui::Text>();
        engine::GameObject* holder = engine::GameObject::Create("QwestTimer");
        holder->SetActive(false);
        timer = holder->AddComponent<Quests::QwestTimerManager>();
        timer->TimerText = text;
        holder->SetActive(true);
        QuestTestWorld::Hub(Document({{"Hurry", {"run", "more"}, R"("TimerValue":60,)"}}));
    }

    engine::ui::Text* text = nullptr;
    Quests::QwestTimerManager* timer = nullptr;
};

TEST_F(QwestCountdownTest, TheHudShowsMinutesAndSecondsOnlyWhileItRuns)
{
    // The text object was created active, so the timer must have hidden it on waking.
    EXPECT_FALSE(text->gameObject().ActiveSelf());
    struct Case {
        float seconds;
        const char* shown;
    };
    // Fractions are dropped, not rounded: 125.9 counts as 125 seconds, which is 2 minutes and 5
    // seconds. At 0.5 the display already reads "00:00" but is still visible, because the
    // countdown has not ended.
    for (const Case c : {Case{125.9f, "02:05"}, Case{60.0f, "01:00"}, Case{59.99f, "00:59"}, Case{0.5f, "00:00"}}) {
        timer->StartCountdown(c.seconds, nullptr);
        EXPECT_EQ(text->GetText(), c.shown) << c.seconds;
        EXPECT_TRUE(text->gameObject().ActiveSelf());
        timer->EndCountdown();
        EXPECT_EQ(text->GetText(), "");
        EXPECT_FALSE(text->gameObject().ActiveSelf());
    }
    // Must stay last, since it destroys the timer that the fixture's pointer refers to. Asking for
    // the instance afterwards throws instead of returning null.
    EXPECT_THROW(
        {
            engine::Object::DestroyImmediate(&timer->gameObject());
            Quests::QwestTimerManager::Instance();
        },
        std::runtime_error);
}

TEST_F(QwestCountdownTest, TheQuestFailsInTheFirstStepAtOrBelowZeroNotInTheStepThatCrossesIt)
{
    hub->StartQwest(&Quest("Hurry"));
    ASSERT_TRUE(timer->Countdown()) << "the quest starts its countdown";
    const float step = engine::Time::FixedDeltaTime();
    // Replaces the quest's own 60 seconds with two and a half steps, and passes the quest so that
    // the timer knows which one to fail.
    timer->StartCountdown(2.5f * step, &Quest("Hurry"));
    // After the three steps 1.5, 0.5 and -0.5 steps are left. The half keeps the value clear of
    // zero, so rounding cannot shift the crossing to another step.
    for (int k = 0; k < 3; ++k)
        timer->FixedUpdate();
    EXPECT_LT(timer->CurrentTimerValue(), 0.0f);
    EXPECT_EQ(hub->ActiveQwests.size(), 1u) << "crossing zero is not yet the end";
    // This step finds the value already below zero and fails the quest.
    timer->FixedUpdate();
    EXPECT_THAT(hub->ActiveQwests, IsEmpty());
    EXPECT_FALSE(timer->Countdown());
    EXPECT_FALSE(text->gameObject().ActiveSelf());
    EXPECT_THAT(FeedLines(), Contains("'Hurry title' failed!"));
}

TEST_F(QwestCountdownTest, AShareOfTheFullTimeIsAddedWhateverIsLeftWithItsWholeSecondsInTheFeed)
{
    timer->StartCountdown(60.0f, nullptr);
    // Leaves 10 of the 60 seconds, so that a share of the full time and a share of the rest give
    // different results.
    timer->AddAdditionalTime(-50.0f);
    timer->AddAdditionalTimeOfProcentMaxTime(0.25f);
    // A quarter of the full 60 is 15, and 10 + 15 = 25; a quarter of the remaining 10 would give
    // 12.5.
    EXPECT_FLOAT_EQ(timer->CurrentTimerValue(), 25.0f);
    EXPECT_THAT(FeedLines(), Contains("+15 seconds"));
}

TEST_F(QwestCountdownTest, EveryStepBelowFiveSecondsOffersTimeHelp)
{
    // Without a time help on the manager, each offer reports the missing help: a step that throws offered.
    engine::GameObject::Create("Ads")->AddComponent<Game::Services::HelpfullAdsManager>();
    const float step = engine::Time::FixedDeltaTime();
    // The first step leaves 5 seconds and half a step, which is not yet low; the second leaves
    // half a step less than 5 and makes the first offer.
    timer->StartCountdown(5.0f + 1.5f * step, nullptr);
    EXPECT_NO_THROW(timer->FixedUpdate()) << "5 s and more left";
    // Repeated because the offer is made again in each step and not just once when the limit is
    // crossed.
    for (int k = 0; k < 3; ++k)
        EXPECT_THROW(timer->FixedUpdate(), std::runtime_error) << "step " << k;
}

TEST_F(QwestCountdownTest, AFailedOrCancelledTimedQuestTakesItsCountdownOff)
{
    // The failing pass comes first, so the cancelling pass also relies on a failed quest being
    // startable again with a new countdown.
    for (bool cancel : {false, true}) {
        hub->StartQwest(&Quest("Hurry"));
        ASSERT_TRUE(timer->Countdown());
        if (cancel) {
            hub->QwestCancel(&Quest("Hurry"));
            hub->ResetQwestCancel(&Quest("Hurry"));
        } else {
            hub->Event->PlayerDeadEvent(Quests::DethType::Falling);
            hub->Event->PlayerDeadEvent(Quests::DethType::Falling);
        }
        EXPECT_FALSE(timer->Countdown()) << (cancel ? "cancelled" : "failed");
        EXPECT_FALSE(text->gameObject().ActiveSelf());
    }
}

} // namespace
} // namespace QuestTests
