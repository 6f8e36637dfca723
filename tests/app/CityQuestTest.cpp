// The city's quests: the first quest's start marker stands on the pavement ahead of the hero's start; walking
// into it starts the quest with its feed line and its analytics event, and the marker goes; a game started again with that quest
// resolved shows the markers of the quests it opens, and not its own; a failed quest's sound plays at the hero.
#include "app/CityReplay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/ui/Text.h"
#include "src/core/BaseProfile.h"
#include "src/core/PoolManager.h"
#include "src/core/privacy/PrivacyPolicyManager.h"
#include "src/map/GPSManager.h"
#include "app/Plays.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/QwestStart.h"
#include "src/services/analytics/AnalyticsServiceAdapter.h"
#include "src/ui/InGameLogManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

namespace app {
namespace {

using Game::GlobalComponent::Qwest::GameEventManager;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

const std::filesystem::path Plays = CITY_PLAYS;

// The quests whose start markers stand in the city.
std::vector<std::string> Markers()
{
    std::vector<std::string> names;
    for (auto* marker : GameEventManager::Instance().gameObject().GetComponentsInChildren<Game::GlobalComponent::Qwest::QwestStart>())
        names.push_back(marker->Qwest->Name);
    return names;
}

std::vector<std::string> FeedLines()
{
    std::vector<std::string> texts;
    const auto* feed = engine::GameObject::Find("UI/Canvas/Game/Feed")->GetComponent<Game::UI::InGameLogManager>();
    for (const auto& line : feed->ShowedMessages())
        texts.push_back(line->GetComponent<engine::ui::Text>()->GetText());
    return texts;
}

// The lines of the run's analytics record that name `event`.
std::vector<std::string> RecordLines(const std::filesystem::path& saves, const std::string& event)
{
    std::ifstream record(saves / Game::Analytics::AnalyticsServiceAdapter::RecordFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);)
        if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// A player past the privacy gate, so the run keeps its analytics record in the save directory.
class CityQuestTest : public ::testing::Test {
protected:
    CityQuestTest()
    {
        engine::PreferencesStore store;
        EXPECT_TRUE(store.Open(saves.Path() / "preferences.sqlite").Ok());
        store.SetInt(Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager::DefaultAcceptedKey, 1);
        engine::Paths::SetSaveDirectory(saves.Path());
    }
    ~CityQuestTest() override { engine::Paths::SetSaveDirectory({}); }

