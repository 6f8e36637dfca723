// The quest hub: which quests stand in the city at set-up, the life of a quest (start, failure, cancel,
// resolution), the marked quest, and where each game event goes.
#include "tests/src/quests/QuestTestWorld.h"

#include "src/core/BaseProfile.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/QwestProfileList.h"
#include "src/quests/StartSpontaiousQuest.h"
#include "src/ui/UIGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace QuestTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Quests::DethType;

// Hub builds the quest hub from a document of quests and, optionally, achievement names. The tests
// then drive it through WalkInto, StartQwest or Event and compare three records: Markers for the
// start markers standing, Heard for what tasks and achievements were told, as name and event, and
// FeedLines for the messages to the player. Heard keeps growing until it is cleared.
class GameEventHubTest : public QuestTestWorld {
protected:
    // Needs a hub, so it may be used only after Hub has been called.
    Quests::IEvent& Event() { return *hub->Event; }
    // Writes the stored quest status under the key the profile reads. It has to run before the hub
    // reads its quests, because set-up decides from this status which of them stand.
    static void StoreStatus(const Quests::QwestProfile::Status& status)
    {
        Game::BaseProfile::StoreValue(status, engine::EnumName(Game::QwestProfileList::QwestStatus));
    }
};

TEST_F(GameEventHubTest, SetUpPlacesRootsAndTheChildrenOfResolvedParentsWhateverTheStoredValue)
{
    // Being listed is what counts as resolved, even with false as the value: Done gets no marker
    // and its child does. ChildOfRoot has to wait, since Root is not in the list.
    StoreStatus({{"Done", false}});
    Hub(Document({{"Root"},
                  {"Done"},
                  {"ChildOfDone", {"go"}, R"("ParentQwest":{"$ref":"Done"},)"},
                  {"ChildOfRoot", {"go"}, R"("ParentQwest":{"$ref":"Root"},)"}}));
    EXPECT_THAT(Markers(), ElementsAre("Root", "ChildOfDone"));
    EXPECT_EQ(hub->AvailableQwests().size(), 2u);
    EXPECT_EQ(hub->AllQwests().size(), 4u);
}

TEST_F(GameEventHubTest, OnlyTheFirstOpenSpontaneousQuestIsChosenAndNoneIsPlaced)
{
    // CallA is already resolved, so the choice passes on to CallB, the next branch.
    StoreStatus({{"CallA", true}});
    engine::GameObject* branches = engine::GameObject::Create("Spontaneous");
    auto* spontaneous = branches->AddComponent<Quests::StartSpontaiousQuest>();
    // The branch objects carry the names of quests in the document below; Plain has no branch and
    // is therefore treated as an ordinary quest.
    for (const char* name : {"CallA", "CallB", "CallC"})
        spontaneous->spontaneousQuestBranches.push_back(engine::GameObject::Create(name));
    engine::GameObject* object = engine::GameObject::Create("Quests");
    // The hub is built by hand here because startSpontaniousQuest must be set before the object
    // becomes active and the quests are read.
    object->SetActive(false);
    hub = object->AddComponent<Quests::GameEventManager>();
    hub->startSpontaniousQuest = spontaneous;
    object->SetActive(true);
    hub->ReadQwests(Document({{"CallA"}, {"CallB"}, {"Plain"}, {"CallC"}}), "Quests/Test");
    ASSERT_NE(hub->NextSpontaneousQuest(), nullptr);
    EXPECT_EQ(hub->NextSpontaneousQuest()->Name, "CallB");
    EXPECT_EQ(hub->AvailableQwests().size(), 1u);
    EXPECT_EQ(hub->AvailableQwests()[0]->Name, "Plain");
    EXPECT_TRUE(hub->TryStartSpontaiousQuest()) << "no branch is offered now";
}

TEST_F(GameEventHubTest, WalkingIntoAStartMarkerStartsAndMarksTheQuestAndTheMarkerGoes)
{
    Hub(Document({{"Errand", {"walk", "fetch"}}}));
    WalkInto("Errand");
    Quests::Qwest& errand = Quest("Errand");
    EXPECT_THAT(hub->ActiveQwests, ElementsAre(&errand));
    EXPECT_EQ(hub->MarkedQwest, &errand);
    EXPECT_THAT(hub->AvailableQwests(), IsEmpty());
    EXPECT_THAT(Markers(), IsEmpty());
    // Only the first of the two tasks has started; fetch hears nothing until walk is done.
    EXPECT_THAT(Heard(), ElementsAre("walk start"));
    EXPECT_THAT(FeedLines(), ElementsAre("'Errand title' starting."));
}

