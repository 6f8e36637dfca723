/*
 * Checks the path from a raised label to the events that a recording service receives. A label is
 * looked up in a table of entries, the entry's flags decide whether its event goes out, and the
 * actions attached to the entry may send events of their own. The names are read as action type,
 * value name and value joined by underscores. Marks and totals kept in the profile are checked as
 * well, including across two runs with a progress reset between them.
 */
#include "tests/src/services/analytics/AnalyticsFixture.h"

#include "src/services/analytics/AnalyticsEventHelper.h"
#include "src/services/analytics/AnalyticsEventPerformer.h"
#include "src/services/analytics/BaseAnalyticAction.h"

#include "src/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

using namespace AnalyticsTesting;

namespace {

AnalyticsEvent Entry(EventsLabels label, AnalyticEventActionType type, const char* valueName, const char* value,
                     bool onePerLifetime = false, bool onePerSession = false)
{
    AnalyticsEvent entry;
    entry.EventLabel = label;
    entry.ActionType = type;
    entry.ValueName = valueName;
    entry.Value = value;
    entry.OnePerLifetime = onePerLifetime;
    entry.OnePerSession = onePerSession;
    return entry;
}

// A run with the manager and the label table on the manager's object.
class LabelledEventTest : public AnalyticsTest {
protected:
    // Makes the manager and puts the label table on the same object. Actions have to be added and
    // attached before this call, because the entries are moved in here.
    AnalyticsEventHelper& Table(std::vector<AnalyticsEvent> events)
    {
        MakeManager();
        engine::GameObject& owner = adapter->gameObject();
        // Switched off while the table is added, so that it wakes with its entries already filled
        // in.
        owner.SetActive(false);
        auto* helper = owner.AddComponent<AnalyticsEventHelper>();
        helper->Events = std::move(events);
        owner.SetActive(true);
        Frame();
        // Drops what the start itself sends, so that a test sees only the events it raises.
        service->events.clear();
        return *helper;
    }

    // Creates an action and files it under its label. It stays inactive until WithActions attaches
    // it, which gives the test time to set further fields.
    template <typename Action>
    Action& AddAction(EventsLabels label, AnalyticEventActionType type, const char* analyticLabel, const char* value = "")
    {
        engine::GameObject* object = engine::GameObject::Create("Action");
        object->SetActive(false);
        auto* action = object->AddComponent<Action>();
        action->analyticActionType = type;
        action->analyticLabel = analyticLabel;
        action->analyticValue = value;
        actions[label].push_back(action);
        return *action;
    }

    // Attaches the filed actions to the entries of their labels and only then switches them on.
    // Has to run after the last field of an action is set.
    std::vector<AnalyticsEvent> WithActions(std::vector<AnalyticsEvent> events)
    {
        for (AnalyticsEvent& e : events)
            for (BaseAnalyticAction* action : actions[e.EventLabel]) {
                e.AdditionalActions.emplace_back(action);
                action->gameObject().SetActive(true);
            }
        return events;
    }

    std::map<EventsLabels, std::vector<BaseAnalyticAction*>> actions;
};

TEST_F(LabelledEventTest, AnEntrysFlagsSayHowOftenItGoesOut)
{
    Table({Entry(EventsLabels::ExitToMenu, AnalyticEventActionType::G, "ExitToMenu", "1"),
           Entry(EventsLabels::Shop, AnalyticEventActionType::AS, "Shop", "Open", false, true),
           Entry(EventsLabels::QuestDone, AnalyticEventActionType::G, "QDone", "0", true)});
    // Each label is raised three times, which separates the flags: the plain entry goes out three
    // times, the one limited to the run once, and the one limited for good once for its value.
    for (int i = 0; i < 3; ++i) {
        AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::ExitToMenu);
        AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Shop);
        AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::QuestDone, "4");
    }
    // The lasting mark belongs to the value as well as the label, so "5" still goes out after "4"
    // is used up.
    AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::QuestDone, "5");
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"G_ExitToMenu_1", "AS_Shop_Open", "G_QDone_4", "G_ExitToMenu_1",
                                                          "G_ExitToMenu_1", "G_QDone_5"}));
    // The mark's key is the action type, the value name and the value run together: G, QDone and
    // 4.
    EXPECT_TRUE(Game::BaseProfile::ResolveValue("GQDone4", false));
}

