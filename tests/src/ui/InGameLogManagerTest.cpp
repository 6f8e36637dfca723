/*
 * Checks the message feed from posting to expiry. Posted lines wait in a queue, move to the
 * visible list one at a time as game time advances, and leave it when their life ends or a newer
 * line needs the room. The fixture builds a small feed by hand and steps fixed frames, so the
 * expected lines follow from summed waits. The last test goes through the preferences store, where
 * a refused write must end up as one line on the same feed.
 */
#include "src/ui/InGameLogManager.h"

#include "src/core/PoolManager.h"
#include "src/ui/SavedDataNotice.h"

#include "support/EngineTest.h"
#include "support/FullDisk.h"

#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using Game::UI::InGameLogManager;
using Game::UI::MessageType;

namespace {

// A feed showing a line at most every 0.5 s, each for 10 s, at most four at once, without a translator.
class InGameLogManagerTest : public EngineTest {
protected:
    InGameLogManagerTest()
    {
        GameObject* root = GameObject::Create("Hud");
        // The root stays inactive until every field is set, so the feed does not wake half wired.
        root->SetActive(false);
        root->AddComponent<Game::GlobalComponent::PoolManager>();
        GameObject* start = GameObject::Create("Start");
        start->transform().SetParent(&root->transform());
        GameObject* sample = GameObject::Create("Line");
        sample->AddComponent<ui::RectTransform>();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform().SetParent(&root->transform());
        feed = root->AddComponent<InGameLogManager>();
        feed->TextSample = sample->AddComponent<ui::Text>();
        // The sample is only a pattern for lines and must not show as one itself.
        sample->SetActive(false);
        feed->InGameLogPanel = &panel->transform();
        feed->StartTextPosition = start->AddComponent<ui::RectTransform>();
        feed->StartedShowTime = 0.5f;
        feed->MessageLifeTime = 10.0f;
        root->SetActive(true);
        // Two frames pass here, so every test starts at 0.1 s; the totals noted in the tests
        // include them.
        Wait(0.1f);
    }

    // Game time goes by in frames of 0.05 s.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // Texts come in the feed's own order, which the tests expect to be oldest first.
    std::vector<std::string> Visible() const
    {
        std::vector<std::string> texts;
        for (const auto& line : feed->ShowedMessages())
            texts.push_back(line->GetComponent<ui::Text>()->GetText());
        return texts;
    }

    InGameLogManager* feed = nullptr;
};

TEST(InGameLogFormatTest, EachTypeShowsItsPreset)
{
    // The preset adds no sign of its own here: the minus belongs to the value. A type such as
    // SitInCar passes the value through unchanged.
    EXPECT_EQ(InGameLogManager::FormatMessage(MessageType::NegativeMoney, "-500"), "-500 money");
    EXPECT_EQ(InGameLogManager::FormatMessage(MessageType::QuestFinished, "Race"), "'Race' complete!");
    EXPECT_EQ(InGameLogManager::FormatMessage(MessageType::Experience, "20"), "+20 EXP");
    EXPECT_EQ(InGameLogManager::FormatMessage(MessageType::SitInCar, "Car"), "Car");
}

TEST(InGameLogInstanceTest, PostingWithoutAFeedIsAnError)
{
    // This test uses no fixture, so no feed has been created.
    EXPECT_THROW(InGameLogManager::Instance(), std::runtime_error);
}

TEST_F(InGameLogManagerTest, LinesPostedTogetherShowOneByOneAndTheOldestMakesRoom)
{
    for (int i = 1; i <= 5; ++i)
        feed->RegisterNewMessage(MessageType::Money, std::to_string(i));
    // Posting only queues; nothing shows until frames pass.
    EXPECT_EQ(feed->QueuedCount(), 5u);
    EXPECT_TRUE(Visible().empty());

    Wait(0.5f); // 0.6 s
    EXPECT_EQ(Visible(), (std::vector<std::string>{"1 money"}));
    Wait(0.2f);
    EXPECT_EQ(Visible().size(), 1u) << "a second line waits out the spacing";
    // At one line per 0.5 s, three have had their turn by 1.7 s.
    Wait(0.9f); // 1.7 s
    EXPECT_EQ(Visible(), (std::vector<std::string>{"1 money", "2 money", "3 money"}));
    // Now at 2.3 s, far below the 10 s life, so the first line can only have left to make room.
    Wait(0.6f);
    // The fourth line pushes the first out at once.
    EXPECT_EQ(Visible(), (std::vector<std::string>{"2 money", "3 money", "4 money"}));
    EXPECT_EQ(feed->QueuedCount(), 1u);
}

TEST_F(InGameLogManagerTest, LinesExpireOnGameTimeAndHoldWhilePaused)
{
    feed->RegisterNewMessage(MessageType::Gems, "3");
    Wait(0.6f);
    ASSERT_EQ(Visible(), (std::vector<std::string>{"+3 Gems"}));
    Time::SetTimeScale(0.0f);
    // As long as a line's whole life, but at time scale zero no game time passes.
    Wait(10.0f);
    EXPECT_EQ(Visible().size(), 1u);
    Time::SetTimeScale(1.0f);
    Wait(11.0f);
    EXPECT_TRUE(Visible().empty());
}

// A disk that refuses the player's progress is told once on the feed; the store keeps the values meanwhile.
TEST_F(InGameLogManagerTest, ProgressTheDiskRefusedIsToldOnceOnTheFeed)
{
    // Declared before the store, so the store is destroyed first and its directory after it.
    TempDirectory dir;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
    Preferences::Use(store);
    {
        // The disk is full only inside this block; the frames that show the notice run after it.
        const FullDisk disk(1);
        const LogCapture quiet;
        store.SetInt("money", 5);
        store.SetInt("gems", 2);
    }
    // Long enough for a second line at the 0.5 s spacing, so a notice per refused value would be
    // seen.
    Wait(1.0f);
    EXPECT_EQ(Visible(), (std::vector<std::string>{std::string(Game::UI::SavedDataNotice::Text)}));
    Wait(11.0f);
    EXPECT_TRUE(Visible().empty()) << "told once";
    // The store is a local, so it is detached before it goes out of scope.
    Preferences::Detach();
}

} // namespace