    TempDirectory saves;
};

TEST_F(CityQuestTest, WalkingIntoTheFirstMarkerStartsTheQuest)
{
    CityReplay replay(CityReplay::ScriptFile{Plays / "StartTheFirstQuest.json", "StartTheFirstQuest"}, "Game",
                      saves.Path());
    replay.PlaceHero({-42.0f, 0.15f, -45.0f}, 0.0f);
    replay.Play(2);
    EXPECT_THAT(Markers(), UnorderedElementsAre("KioskErrand"));
    const auto* root = GameEventManager::Instance().FindQwest("KioskErrand");
    ASSERT_NE(root, nullptr);
    EXPECT_LT((root->StartPosition - replay.Trace().back().position).Magnitude(), 10.0f) << "near the start";

    const auto& trace = replay.Play();
    GameEventManager& hub = GameEventManager::Instance();
    ASSERT_EQ(hub.ActiveQwests.size(), 1u);
    EXPECT_EQ(hub.ActiveQwests[0]->Name, "KioskErrand");
    EXPECT_EQ(hub.MarkedQwest, hub.ActiveQwests[0]);
    EXPECT_TRUE(Markers().empty()) << "the marker is gone";
    EXPECT_THAT(FeedLines(), Contains("'Errand at the kiosk' starting."));
    EXPECT_LT((trace.back().position - root->StartPosition).Magnitude(), 6.0f);
    EXPECT_EQ(RecordLines(saves.Path(), "G_QStart_1").size(), 1u) << "the quest's start in the analytics record";
    // The marked quest's target is the GPS's quest route's, set by the hub every frame.
    const engine::Transform* target = hub.MarkedQwest->GetQwestTarget();
    ASSERT_NE(target, nullptr);
    const Game::MapStuff::GPSManager* gps = Game::MapStuff::GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    EXPECT_TRUE(gps->qwestLine.Enabled);
    EXPECT_EQ(gps->qwestLine.TargetPos, target->Position());

    // Done, the quest opens its children and says so to the analytics; a child failed stands again, and the
    // failure sound plays where the hero is.
    hub.ActiveQwests[0]->MoveToTask(nullptr);
    EXPECT_THAT(Markers(), UnorderedElementsAre("BridgeDrive", "GunShop", "Delivery", "Errand", "FistCombo", "Laps", "Ride", "Hurry"));
    EXPECT_EQ(RecordLines(saves.Path(), "G_QDone_1").size(), 1u);
    const std::vector<std::string> done = RecordLines(saves.Path(), "quest_done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_THAT(done[0], HasSubstr("quest_id"));
    EXPECT_THAT(done[0], HasSubstr("quest_start"));
    Game::GlobalComponent::Qwest::Qwest* child = hub.FindQwest("BridgeDrive");
    hub.StartQwest(child);
    hub.QwestFailed(child);
    EXPECT_TRUE(hub.ActiveQwests.empty());
    std::array<engine::AudioSource*, 16> sounds{};
    const int taken = Game::GlobalComponent::PoolManager::Instance().GetItemInUse(std::span<engine::AudioSource*>(sounds));
    const engine::Vector3 hero = engine::GameObject::Find("Hero")->transform().Position();
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.begin() + taken, [&](const engine::AudioSource* sound) {
        return sound->IsPlaying() && (sound->transform().Position() - hero).Magnitude() < 0.5f;
    })) << "the failure sound at the hero";
}

TEST_F(CityQuestTest, ARestartWithTheFirstQuestResolvedShowsTheQuestsItOpens)
{
    {
        TestProfile before(saves.Path());
        Game::BaseProfile::StoreValue(Game::GlobalComponent::Qwest::QwestProfile::Status{{"KioskErrand", true}},
                                      "QwestStatus");
    }
    CityReplay replay("CityIdle", "Game", saves.Path());
    replay.Play(2);
    EXPECT_THAT(Markers(), UnorderedElementsAre("BridgeDrive", "GunShop", "Delivery", "Errand", "FistCombo", "Laps", "Ride", "Hurry"));
}

TEST_F(CityQuestTest, TheErrandRunsFromItsMarkerToTheCarLeftUpTheStreetAndPays)
{
    const std::optional<Play> play = FindPlay("PlayTheErrand");
    ASSERT_TRUE(play.has_value());
    const std::unique_ptr<CityReplay> replay = play->Start(saves.Path());
    replay->Play(120);
    GameEventManager& hub = GameEventManager::Instance();
    Game::GlobalComponent::Qwest::Qwest* errand = hub.FindQwest("Errand");
    ASSERT_NE(errand, nullptr);
    ASSERT_EQ(hub.ActiveQwests.size(), 1u) << "walking into its marker starts the errand";
    EXPECT_EQ(hub.ActiveQwests[0], errand);
    ASSERT_NE(errand->GetCurrentTask(), nullptr);

    replay->Play();
    ASSERT_TRUE(replay->Finished());
    EXPECT_TRUE(hub.ActiveQwests.empty());
    EXPECT_TRUE(Game::GlobalComponent::Qwest::QwestProfile::GetStatus().contains("Errand")) << "the errand is done";
    EXPECT_THAT(FeedLines(), Contains("500 money")) << "the reward's line";
    EXPECT_EQ(Game::PlayerInfoManager::Money(), 500);
    const engine::GameObject* car = engine::GameObject::Find("Vehicles/CityCar 1");
    EXPECT_TRUE(!car || !car->ActiveInHierarchy()) << "the car left at the crossing is taken away";
}

TEST_F(CityQuestTest, TheTimedQuestCountsDownOnTheHud)
{
    const std::optional<Play> play = FindPlay("StartTheTimedQuest");
    ASSERT_TRUE(play.has_value());
    const std::unique_ptr<CityReplay> replay = play->Start(saves.Path());
    replay->Play();
    GameEventManager& hub = GameEventManager::Instance();
    ASSERT_NE(hub.CurrentTimeQwest, nullptr);
    EXPECT_EQ(hub.CurrentTimeQwest->Name, "Hurry");
    const engine::GameObject* shown = engine::GameObject::Find("UI/Canvas/Game/QwestTimer/Text");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    EXPECT_THAT(shown->GetComponent<engine::ui::Text>()->GetText(), ::testing::MatchesRegex("01:2[0-9]"));
}

// Dawdling after the timed quest starts: at zero the quest fails with its feed line, the countdown leaves the
// HUD and the quest's start marker stands again for another try; the offers of more time in the last seconds
// find the scene's time help.
TEST_F(CityQuestTest, TheTimedQuestFailsAtZeroWhenThePlayerDawdles)
{
    const std::optional<Play> play = FindPlay("DawdleInTheTimedQuest");
    ASSERT_TRUE(play.has_value());
    engine::LogCapture log;
    const std::unique_ptr<CityReplay> replay = play->Start(saves.Path());
    GameEventManager& hub = GameEventManager::Instance();
    while (!replay->Finished() && !hub.CurrentTimeQwest)
        replay->Play(30);
    ASSERT_NE(hub.CurrentTimeQwest, nullptr);
    const float started = replay->Trace().back().time;
    while (!replay->Finished() && hub.CurrentTimeQwest)
        replay->Play(1);
    ASSERT_EQ(hub.CurrentTimeQwest, nullptr) << "the countdown has run out";
    EXPECT_NEAR(replay->Trace().back().time - started, 90.0f, 0.6f);
    EXPECT_TRUE(hub.ActiveQwests.empty());
    EXPECT_FALSE(Game::GlobalComponent::Qwest::QwestProfile::GetStatus().contains("Hurry"));
    EXPECT_THAT(FeedLines(), Contains("'In a hurry' failed!"));
    const engine::GameObject* timer = engine::GameObject::Find("UI/Canvas/Game/QwestTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->transform().Find("Text")->gameObject().ActiveSelf()) << "the countdown leaves the HUD";
    EXPECT_THAT(Markers(), Contains("Hurry")) << "the marker stands again";
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

} // namespace
} // namespace app