TEST_F(LabelledEventTest, AnEmptyValueTakesTheEntrysAndTheActionsStillHearIt)
{
    auto& told = AddAction<InvokedWithValue>(EventsLabels::Quests, AnalyticEventActionType::U, "EmptyRaise", "x");
    told.requiredValue = "";
    Table(WithActions({Entry(EventsLabels::Quests, AnalyticEventActionType::G, "Quests", "Opened")}));
    // The raise brings no value, so the event carries the entry's "Opened". The action runs as
    // well, and its own event follows the entry's.
    AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Quests, "");
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"G_Quests_Opened", "U_EmptyRaise_x"}));
}

TEST_F(LabelledEventTest, DisabledAndUnlistedLabelsSendNothingAndRunNoAction)
{
    auto& counter = AddAction<InvokationCounter>(EventsLabels::Disabled, AnalyticEventActionType::U, "Never");
    // With a threshold of 1, a single raise that got through would be enough to show.
    counter.invokationRequired = 1;
    Table(WithActions({Entry(EventsLabels::Disabled, AnalyticEventActionType::G, "Disabled", "1")}));
    AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Disabled, "1");
    // This label has no entry in the table, unlike the one above, which is listed and still stays
    // silent.
    AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::BossFS, "1");
    EXPECT_TRUE(service->events.empty());
    EXPECT_EQ(counter.achievedCount, 0);
}

TEST_F(LabelledEventTest, ALabelListedTwiceKeepsItsFirstEntry)
{
    engine::LogCapture log;
    Table({Entry(EventsLabels::Settings, AnalyticEventActionType::G, "First", "1"),
           Entry(EventsLabels::Settings, AnalyticEventActionType::G, "Second", "1")});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The analytics label Settings is listed twice; its first entry is kept"));
    // One event is expected, so the second entry is neither used instead nor sent in addition.
    AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Settings);
    EXPECT_EQ(service->Names(), std::vector<std::string>{"G_First_1"});
}

TEST_F(LabelledEventTest, AClickedOrShownPerformerRaisesItsLabelWithNoValue)
{
    Table({Entry(EventsLabels::BackToGame, AnalyticEventActionType::G, "BackToGame", "1"),
           Entry(EventsLabels::Weapon, AnalyticEventActionType::AS, "Weapon", "Open")});
    engine::GameObject* button = engine::GameObject::Create("Back");
    button->SetActive(false);
    auto* onClick = button->AddComponent<AnalyticsEventPerformer>();
    onClick->Label = EventsLabels::BackToGame;
    onClick->SendEventOnClick = true;
    button->SetActive(true);
    // Switching the object on sends nothing for a performer that has only its click flag set.
    EXPECT_TRUE(service->events.empty());
    engine::ui::PointerEventData click;
    onClick->OnPointerClick(click);

    engine::GameObject* panel = engine::GameObject::Create("WeaponPanel");
    panel->SetActive(false);
    auto* onShow = panel->AddComponent<AnalyticsEventPerformer>();
    onShow->Label = EventsLabels::Weapon;
    onShow->SendEventOnEnable = true;
    panel->SetActive(true);
    // The opposite case: the click adds no second weapon event, since this performer sends only
    // when shown.
    onShow->OnPointerClick(click);
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"G_BackToGame_1", "AS_Weapon_Open"}));
}

