// The task kinds as the quests of a document run them: points on foot and by vehicle, getting and leaving a
// vehicle, collecting, combos, loops, the bad entries of a document.
#include "tests/src/quests/QuestTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "src/character/CharacterSensor.h"
#include "src/character/HitEntity.h"
#include "src/combat/EntityManager.h"
#include "src/combat/combos/ComboManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/quests/CombatTasks.h"
#include "src/quests/PointTasks.h"
#include "src/quests/QuestPickUp.h"
#include "src/quests/QwestPoint.h"
#include "src/quests/CounterBuyTeleportTasks.h"
#include "src/quests/VehicleMatch.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace QuestTests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Game::Vehicle::VehicleList;
using Game::Vehicle::VehicleType;

// A quest of tasks given as their JSON members (kind and fields), chained in order: ids "<quest>.<k>".
std::string KindsQuest(const std::string& name, const std::vector<std::string>& tasks, const std::string& extra = {})
{
    std::string chain;
    // The tasks are built from the last to the first, because each one holds its successor whole
    // as NextTask. For three tasks of quest "Q", Q.2 is written first, goes into Q.1, and that
    // goes into Q.0, which is then the whole chain.
    for (std::size_t k = tasks.size(); k-- > 0;) {
        std::string task = R"({"$id":")" + name + "." + std::to_string(k) + R"(",)" + tasks[k];
        // The way back is only a reference, since the previous task encloses this one and a full
        // copy would nest without end. The first task gets no PrevTask at all.
        if (k > 0)
            task += R"(,"PrevTask":{"$ref":")" + name + "." + std::to_string(k - 1) + "\"}";
        if (!chain.empty())
            task += ",\"NextTask\":" + chain;
        chain = task + "}";
    }
    // The first list entry carries the nested chain, which already defines every task, so the
    // later entries just refer to those ids. Two tasks give a list of the full Q.0 followed by a
    // reference to Q.1.
    std::string list = chain;
    for (std::size_t k = 1; k < tasks.size(); ++k)
        list += R"(,{"$ref":")" + name + "." + std::to_string(k) + "\"}";
    // The extra members go in front of Name without a separator of their own, so a text that is
    // not empty has to end with a comma, as the TimerValue of the timed quest below does.
    return R"({"$id":")" + name + R"(",)" + extra + R"("Name":")" + name + R"(","QwestTitle":")" + name +
           R"( title","StartPosition":{"x":0,"y":0,"z":40},"TasksList":[)" + list + "]}";
}

// Gives the members of a task without braces, because KindsQuest adds the id before them and the
// links after them. The comma before the fields is added here, so they must neither start nor end
// with one.
std::string Kind(const std::string& kind, const std::string& text, const std::string& fields = {})
{
    return R"("$type":"Game.GlobalComponent.Qwest.)" + kind + R"(","TaskText":")" + text + "\"" +
           (fields.empty() ? "" : "," + fields);
}

// A task of the tests' own kind. What happens to it can be read from Heard() as its text and the
// event, such as "lap start" or "lap done".
std::string Named(const std::string& text) { return R"("$type":"Tests.ScriptedTask","TaskText":")" + text + "\""; }

// Stands after the task under test, so its completion shows as Current() changing to "step".
const std::string Step = Named("step");

// Adds the point templates, vehicles and touching bodies that these task kinds need to the shared
// quest world. The quests are written as JSON text, so each test also runs the document's reading.
class QwestTasksTest : public QuestTestWorld {
protected:
    // Hides the base's Hub, which takes a finished document, and joins single quests into one. The
    // templates are set after the hub is made, so a quest with points may be started only once
    // this has returned.
    Quests::GameEventManager& Hub(const std::vector<std::string>& quests)
    {
        std::string text = "[";
        // The text holds just the opening bracket before the first quest, so a length above 1
        // means that a comma is due.
        for (const std::string& q : quests)
            text += (text.size() > 1 ? "," : "") + q;
        Quests::GameEventManager& made = QuestTestWorld::Hub(text + "]");
        made.QwestPointPrefab = PointTemplate<Quests::QwestPoint, engine::BoxCollider>("QwestPoint");
        made.QwestVehiclePointPrefab = PointTemplate<Quests::QwestVehiclePoint, engine::SphereCollider>("QwestVehiclePoint");
        return made;
    }

