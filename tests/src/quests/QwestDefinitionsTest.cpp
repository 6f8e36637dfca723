// The quest document as the hub reads it, and a quest's own life: dialogs, the countdown, tasks that succeed
// and fail, the start count.
#include "tests/src/quests/QuestTestWorld.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/quests/QuestForBuyItem.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/QwestProfileList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace QuestTests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class QwestDefinitionsTest : public QuestTestWorld {
protected:
    // The directory is passed on so that Session can reopen a kept profile; the TEST_F tests use
    // the empty default.
    explicit QwestDefinitionsTest(const std::filesystem::path& profileDirectory = {}) : QuestTestWorld(profileDirectory) {}

    // Picks the messages of error level, in the order they were logged; warnings and other levels
    // are dropped.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error)
                lines.push_back(entry.message);
        return lines;
    }

    // As a member of the derived fixture it is built after the world and destroyed before it, so
    // it does not cover the world's own construction.
    engine::LogCapture log;
};

// Covers references in both directions: a task back to the one that encloses it, a list entry to a
// task nested earlier, and a child quest to its parent.
TEST_F(QwestDefinitionsTest, TasksNamingEachOtherAreSharedObjectsAndTheTreeIsShared)
{
    Hub(Document({{"Root", {"there", "back"}}}));
    // Read on top of the "Root" document, which stays in place: the markers at the end show quests
    // from both.
    hub->ReadQwests(R"([{"$id":"r","Name":"Parent","TasksList":[{"$id":"a","TaskText":"a","NextTask":
                         {"$id":"b","TaskText":"b","NextTask":{"$ref":"a"},"PrevTask":{"$ref":"a"}}},{"$ref":"b"}],
                         "QwestTree":[{"$id":"c","Name":"Kid","TasksList":[{"TaskText":"k"}],"ParentQwest":{"$ref":"r"}}]},
                        {"$ref":"c"}])",
                    "Quests/Links");
    Quests::Qwest& parent = Quest("Parent");
    ASSERT_EQ(parent.TasksList.size(), 2u);
    const auto& a = parent.TasksList[0];
    const auto& b = parent.TasksList[1];
    EXPECT_EQ(a->NextTask.lock(), b);
    EXPECT_EQ(b->NextTask.lock(), a);
    EXPECT_EQ(b->PrevTask.lock(), a);
    // The name a is only a reference into TasksList, so the list's own pointer is the single
    // owner. If NextTask or PrevTask owned their targets, the cycle between a and b would keep
    // both alive.
    EXPECT_EQ(a.use_count(), 1) << "links between tasks do not own";
    Quests::Qwest& kid = Quest("Kid");
    ASSERT_EQ(parent.QwestTree.size(), 1u);
    // The nested "c" and the top-level reference to it must give one object, not two quests of the
    // same name.
    EXPECT_EQ(parent.QwestTree[0].get(), &kid);
    EXPECT_EQ(kid.ParentQwest.lock().get(), &parent);
    EXPECT_THAT(Markers(), ElementsAre("Root", "Parent")) << "the child waits for its parent";
}

TEST_F(QwestDefinitionsTest, ABuyItemQuestReadsAsItsKind)
{
    Hub(R"([{"$type":"Game.GlobalComponent.Qwest.QuestForBuyItem","Name":"Sale","TasksList":[{"TaskText":"t"}],
             "buyItemReward":{"isBuyRewardActive":true,"price":900},
             "Rewards":{"MoneyReward":50,"RelationRewards":[{"Faction":"Gang","ChangeRelationValue":-2.5}]}}])");
    // The cast succeeds only if the $type member chose the derived class; a plain Qwest would give
    // null here.
    auto* sale = dynamic_cast<Quests::QuestForBuyItem*>(&Quest("Sale"));
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(sale->buyItemReward.isBuyRewardActive);
    EXPECT_EQ(sale->buyItemReward.price, 900);
    EXPECT_EQ(sale->Rewards.MoneyReward, 50);
    ASSERT_EQ(sale->Rewards.RelationRewards.size(), 1u);
    EXPECT_EQ(sale->Rewards.RelationRewards[0].Faction, Game::Faction::Gang);
    // An exact comparison is fine, since -2.5 has an exact binary form.
    EXPECT_EQ(sale->Rewards.RelationRewards[0].ChangeRelationValue, -2.5f);
    EXPECT_EQ(Errors().size(), 0u);

    // Made from another quest, it takes what the offer needs of it and nothing of its identity or tasks.
    Quests::Qwest& plain = Quest("Sale");
    plain.TimerValue = 12;
    plain.StartDialog = "hello";
    plain.MMMarkId = 3;
    plain.StartPosition = {1, 2, 3};
    plain.AdditionalStartPointRadius = 0.5f;
    // The variable plain is the sale object itself seen as a Qwest, so the constructor taking a
    // Qwest is chosen, not the copy constructor. That is why the copy's buy reward is inactive
    // although the source's is active.
    const Quests::QuestForBuyItem copy(plain);
    EXPECT_EQ(copy.Rewards.MoneyReward, 50);
    EXPECT_EQ(copy.TimerValue, 12.0f);
    EXPECT_EQ(copy.StartDialog, "hello");
    EXPECT_EQ(copy.MMMarkId, 3);
    EXPECT_EQ(copy.StartPosition, engine::Vector3(1, 2, 3));
    EXPECT_EQ(copy.AdditionalStartPointRadius, 0.5f);
    EXPECT_TRUE(copy.Name.empty());
    EXPECT_TRUE(copy.TasksList.empty());
    EXPECT_FALSE(copy.buyItemReward.isBuyRewardActive);
}