TEST_F(GameEventHubTest, ATimedQuestHoldsTheMarkersAndTheEvents)
{
    Hub(Document({{"Timed", {"race"}, R"("TimerValue":30,)"}, {"Plain", {"walk"}}, {"Other", {"stroll"}}}));
    // Plain has to start first, because once Timed runs, walking into a marker starts nothing.
    WalkInto("Plain");
    WalkInto("Timed");
    ASSERT_EQ(hub->CurrentTimeQwest, &Quest("Timed"));
    EXPECT_EQ(hub->MarkedQwest, &Quest("Timed"));
    WalkInto("Other");
    EXPECT_THAT(Markers(), ElementsAre("Other")) << "the marker stays";
    EXPECT_EQ(hub->ActiveQwests.size(), 2u);
    Heard().clear();
    Event().GetIntoVehicleEvent(nullptr);
    // Plain is still active, yet its walk task does not hear the event: while a timed quest runs,
    // only that quest is told.
    EXPECT_THAT(Heard(), ElementsAre("race in"));
}

TEST_F(GameEventHubTest, ARepeatableQuestStandsAgainAtOnceUnstoredAndOpensNothing)
{
    // Child has no parent quest, so it stands from set-up. Resolving Again must not place it a
    // second time through the tree.
    Hub(Document({{"Child"}, {"Again", {"go"}, R"("RepeatableQuest":true,"QwestTree":[{"$ref":"Child"}],)"}}));
    EXPECT_THAT(Markers(), ElementsAre("Child", "Again"));
    WalkInto("Again");
    // Reaching a point completes the recording task, and with a single task that ends the quest.
    Event().PointReachedEvent({}, nullptr);
    EXPECT_THAT(hub->ActiveQwests, IsEmpty());
    EXPECT_THAT(Markers(), ElementsAre("Child", "Again"));
    EXPECT_THAT(Quests::QwestProfile::GetStatus(), IsEmpty());
}

TEST_F(GameEventHubTest, AResolvedQuestIsStoredAndItsChildrenStandInTreeOrder)
{
    Hub(Document({{"Root", {"go"}},
                  {"B", {"go"}, R"("ParentQwest":{"$ref":"Root"},)"},
                  {"A", {"go"}, R"("ParentQwest":{"$ref":"Root"},)"}}));
    // The document lists B before A and the tree is set to A, then B, so the markers below can
    // only have taken their order from the tree.
    Quest("Root").QwestTree = {hub->AllQwests()[2], hub->AllQwests()[1]};
    WalkInto("Root");
    Event().PointReachedEvent({}, nullptr);
    EXPECT_EQ(Quests::QwestProfile::GetStatus(), (Quests::QwestProfile::Status{{"Root", true}}));
    EXPECT_THAT(Markers(), ElementsAre("A", "B"));
    EXPECT_EQ(hub->MarkedQwest, nullptr);
    EXPECT_THAT(Heard(), ElementsAre("go start", "go point", "go done"));
}

TEST_F(GameEventHubTest, FailingTheMarkedQuestOfTwoMarksTheOtherAndPutsItsMarkerBack)
{
    Hub(Document({{"First"}, {"Second"}}));
    WalkInto("First");
    WalkInto("Second");
    ASSERT_EQ(hub->MarkedQwest, &Quest("Second"));
    hub->QwestFailed(&Quest("Second"));
    EXPECT_EQ(hub->MarkedQwest, &Quest("First"));
    EXPECT_THAT(hub->ActiveQwests, ElementsAre(&Quest("First")));
    EXPECT_THAT(Markers(), ElementsAre("Second"));
    EXPECT_THAT(FeedLines(), ElementsAre("'First title' starting.", "'Second title' starting.", "'Second title' failed!"));
    // Second is no longer active, so this call must change nothing; failing it again would put a
    // second marker in the city.
    hub->QwestFailed(&Quest("Second"));
    EXPECT_THAT(Markers(), ElementsAre("Second")) << "a quest not active is not failed again";
}