    // The collider is a parameter because foot points are boxes and vehicle points are spheres.
    // The caller gives the hub the component, and the object behind it serves as the template.
    template <class TPoint, class TCollider>
    TPoint* PointTemplate(const std::string& name)
    {
        engine::GameObject* point = engine::GameObject::Create(name);
        // Switched off before the components are added, so that the template itself never acts as
        // a point at the origin.
        point->SetActive(false);
        point->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
        point->AddComponent<TCollider>()->SetTrigger(true);
        return point->AddComponent<TPoint>();
    }

    // The index is the number at the end of the task's id. It is not checked, so it has to lie
    // within the quest's list.
    Quests::BaseTask& Task(const std::string& quest, std::size_t k) const { return *Quest(quest).TasksList[k]; }
    // A quest without a current task gives "(none)", so a comparison fails with a readable text
    // instead of following a null pointer.
    std::string Current(const std::string& quest) const
    {
        const Quests::BaseTask* task = Quest(quest).GetCurrentTask();
        return task ? task->TaskText : "(none)";
    }

    // A vehicle of a model, as the city's cars carry their model template.
    Game::Vehicle::DrivableVehicle& Vehicle(VehicleList model, const engine::Vector3& at = {})
    {
        engine::GameObject* specific = engine::GameObject::Create("Model");
        specific->AddComponent<Game::Vehicle::VehicleSpecific>()->Name = model;
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->transform().SetPosition(at);
        auto* vehicle = car->AddComponent<Game::Vehicle::DrivableVehicle>();
        // The car refers to the model on a separate object, and it is this reference that a match
        // has to read the model from.
        vehicle->VehicleSpecificPrefab = specific->GetComponent<Game::Vehicle::VehicleSpecific>();
        return *vehicle;
    }

    // Puts something carrying `T` (or nothing) into the point and takes it away again.
    template <class T>
    void Touch(const engine::Vector3& at)
    {
        engine::GameObject* toucher = engine::GameObject::Create("Toucher");
        // The body without a component also gets another layer, so it differs from the hero's
        // sensor in both respects.
        toucher->SetLayer(engine::Layers::NameToLayer(std::is_void_v<T> ? "Default" : "CollisionSensor"));
        auto* body = toucher->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity does not pull the body out of the point during the frames below.
        body->SetKinematic(true);
        toucher->AddComponent<engine::SphereCollider>()->SetTrigger(true);
        // Has to be decided at compile time, because AddComponent cannot be instantiated with
        // void.
        if constexpr (!std::is_void_v<T>)
            toucher->AddComponent<T>();
        toucher->transform().SetPosition(at);
        // The contact is reported while frames run, so the body stays for three of them. The frame
        // after the destruction lets the removal take effect, and the next touch is a new entry.
        Frames(3);
        engine::Object::Destroy(toucher);
        Frames(1);
    }

    // Captures from the start of each test. Only the test of the missing pickup template reads it.
    engine::LogCapture log;
};

TEST_F(QwestTasksTest, APointStandsWhereItsTaskWantsItAndOnlyTheHerosSensorReachesIt)
{
    // The additional radius of 1 shows up below as a scale of 2 on each axis.
    Hub({KindsQuest("Walk", {Kind("ReachPointTask", "walk", R"("PointPosition":{"x":30,"y":0,"z":0},"AdditionalPointRadius":1)"), Step})});
    hub->StartQwest(&Quest("Walk"));
    // The cast is unchecked and holds only because task 0 was written as a ReachPointTask just
    // above.
    auto& walk = static_cast<Quests::ReachPointTask&>(Task("Walk", 0));
    // Kept in a local because the task lets go of its point when it is reached. The object is
    // pooled and not destroyed, so the last check can still look at it.
    Quests::QwestPoint* point = walk.Point();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Task, &walk);
    EXPECT_EQ(point->transform().Position(), engine::Vector3(30, 0, 0));
    EXPECT_EQ(point->transform().LocalScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(walk.TaskTarget(), &point->transform()) << "the arrow follows the point";

    // Both touches use the same place, so only the sensor and its layer can make the difference.
    Touch<void>({30, 0, 0});
    EXPECT_EQ(Current("Walk"), "walk") << "something without the sensor does nothing";
    Touch<Game::Character::CharacterSensor>({30, 0, 0});
    EXPECT_EQ(Current("Walk"), "step");
    EXPECT_EQ(walk.Point(), nullptr);
    EXPECT_EQ(walk.TaskTarget(), nullptr);
    EXPECT_FALSE(point->gameObject().ActiveSelf()) << "back in the pool";
}