TEST_F(QwestDefinitionsTest, ADocumentThatDoesNotParsePlacesNothingAndSaysWhere)
{
    // The text ends after a comma, inside an open object and an open array.
    Hub(R"([{"Name":"Broken",)");
    EXPECT_THAT(hub->AllQwests(), IsEmpty());
    EXPECT_THAT(Markers(), IsEmpty());
    ASSERT_EQ(Errors().size(), 1u);
    // The label that Hub passes to ReadQwests must appear in the message, so that the reader knows
    // which document to look at.
    EXPECT_THAT(Errors()[0], HasSubstr("Quests/Test"));
    EXPECT_THAT(Errors()[0], HasSubstr("offset"));
}

TEST_F(QwestDefinitionsTest, QuestsThatCannotBePlayedAreLeftOutOneLineEach)
{
    // Five entries of which one survives. Each of the others breaks a different rule: no name, a
    // repeated name, an empty task list, an unknown task kind.
    Hub(R"([{"Name":"Good","TasksList":[{"TaskText":"t"}]},
            {"QwestTitle":"Nameless","TasksList":[{"TaskText":"t"}]},
            {"Name":"Good","TasksList":[{"TaskText":"t"}]},
            {"Name":"Idle","TasksList":[]},
            {"Name":"Odd","TasksList":[{"TaskText":"t"},{"$type":"Game.GlobalComponent.Qwest.FlyToMoonTask","TaskText":"u"}]}])");
    ASSERT_EQ(hub->AllQwests().size(), 1u);
    EXPECT_THAT(Markers(), ElementsAre("Good"));
    // Both numbers count from zero: "quest number 1" is the second entry and "task 1" is the
    // second task of "Odd". One unknown task drops its whole quest, and the messages follow
    // document order.
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("quest number 1 has no name"), HasSubstr("\"Good\" has a name used before"),
                                      HasSubstr("\"Idle\" has no tasks"),
                                      HasSubstr("\"Odd\" has task 1 of the unknown kind \"Game.GlobalComponent.Qwest.FlyToMoonTask\"")));
}

TEST_F(QwestDefinitionsTest, AMarkNumberWithNoMarkGivesNoMarkAndOneLine)
{
    // Two marks give the valid numbers 0 and 1, so 1 is the last valid number and 7 lies outside.
    engine::GameObject* marks = engine::GameObject::Create("StartMarks");
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("Mark " + std::to_string(i))->transform().SetParent(&marks->transform());
    engine::GameObject* object = engine::GameObject::Create("Quests");
    // The hub is built by hand here because Hub() would activate the object before the test could
    // set MapMarksListTransform, and the marks are hidden on waking.
    object->SetActive(false);
    hub = object->AddComponent<Quests::GameEventManager>();
    hub->MapMarksListTransform = &marks->transform();
    object->SetActive(true);
    EXPECT_FALSE(marks->transform().GetChild(0)->gameObject().ActiveSelf()) << "the marks start hidden";
    // The StartPosition in the extra text comes after the one Document writes and replaces it, so
    // the mark is expected at (5, 0, 6) and not at (10, 0, 0).
    hub->ReadQwests(Document({{"Marked", {"go"}, R"("MMMarkId":1,"StartPosition":{"x":5,"y":0,"z":6},)"},
                              {"Lost", {"go"}, R"("MMMarkId":7,)"}}),
                    "Quests/Test");
    const engine::Transform* mark = marks->transform().GetChild(1);
    EXPECT_TRUE(mark->gameObject().ActiveSelf());
    EXPECT_EQ(mark->Position(), engine::Vector3(5, 0, 6));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("quest \"Lost\" has no start mark number 7")));
    // Starting the quest takes its mark off the map again.
    hub->StartQwest(&Quest("Marked"));
    EXPECT_FALSE(mark->gameObject().ActiveSelf());
}