TEST_F(GameEventHubTest, ACancelledQuestIsGoneUntilItsCancelIsReset)
{
    Hub(Document({{"Wave"}}));
    WalkInto("Wave");
    // Unlike a failure, a cancel brings no marker back by itself, and the task is not told that it
    // failed.
    hub->QwestCancel(&Quest("Wave"));
    EXPECT_THAT(hub->ActiveQwests, IsEmpty());
    EXPECT_EQ(hub->MarkedQwest, nullptr);
    EXPECT_THAT(Markers(), IsEmpty());
    EXPECT_THAT(Heard(), ElementsAre("go start"));
    hub->ResetQwestCancel(&Quest("Wave"));
    EXPECT_THAT(Markers(), ElementsAre("Wave"));
    EXPECT_THAT(FeedLines(), ElementsAre("'Wave title' starting.", "Wave title canceled"));
}

TEST_F(GameEventHubTest, AQuestThatEndsWhileATimedQuestRunsIsResolvedAllTheSame)
{
    Hub(Document({{"Plain", {"walk"}}, {"Timed", {"race"}, R"("TimerValue":30,)"}}));
    hub->StartQwest(&Quest("Plain"));
    hub->StartQwest(&Quest("Timed"));
    // Ends the quest directly, since an event would reach only the timed quest. Ending Plain must
    // also leave the timed quest current.
    Quest("Plain").MoveToTask(nullptr);
    EXPECT_THAT(hub->ActiveQwests, ElementsAre(&Quest("Timed")));
    EXPECT_EQ(Quests::QwestProfile::GetStatus(), (Quests::QwestProfile::Status{{"Plain", true}}));
    EXPECT_EQ(hub->CurrentTimeQwest, &Quest("Timed"));
}