TEST_F(QwestTasksTest, APointOfAQuestTheEventsCannotReachWhileATimedQuestRunsStaysForItsTask)
{
    // The timer makes "Hurry" the hub's current timed quest, and its two steps keep it running
    // while the point of "Walk" is touched.
    Hub({KindsQuest("Walk", {Kind("ReachPointTask", "walk", R"("PointPosition":{"x":30,"y":0,"z":0})"), Step}),
         KindsQuest("Hurry", {Step, Step}, R"("TimerValue":60,)")});
    hub->StartQwest(&Quest("Walk"));
    hub->StartQwest(&Quest("Hurry"));
    ASSERT_EQ(hub->CurrentTimeQwest, &Quest("Hurry"));
    auto& walk = static_cast<Quests::ReachPointTask&>(Task("Walk", 0));
    // This touch must not complete the task, and it must not use up the point either. A point that
    // gave up its task here could never be reached later.
    Touch<Game::Character::CharacterSensor>({30, 0, 0});
    ASSERT_NE(walk.Point(), nullptr) << "the point waits";
    EXPECT_EQ(walk.Point()->Task, &walk);
    // With the timed quest gone, events reach "Walk" again, and the same touch at the same place
    // now counts.
    hub->QwestFailed(&Quest("Hurry"));
    Touch<Game::Character::CharacterSensor>({30, 0, 0});
    EXPECT_EQ(Current("Walk"), "step");
}

TEST_F(QwestTasksTest, DriveAndLeaveTasksStartedOnFootGoBackAStep)
{
    std::vector<std::string> played;
    Quests::QwestLinks::StartDialog.Set([&](const std::string& dialog) { played.push_back(dialog); });
    const std::string place = R"("PointPosition":{"x":30,"y":0,"z":0},"PointRadius":4)";
    // The task under test is the second one, so that there is a step to go back to.
    Hub({KindsQuest("Drive", {Step, Kind("DriveToPointTask", "drive", place + R"(,"DialogData":"drive dialog")")}),
         KindsQuest("Leave", {Step, Kind("LeaveACarAtPointTask", "leave", place + R"(,"Range":5,"DialogData":"leave dialog")")})});
    for (const char* name : {"Drive", "Leave"}) {
        hub->StartQwest(&Quest(name));
        // Jumps straight to the task with no vehicle under the hero. The task is expected to hand
        // the quest back to "step" within this call and to leave no vehicle point under the hub.
        Quest(name).MoveToTask(&Task(name, 1));
        EXPECT_EQ(Current(name), "step") << name;
        EXPECT_THAT(hub->gameObject().GetComponentsInChildren<Quests::QwestVehiclePoint>(), IsEmpty()) << name;
    }
    EXPECT_THAT(played, ElementsAre("leave dialog")) << "the drive plays nothing, the leave task its dialog first";
}