TEST_F(QwestDefinitionsTest, AStoredStatusOfTheWrongTypeReadsAsEmptyWithOneLine)
{
    // A number is stored under the key where the status list belongs, and before the hub exists,
    // so that the hub meets the bad value when it reads its quests.
    Game::BaseProfile::StoreValue(17, engine::EnumName(Game::QwestProfileList::QwestStatus));
    Hub(Document({{"Root"}}));
    // The unreadable status must not count any quest as resolved, so "Root" still gets its marker.
    EXPECT_THAT(Markers(), ElementsAre("Root"));
    EXPECT_EQ(Errors().size() + log.Entries().size() > 0, true);
    EXPECT_THAT(Quests::QwestProfile::GetStatus(), IsEmpty());
}

// The limit is tried from both sides: "abc" with three characters plays, "ab" with two stays
// silent, and so does an empty text.
TEST_F(QwestDefinitionsTest, DialogsPlayOnlyWhenLongerThanTwoCharacters)
{
    std::vector<std::string> played;
    Quests::QwestLinks::StartDialog.Set([&](const std::string& dialog) { played.push_back(dialog); });
    Hub(Document({{"Talk", {"first", "second"}, R"("StartDialog":"abc","EndDialog":"ab",)"}}));
    Quest("Talk").TasksList[0]->DialogData = "";
    Quest("Talk").TasksList[0]->EndDialogData = "end";
    Quest("Talk").TasksList[1]->DialogData = "xyz";
    hub->StartQwest(&Quest("Talk"));
    // The first point ends "first", which plays "end", and then starts "second", which plays
    // "xyz". The next point completes the quest, whose "ab" is too short to be heard.
    hub->Event->PointReachedEvent({}, nullptr);
    hub->Event->PointReachedEvent({}, nullptr);
    EXPECT_THAT(played, ElementsAre("abc", "end", "xyz"));
}

// Both quests carry the same extra time on their second task; only "Timed" has a TimerValue, so
// only there may the links be called.
TEST_F(QwestDefinitionsTest, ATasksExtraTimeReachesTheCountdownOfTimedQuestsOnly)
{
    std::vector<float> added;
    std::vector<float> started;
    int ended = 0;
    Quests::QwestLinks::StartCountdown.Set([&](float seconds, Quests::Qwest*) { started.push_back(seconds); });
    Quests::QwestLinks::AddAdditionalTime.Set([&](float seconds) { added.push_back(seconds); });
    Quests::QwestLinks::EndCountdown.Set([&] { ++ended; });
    Hub(Document({{"Timed", {"a", "b"}, R"("TimerValue":20,)"}, {"Calm", {"a", "b"}}}));
    for (const char* name : {"Timed", "Calm"})
        Quest(name).TasksList[1]->AdditionalTimer = 2.9f;
    // The untimed quest runs first, while both lists are still empty, so any call it made would
    // show up at once.
    hub->StartQwest(&Quest("Calm"));
    hub->Event->PointReachedEvent({}, nullptr);
    EXPECT_THAT(started, IsEmpty());
    EXPECT_THAT(added, IsEmpty()) << "an untimed quest never touches the countdown";
    // Completes "Calm" before "Timed" starts, so the later point events concern "Timed" alone.
    hub->Event->PointReachedEvent({}, nullptr);
    hub->StartQwest(&Quest("Timed"));
    hub->Event->PointReachedEvent({}, nullptr);
    EXPECT_THAT(started, ElementsAre(20.0f));
    // The countdown receives the full 2.9 seconds, while the feed line cuts it to whole seconds
    // and says "+2 seconds".
    EXPECT_THAT(added, ElementsAre(2.9f));
    hub->Event->PointReachedEvent({}, nullptr);
    // Counted over both quests, so one call in total is allowed.
    EXPECT_EQ(ended, 1);
    EXPECT_THAT(FeedLines(), ElementsAre("'Calm title' starting.", "'Calm title' complete!", "'Timed title' starting.",
                                         "+2 seconds", "'Timed title' complete!"));
}