TEST_F(LabelledEventTest, CountersSendOnTheirThresholdsOncePerDevice)
{
    auto& third = AddAction<InvokationCounter>(EventsLabels::Upgrades, AnalyticEventActionType::U, "Third", "3");
    auto& total = AddAction<TotalInvokationCounter>(EventsLabels::Upgrades, AnalyticEventActionType::U, "Total");
    // The total is kept in the profile under this key, while the other counter's count is checked
    // only in its own field.
    total.counterPrefsKey = "UpgradesRaised";
    total.invokationRequiredGradation = {1, 5, 10, 1000};
    Table(WithActions({Entry(EventsLabels::Upgrades, AnalyticEventActionType::U, "Upgrade", "1")}));
    ASSERT_EQ(total.achievedCount, 0);

    // Raises the label a number of times and returns what the actions sent. The entry's own event
    // comes with every raise and is filtered out.
    const auto raise = [&](int times) {
        service->events.clear();
        for (int i = 0; i < times; ++i)
            AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Upgrades);
        std::vector<std::string> own;
        for (const std::string& name : service->Names())
            if (name != "U_Upgrade_1")
                own.push_back(name);
        return own;
    };
    // The steps bring the total to 1, 3, 5 and 10. The total counter speaks at 1, 5 and 10, and
    // the other one only at the third raise.
    EXPECT_EQ(raise(1), std::vector<std::string>{"U_Total_1"});
    EXPECT_EQ(raise(2), std::vector<std::string>{"U_Third_3"});
    EXPECT_EQ(raise(2), std::vector<std::string>{"U_Total_5"}) << "the 5th raise ever sends 5, and 1 no more";
    EXPECT_EQ(raise(5), std::vector<std::string>{"U_Total_10"});
    EXPECT_EQ(Game::BaseProfile::ResolveValue("UpgradesRaised", 0), 10);

    // The stored total is set to 999 and the counter's own count to -1, which makes it take up the
    // stored number again. The next raise is then the thousandth and is sent as "1k".
    Game::BaseProfile::StoreValue(999, "UpgradesRaised");
    total.achievedCount = -1;
    EXPECT_EQ(raise(1), std::vector<std::string>{"U_Total_1k"});
    // Ten raises before and one now. The counter goes on counting after it has sent its event.
    EXPECT_EQ(third.achievedCount, 11);
}

TEST(AnalyticActionTest, ACountOfAThousandOrMoreIsShortenedToWholeThousands)
{
    // The remainder is dropped and not rounded, so 1500 gives "1k".
    for (const auto& [number, text] : std::vector<std::pair<int, std::string>>{
             {1, "1"}, {999, "999"}, {1000, "1k"}, {1500, "1k"}, {25000, "25k"}})
        EXPECT_EQ(BaseAnalyticAction::ShortNumber(number), text);
}

// The once-per-device mark outlives a progress reset and the run; the once-per-run mark only the run.
TEST(LabelledEventRunsTest, OncePerDeviceHoldsAcrossAResetAndRunsWhileOncePerRunStartsAfresh)
{
    // Lives outside the loop, so both runs share one store, while the runtime inside the loop is
    // new each time.
    TestProfile profile;
    std::vector<std::string> sent;
    for (int run = 0; run < 2; ++run) {
        engine::Runtime runtime;
        Game::GlobalComponent::MainThreadExecuter::Create();
        using Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
        // Consent is stored as given before the analytics objects wake.
        PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool(PrivacyPolicyManager::DefaultAcceptedKey, true);
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        // Adapter, table and manager wake together, once the recording service and the entries are
        // in place.
        object->SetActive(false);
        auto* adapter = object->AddComponent<AnalyticsServiceAdapter>();
        auto recording = std::make_unique<RecordingService>();
        // The adapter takes ownership in the next line, so this plain pointer is valid only as
        // long as the adapter keeps the service.
        RecordingService* service = recording.get();
        adapter->UseService(std::move(recording));
        object->AddComponent<AnalyticsEventHelper>()->Events = {
            Entry(EventsLabels::Tutorial, AnalyticEventActionType::G, "Tutorial", "Done", true),
            Entry(EventsLabels::Quests, AnalyticEventActionType::G, "Quests", "Open", false, true)};
        object->AddComponent<AnalyticsManager>();
        object->SetActive(true);
        runtime.Step(0.02f);
        // Raised twice, so that both limits are tested within a run as well.
        for (int i = 0; i < 2; ++i) {
            AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Tutorial);
            AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels::Quests);
        }
        // The reset comes after the first run's marks are stored, so the second run shows whether
        // the lasting one survived it.
        Game::BaseProfile::ClearBaseProfileWithoutSystemSettings();
        // Copied inside the loop, because the service does not outlive its run.
        for (const std::string& name : service->Names())
            sent.push_back(name);
    }
    // Both runs report their session start and the quests entry. The tutorial entry is missing
    // from the second run, as its mark was kept.
    EXPECT_EQ(sent, (std::vector<std::string>{"T_Session_start", "G_Tutorial_Done", "G_Quests_Open", "T_Session_start",
                                              "G_Quests_Open"}));
}

} // namespace