TEST_F(QwestTasksTest, NoneAndAnyMatchEveryVehicleAModelOrAKindOnlyItself)
{
    // The first two members are what a task asks for, the third is the model the car carries.
    struct Case {
        VehicleList asked;
        VehicleType kind;
        VehicleList model;
        bool matches;
    };
    // The fourth row shows that None is a wildcard only on the asking side: a car without a model
    // does not pass for a CityCar. The last two rows ask by kind alone, where a CityCar counts as
    // a car and not as a motorbike.
    const Case cases[] = {
        {VehicleList::None, VehicleType::Any, VehicleList::CityCar, true},
        {VehicleList::None, VehicleType::Any, VehicleList::None, true},
        {VehicleList::CityCar, VehicleType::Any, VehicleList::CityCar, true},
        {VehicleList::CityCar, VehicleType::Any, VehicleList::None, false},
        {VehicleList::None, VehicleType::Car, VehicleList::CityCar, true},
        {VehicleList::None, VehicleType::Motorbike, VehicleList::CityCar, false},
    };
    for (const Case& c : cases) {
        Game::Vehicle::DrivableVehicle& car = Vehicle(c.model);
        EXPECT_EQ(Quests::VehicleMatches(&car, c.asked, c.kind), c.matches)
            << engine::EnumName(c.asked) << " " << engine::EnumName(c.kind) << " on " << engine::EnumName(c.model);
    }
    // A missing vehicle fails even the request that any vehicle meets.
    EXPECT_FALSE(Quests::VehicleMatches(nullptr, VehicleList::None, VehicleType::Any));
}

TEST_F(QwestTasksTest, LeavingTheCarEndsTheTaskOnlyCloserThanRangeAndEachArrivalPlaysTheDialog)
{
    std::vector<std::string> played;
    Quests::QwestLinks::StartDialog.Set([&](const std::string& dialog) { played.push_back(dialog); });
    Hub({KindsQuest("Leave", {Named("get"), Kind("LeaveACarAtPointTask", "leave",
                                                 R"("PointPosition":{"x":30,"y":0,"z":0},"Range":5,"SpecificVehicleName":"CityCar","AtPointDialog":"park here")"),
                              Named("after")})});
    struct Case {
        float distance;
        VehicleList model;
        bool ends;
    };
    // The first two distances lie on either side of the range of 5: 4.99 ends the task and exactly
    // 5 does not, so the comparison is strict. The last case is close enough but has the wrong
    // model.
    const Case cases[] = {{4.99f, VehicleList::CityCar, true}, {5.0f, VehicleList::CityCar, false},
                          {7.0f, VehicleList::CityCar, false}, {1.0f, VehicleList::None, false}};
    for (const Case& c : cases) {
        // The dialogs are counted for each case, so those of the case before have to go.
        played.clear();
        hub->StartQwest(&Quest("Leave"));
        // Heard as the current task while the hero drives; the quest's current step is the one before.
        auto& leave = Task("Leave", 1);
        // The point lies at x 30, so the offset along x is the distance itself: 4.99 puts the car
        // at 34.99.
        Game::Vehicle::DrivableVehicle& car = Vehicle(c.model, {30 + c.distance, 0, 0});
        // Two arrivals at the task's own point and a third that names another task. The third must
        // add no dialog, hence the expected 2 and not 3.
        leave.PointReachedByVehicleEvent({}, &leave, &car);
        leave.PointReachedByVehicleEvent({}, &leave, &car);
        leave.PointReachedByVehicleEvent({}, &Task("Leave", 0), &car);
        EXPECT_EQ(played.size(), c.model == VehicleList::CityCar ? 2u : 0u) << "the dialog at every arrival of the model";
        leave.GetOutVehicleEvent(&car);
        if (c.ends) {
            EXPECT_EQ(Current("Leave"), "after") << c.distance;
        } else {
            // The quest still stands at its first step, so going back ends it and no quest stays
            // active.
            EXPECT_THAT(hub->ActiveQwests, IsEmpty()) << c.distance << ": too far or another model goes back a step";
        }
        // Cancelling and then lifting the cancellation lets the next case start the same quest
        // afresh, however this one ended.
        hub->QwestCancel(&Quest("Leave"));
        hub->ResetQwestCancel(&Quest("Leave"));
    }
}