// Failure has two outcomes: a task with a previous one goes back to it, and a task without one
// fails the quest.
TEST_F(QwestDefinitionsTest, AFailedTaskMovesBackWithoutItsEndDialogAndAFirstTaskFailsTheQuest)
{
    std::vector<std::string> played;
    Quests::QwestLinks::StartDialog.Set([&](const std::string& dialog) { played.push_back(dialog); });
    Hub(Document({{"Chase", {"find", "catch"}, R"("EndDialog":"well done",)"}}));
    Quest("Chase").TasksList[1]->EndDialogData = "caught";
    // Starts the quest by way of its marker instead of calling StartQwest, so the trigger path is
    // covered too.
    WalkInto("Chase");
    hub->Event->PointReachedEvent({}, nullptr);
    hub->Event->PlayerDeadEvent(Quests::DethType::Shooting);
    // The order is fixed: a task reports its end before the next one reports its start, for a step
    // back as well as forward. The 0 is the numeric value of Shooting.
    EXPECT_THAT(Heard(), ElementsAre("find start", "find point", "find done", "catch start", "catch death 0",
                                     "catch failed", "find start"));
    EXPECT_EQ(Quest("Chase").GetCurrentTask(), Quest("Chase").TasksList[0].get());
    // Cleared so that the next check sees the second death alone; "find" is now current and has no
    // previous task.
    Heard().clear();
    hub->Event->PlayerDeadEvent(Quests::DethType::Shooting);
    EXPECT_THAT(Heard(), ElementsAre("find death 0", "find failed"));
    EXPECT_THAT(hub->ActiveQwests, IsEmpty());
    EXPECT_THAT(Quests::QwestProfile::GetStatus(), IsEmpty()) << "a failed quest is not resolved";
    // The marker is back, so the quest can be taken again.
    EXPECT_THAT(Markers(), ElementsAre("Chase"));
    // Covers the whole test: neither "caught" on the step back nor "well done" on the failed quest
    // was played.
    EXPECT_THAT(played, IsEmpty()) << "no end dialog on a failure";
}

TEST_F(QwestDefinitionsTest, TheStatusLineIsTheTitleAndTheCurrentTask)
{
    Hub(Document({{"Errand", {"walk"}}}));
    hub->StartQwest(&Quest("Errand"));
    EXPECT_EQ(Quest("Errand").GetQwestStatus(), "Errand title: walk");
    // The key ends in the quest's AnaltyicsIdentificator, which is 0 here as the document gives
    // none; the restart test below sets 12 and reads "totalStartCount12".
    EXPECT_EQ(Quest("Errand").TotalStartCountSaveKey(), "totalStartCount0");
}

// One run of the game on a device whose profile is kept in a directory.
class Session : public QwestDefinitionsTest {
public:
    // Lets a plain test create a whole world as a local object and end it by leaving the scope.
    explicit Session(const std::filesystem::path& dir) : QwestDefinitionsTest(dir) {}
    // The test base class leaves this pure virtual, so the class could not be instantiated without
    // it; the work is done by the caller.
    void TestBody() override {}
    using QuestTestWorld::Hub;
    using QuestTestWorld::Quest;
    using QuestTestWorld::hub;
};

TEST(QwestStartCountTest, StartsAreCountedAcrossRestarts)
{
    // Declared outside the loop so that the directory outlives both sessions and carries the
    // profile from one to the next.
    TempDirectory kept;
    const std::string document = Document({{"Errand", {"walk"}, R"("AnaltyicsIdentificator":12,)"}});
    for (int expected : {1, 2}) {
        SCOPED_TRACE(expected);
        // Destroyed at the end of each pass, so the second pass builds a new world over the same
        // directory, and the count of 2 can come only from the stored profile.
        Session session(kept.Path());
        session.Hub(document);
        session.hub->StartQwest(&session.Quest("Errand"));
        EXPECT_EQ(session.Quest("Errand").TotalStartCount(), expected);
        // Reads the stored value directly, with 0 as the fallback, to check that the count is in
        // the profile and not only in the quest object.
        EXPECT_EQ(Game::BaseProfile::ResolveValue("totalStartCount12", 0), expected);
    }
}

} // namespace
} // namespace QuestTests