// Where each event goes: the first seven to the tasks and then the achievements, four to the achievements
// only, a purchase to the tasks only.
TEST_F(GameEventHubTest, EachEventReachesItsReceivers)
{
    // One quest and one achievement serve the whole table, so its events must leave the task
    // running. Reaching a point and the player's death end it and have tests of their own.
    Hub(Document({{"Errand", {"task"}}}), {"medal"});
    hub->StartQwest(&Quest("Errand"));
    struct Case {
        const char* event;
        std::function<void(Quests::IEvent&)> raise;
        std::vector<std::string> heard;
    };
    // The level event stands last because it can finish an achievement, which then hears no more.
    const Case cases[] = {
        {"kill", [](Quests::IEvent& e) { e.NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr); }, {"task kill", "medal kill"}},
        {"item", [](Quests::IEvent& e) { e.PickedQwestItemEvent({}, Quests::QwestPickupType::Case, nullptr); }, {"task item", "medal item"}},
        {"point by vehicle", [](Quests::IEvent& e) { e.PointReachedByVehicleEvent({}, nullptr, nullptr); }, {"task point by vehicle", "medal point by vehicle"}},
        {"in", [](Quests::IEvent& e) { e.GetIntoVehicleEvent(nullptr); }, {"task in", "medal in"}},
        {"out", [](Quests::IEvent& e) { e.GetOutVehicleEvent(nullptr); }, {"task out", "medal out"}},
        {"collection", [](Quests::IEvent& e) { e.PickUpCollectionEvent("Stars"); }, {"medal collection"}},
        {"shop", [](Quests::IEvent& e) { e.GetShopEvent(); }, {"medal shop"}},
        {"drowning vehicle", [](Quests::IEvent& e) { e.VehicleDrawingEvent(nullptr); }, {"medal drowning vehicle"}},
        {"buy", [](Quests::IEvent& e) { e.BuyItemEvent(nullptr); }, {"task buy"}},
        {"level", [](Quests::IEvent& e) { e.GetLevelEvent(3); }, {"medal level"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Drops the task's start message before the first case and the previous case's messages
        // before the others.
        Heard().clear();
        c.raise(Event());
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(GameEventHubTest, TasksHearADeathWithoutItsCauseAchievementsWithIt)
{
    Hub(Document({{"Errand", {"task"}}}), {"medal"});
    hub->StartQwest(&Quest("Errand"));
    Heard().clear();
    Event().PlayerDeadEvent(DethType::Drowing);
    // The number is the cause as received: tasks get 0 whatever it was, achievements get the real
    // one. The quest fails within the event, before the achievements are told.
    EXPECT_THAT(Heard(), ElementsAre("task death 0", "task failed", "medal death 1"));
}

TEST_F(GameEventHubTest, ReceiversMayEndWhileAnEventGoesRound)
{
    Hub(Document({{"First", {"one"}}, {"Second", {"two"}}}), {"early", "late"});
    hub->StartQwest(&Quest("First"));
    hub->StartQwest(&Quest("Second"));
    Heard().clear();
    // Both quests finish and leave ActiveQwests while the hub is still passing the event on.
    // Taking First out must not make the round skip Second or the achievements after it.
    Event().PointReachedEvent({}, nullptr);
    EXPECT_THAT(Heard(), ElementsAre("one point", "one done", "two point", "two done", "early point", "late point"));
    EXPECT_THAT(hub->ActiveQwests, IsEmpty());
    Heard().clear();
    Event().GetLevelEvent(2);
    EXPECT_THAT(Heard(), ElementsAre("early level", "late level"));
    EXPECT_THAT(hub->ActiveAchievements(), IsEmpty());
    // Heard is not cleared before this call, so an unchanged list proves that nothing was added.
    Event().GetLevelEvent(3);
    EXPECT_THAT(Heard(), ElementsAre("early level", "late level")) << "done achievements hear no more";
}

TEST_F(GameEventHubTest, AchievementsAreSavedAtTheSavingMomentsOnly)
{
    Hub({}, {"medal"});
    auto* medal = managers->GetComponentInChildren<RecordingAchievement>();
    ASSERT_NE(medal, nullptr);
    // Falls back to a default struct, so a counter of 0 means nothing has been stored yet.
    const auto stored = [] {
        return Game::BaseProfile::ResolveValue("medal", SaveLoadAchievmentStruct{}).achiveCounter;
    };
    // The counter changes before each saving moment, so a matching stored value can only come from
    // that moment and not from an earlier save.
    medal->achiveParams.achiveCounter = 4;
    hub->OnApplicationPause(false);
    EXPECT_EQ(stored(), 0) << "resuming saves nothing";
    hub->OnApplicationPause(true);
    EXPECT_EQ(stored(), 4);
    medal->achiveParams.achiveCounter = 5;
    Game::UI::UIGame::OnPausePanelOpen.Invoke();
    EXPECT_EQ(stored(), 5);
    medal->achiveParams.achiveCounter = 6;
    Game::UI::UIGame::OnExitInMenu.Invoke();
    EXPECT_EQ(stored(), 6);
    medal->achiveParams.achiveCounter = 7;
    hub->OnApplicationQuit();
    EXPECT_EQ(stored(), 7);
}

TEST_F(GameEventHubTest, AnAchievementDoneBeforeHearsNothing)
{
    // Stored before the hub is built, as the hub leaves out achievements already marked done when
    // it sets up. The first field is that mark.
    Game::BaseProfile::StoreValue(SaveLoadAchievmentStruct{true, 3, 3}, "old");
    Hub({}, {"old", "new"});
    ASSERT_EQ(hub->ActiveAchievements().size(), 1u);
    EXPECT_EQ(hub->ActiveAchievements()[0]->achievementName, "new");
}

TEST_F(GameEventHubTest, TheArrowFollowsTheMarkedQuestsTask)
{
    Hub(Document({{"Errand", {"walk", "fetch"}}}));
    hub->StartQwest(&Quest("Errand"));
    engine::Transform* place = &engine::GameObject::Create("Place")->transform();
    // The quest keeps its tasks as base pointers and goes on owning them; the cast only reaches
    // SetTarget. The second task is chosen so that the mark starts without a place.
    auto* task = dynamic_cast<ScriptedTask*>(Quest("Errand").TasksList[1].get());
    task->SetTarget(place);
    engine::GameObject* mark = engine::GameObject::Create("MinimapMark");
    hub->MMMark = &mark->transform();
    Frames(1);
    EXPECT_FALSE(mark->ActiveSelf()) << "the first task has no place";
    Event().PointReachedEvent({}, nullptr);
    // Moved after the second task began, so the mark must read the place in the frame and not keep
    // the position from the task's start.
    place->SetPosition({3, 0, 4});
    Frames(1);
    EXPECT_TRUE(mark->ActiveSelf());
    EXPECT_EQ(mark->transform().Position(), engine::Vector3(3, 0, 4));
}

} // namespace
} // namespace QuestTests