TEST_F(QwestTasksTest, CollectingDropsOnePickupPerKillOfTheFactionAndDeathStartsAgain)
{
    Hub({KindsQuest("Papers", {Kind("CollectItemsTask", "collect",
                                    R"("InitialCountToCollect":2,"PickupType":"DocumentsFolder","TargetFaction":"Gang")"),
                               Step})});
    // The template for the drops. It is inactive and lies outside the hub object, so the search
    // for dropped pickups below does not count it.
    engine::GameObject* pickup = engine::GameObject::Create("Folder");
    pickup->SetActive(false);
    pickup->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    pickup->AddComponent<Quests::QuestPickUp>()->PickupType = Quests::QwestPickupType::DocumentsFolder;
    // The task finds its template in this list by PickupType, so it has to be there before the
    // first kill.
    hub->questPickUps.push_back(pickup->GetComponent<Quests::QuestPickUp>());
    hub->StartQwest(&Quest("Papers"));
    auto& collect = static_cast<Quests::CollectItemsTask&>(Task("Papers", 0));
    ASSERT_NE(collect.SearchObject(), nullptr);
    EXPECT_EQ(collect.SearchObject()->Name(), "SearchProcessing_CollectItemsTask");

    // Searches anew at each call, because kills add pickups under the hub and taking one may
    // remove it.
    auto dropped = [&] { return hub->gameObject().GetComponentsInChildren<Quests::QuestPickUp>(); };
    hub->Event->NpcKilledEvent({5, 0, 5}, Game::Faction::Police, nullptr, nullptr);
    EXPECT_THAT(dropped(), IsEmpty()) << "another faction drops nothing";
    hub->Event->NpcKilledEvent({5, 0, 5}, Game::Faction::Gang, nullptr, nullptr);
    hub->Event->NpcKilledEvent({9, 0, 5}, Game::Faction::Gang, nullptr, nullptr);
    ASSERT_EQ(dropped().size(), 2u);
    for (Quests::QuestPickUp* p : dropped()) {
        EXPECT_EQ(p->RelatedTask, &collect);
        // The kills are reported at height 0 and the pickups lie at 1, so a drop is raised by one
        // unit above the victim.
        EXPECT_NEAR(p->transform().Position().y, 1.0f, 1e-4f);
    }

    // Goes through the pickup itself, which has to report to its RelatedTask for the count to rise
    // to 1 of 2.
    dropped()[0]->TakePickUp();
    EXPECT_EQ(collect.ItemsCollected(), 1);
    EXPECT_EQ(collect.TaskStatus(), "collect\nItem collected 1/2");
    hub->Event->PlayerDeadEvent(Quests::DethType::Shooting);
    EXPECT_EQ(collect.ItemsCollected(), 0);
    EXPECT_THAT(hub->ActiveQwests, IsEmpty()) << "a first task failed fails the quest";

    // Starts again from a count of zero and sends the events directly, without pickups. The two
    // folders make up the required 2, and the paper between them is of another type.
    hub->StartQwest(&Quest("Papers"));
    hub->Event->PickedQwestItemEvent({}, Quests::QwestPickupType::DocumentsFolder, &collect);
    hub->Event->PickedQwestItemEvent({}, Quests::QwestPickupType::Paper, &collect);
    hub->Event->PickedQwestItemEvent({}, Quests::QwestPickupType::DocumentsFolder, &collect);
    EXPECT_EQ(Current("Papers"), "step");
    EXPECT_EQ(collect.SearchObject(), nullptr) << "the search object goes with the task";
}

TEST_F(QwestTasksTest, APickupTypeWithoutATemplateDropsNothingWithOneWarning)
{
    // No pickup template is registered in this test, so the lookup for "Hamster" finds nothing at
    // each kill.
    Hub({KindsQuest("Papers", {Kind("CollectItemsTask", "collect", R"("InitialCountToCollect":2,"PickupType":"Hamster","TargetFaction":"Gang")")})});
    hub->StartQwest(&Quest("Papers"));
    // Three kills, so that a warning given at each of them would show as 3 and not as 1.
    for (int kill = 0; kill < 3; ++kill)
        hub->Event->NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr);
    EXPECT_THAT(hub->gameObject().GetComponentsInChildren<Quests::QuestPickUp>(), IsEmpty());
    // Only warnings that name the type are counted, so other lines in the log do not disturb the
    // result. Each match adds 1 as a bool.
    int warnings = 0;
    for (const engine::LogEntry& entry : log.Entries())
        warnings += entry.level == engine::LogLevel::Warning && entry.message.find("Hamster") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(QwestTasksTest, AComboReachingOrPassingTheCountCompletesTheTask)
{
    // The manager exists before the quest starts, since the task hears combos through its event.
    engine::GameObject* combos = engine::GameObject::Create("Combos");
    auto* manager = combos->AddComponent<Game::Combat::ComboManager>();
    struct Case {
        std::vector<int> multipliers;
        Game::WeaponNameList weapon;
        bool done;
    };
    // The count is 10. The first case jumps from 9 to 11 and still completes; the third adds up to
    // 26 but never reaches 10 in one combo, so multipliers are not summed. The last is high enough
    // with the wrong weapon.
    const Case cases[] = {
        {{9, 11}, Game::WeaponNameList::Fists, true},
        {{10}, Game::WeaponNameList::Fists, true},
        {{9, 8, 9}, Game::WeaponNameList::Fists, false},
        {{12}, Game::WeaponNameList::Bat, false},
    };
    Hub({KindsQuest("Combo", {Kind("ComboTask", "combo", R"("RequiredWeapon":"Fists","RequiredComboCount":10)"), Step})});
    for (const Case& c : cases) {
        hub->StartQwest(&Quest("Combo"));
        for (int multiplier : c.multipliers) {
            Game::Combat::ComboManager::ComboInfo info;
            info.WeaponNameInList = c.weapon;
            info.ComboMultiplier = multiplier;
            manager->WeaponComboEvent.Invoke(info);
        }
        // Compares two truth values, so one line covers both the completed and the waiting cases.
        EXPECT_EQ(Current("Combo") == "step", c.done) << c.multipliers.back();
        // One quest serves all the cases, so it is put back to a state in which it can start
        // again.
        hub->QwestCancel(&Quest("Combo"));
        hub->ResetQwestCancel(&Quest("Combo"));
    }
}

// A massacre counts the hero's kills of people, not of vehicles; the fiftieth completes it and clears his
// standing with the police.
TEST_F(QwestTasksTest, TheFiftiethKillCompletesAMassacreAndClearsTheWantedLevel)
{
    managers->AddComponent<Game::FactionsManager>()->m_RelationManager =
        engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    // The document gives no victim count, so the fifty comes from the task's own default.
    Hub({KindsQuest("Kill", {Kind("MassacreTask", "kill"), Step})});
    Game::FactionsManager& factions = Game::FactionsManager::Instance();
    // The standing has to be below zero first, or the reset to zero at the end would prove
    // nothing. The assertion after it guards this.
    factions.ChangePlayerRelations(Game::Faction::Police, -40.0f);
    ASSERT_LT(factions.GetPlayerRelationsValue(Game::Faction::Police), 0.0f);
    hub->StartQwest(&Quest("Kill"));
    auto& massacre = static_cast<Quests::MassacreTask&>(Task("Kill", 0));
    engine::GameObject* person = engine::GameObject::Create("Victim");
    Game::Character::HitEntity* victim = person->AddComponent<Game::Character::HitEntity>();
    engine::GameObject* car = engine::GameObject::Create("Wreck");
    // Held as a HitEntity like the person, so both kills arrive through the same event and the
    // task has to tell them apart by the object itself.
    Game::Character::HitEntity* wreck = car->AddComponent<Game::Vehicle::VehicleStatus>();
    auto& kills = Game::Combat::EntityManager::Instance().PlayerKills();
    // This raises 98 kills, 49 of each sort. Were the wrecks counted, the task would be finished
    // halfway through the loop.
    for (int k = 0; k < 49; ++k) {
        kills.Invoke(victim);
        kills.Invoke(wreck);
    }
    EXPECT_EQ(massacre.VictimsCount(), 49);
    EXPECT_EQ(Current("Kill"), "kill");
    EXPECT_LT(factions.GetPlayerRelationsValue(Game::Faction::Police), 0.0f);
    kills.Invoke(victim);
    EXPECT_EQ(Current("Kill"), "step");
    EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Game::Faction::Police), 0.0f);
    // The count was cleared with the task. A task still listening would show 1 here.
    kills.Invoke(victim);
    EXPECT_EQ(massacre.VictimsCount(), 0) << "the finished task hears no more kills";
}

TEST_F(QwestTasksTest, ACounterOfThreeSendsTheQuestBackTwiceAndMovesOnAtItsThirdStart)
{
    // Each finished lap starts the counter. Its first and second start lead back to Laps.0, and
    // the third goes on to "after".
    Hub({KindsQuest("Laps", {Named("lap"), Kind("CounterTask", "count", R"("TaskChecksCount":3,"ReturnTask":{"$ref":"Laps.0"})"),
                             Named("after")})});
    for (int round = 0; round < 2; ++round) {
        hub->StartQwest(&Quest("Laps"));
        // Cleared after the start, so the first "lap start" is not in the list. That is why three
        // laps show only two of them.
        Heard().clear();
        // One point event finishes the current lap, and the counter passes the quest on within the
        // same call.
        for (int lap = 0; lap < 3; ++lap)
            hub->Event->PointReachedEvent({}, nullptr);
        EXPECT_THAT(Heard(), ElementsAre("lap point", "lap done", "lap start", "lap point", "lap done", "lap start",
                                         "lap point", "lap done", "after start"))
            << "round " << round << ": the count starts again with the quest";
        EXPECT_EQ(Current("Laps"), "after");
        hub->QwestCancel(&Quest("Laps"));
        hub->ResetQwestCancel(&Quest("Laps"));
    }
}

TEST_F(QwestTasksTest, ABadTaskLeavesItsQuestOutWithOneLineNamingDocumentQuestAndTask)
{
    // The second member is the part of the error line that follows the quest's name and the task's
    // number.
    struct Case {
        std::string task;
        std::string says;
    };
    const Case cases[] = {
        {Kind("FlyToTheMoonTask", "fly"), "of the unknown kind \"Game.GlobalComponent.Qwest.FlyToTheMoonTask\""},
        {Kind("CounterTask", "loop", R"("ReturnTask":{"$ref":"nowhere"})"), "that refers to the missing \"$id\" \"nowhere\""},
        {Kind("ReachPointTask", "walk", R"("PointPosition":"north")"), "with PointPosition that is not a vector"},
        {Kind("ReachPointTask", "walk", R"("PointPosition":{"x":1,"y":"up","z":0})"), "with PointPosition that is not a vector"},
        {Kind("MassacreTask", "kill", R"("RequiredVictimsCount":-5)"), "with a negative RequiredVictimsCount"},
        {Kind("CollectItemsTask", "collect", R"("InitialCountToCollect":-1)"), "with a negative InitialCountToCollect"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the errors of earlier documents are not counted again.
        engine::LogCapture lines;
        // Calls the base's Hub directly, as no quest is started here and no point template is
        // needed. The bad task comes second, so the message has to name task 1.
        QuestTestWorld::Hub(std::string("[") + KindsQuest("Bad", {Named("fine"), c.task}) + "," + KindsQuest("Good", {Named("fine")}) + "]");
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : lines.Entries())
            if (entry.level == engine::LogLevel::Error)
                errors.push_back(entry.message);
        // A list of one matcher also demands that there is exactly one error line.
        EXPECT_THAT(errors, ElementsAre(HasSubstr("Quests/Test: quest \"Bad\" has task 1 " + c.says))) << c.says;
        EXPECT_THAT(Markers(), ElementsAre("Good")) << c.says;
        // Destroyed at once and not at the end of a frame, so the old hub is gone before the next
        // case makes its own. The pointer is cleared afterwards so that it does not dangle.
        engine::Object::DestroyImmediate(&hub->gameObject());
        hub = nullptr;
    }
}

} // namespace
} // namespace QuestTests
