#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "src/core/PoolManager.h"
#include "src/quests/Achievement.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestStart.h"
#include "src/ui/InGameLogManager.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace QuestTests {

namespace Quests = Game::GlobalComponent::Qwest;

// What the test tasks and achievements heard, in order: "<receiver> <event>".
inline std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// A task kind for the tests: reaching a point moves its quest on, the hero's death fails it; it notes every
// event and every start and end, by its text.
class ScriptedTask : public Quests::BaseTask {
public:
    void TaskStart() override
    {
        BaseTask::TaskStart();
        Heard().push_back(TaskText + " start");
    }
    void Finished(bool onSucces) override
    {
        BaseTask::Finished(onSucces);
        Heard().push_back(TaskText + (onSucces ? " done" : " failed"));
    }
    void PlayerDeadEvent(Quests::DethType type) override
    {
        Heard().push_back(TaskText + " death " + std::to_string(static_cast<int>(type)));
        CurrentQwest->TaskFailed();
    }
    void NpcKilledEvent(const engine::Vector3&, Game::Faction, Quests::IQuestDamageable*, Quests::IQuestDamageable*) override { Note("kill"); }
    void PickedQwestItemEvent(const engine::Vector3&, Quests::QwestPickupType, BaseTask*) override { Note("item"); }
    void PointReachedEvent(const engine::Vector3&, BaseTask*) override
    {
        Note("point");
        CurrentQwest->MoveToTask(NextTask.lock().get());
    }
    void PointReachedByVehicleEvent(const engine::Vector3&, BaseTask*, Quests::IQuestVehicle*) override { Note("point by vehicle"); }
    void GetIntoVehicleEvent(Quests::IQuestVehicle*) override { Note("in"); }
    void GetOutVehicleEvent(Quests::IQuestVehicle*) override { Note("out"); }
    void PickUpCollectionEvent(const std::string&) override { Note("collection"); }
    void GetLevelEvent(int) override { Note("level"); }
    void GetShopEvent() override { Note("shop"); }
    void VehicleDrawingEvent(Quests::IQuestVehicle*) override { Note("drowning vehicle"); }
    void BuyItemEvent(Game::GameItem*) override { Note("buy"); }

    // Gives the task a place to point the arrow at.
    void SetTarget(engine::Transform* target) { Target = target; }

    static void Describe(Game::Serialization::TypeDescriptor<ScriptedTask>& d)
    {
        d.Name("Tests.ScriptedTask").Base<BaseTask>();
    }

private:
    void Note(const char* event) { Heard().push_back(TaskText + " " + event); }
};

// An achievement that notes what it hears and completes on a level event.
class RecordingAchievement : public Achievement {
public:
    void PlayerDeadEvent(Quests::DethType type) override
    {
        Heard().push_back(achievementName + " death " + std::to_string(static_cast<int>(type)));
    }
    void NpcKilledEvent(const engine::Vector3&, Game::Faction, Quests::IQuestDamageable*, Quests::IQuestDamageable*) override { Note("kill"); }
    void PickedQwestItemEvent(const engine::Vector3&, Quests::QwestPickupType, Quests::BaseTask*) override { Note("item"); }
    void PointReachedEvent(const engine::Vector3&, Quests::BaseTask*) override { Note("point"); }
    void PointReachedByVehicleEvent(const engine::Vector3&, Quests::BaseTask*, Quests::IQuestVehicle*) override { Note("point by vehicle"); }
    void GetIntoVehicleEvent(Quests::IQuestVehicle*) override { Note("in"); }
    void GetOutVehicleEvent(Quests::IQuestVehicle*) override { Note("out"); }
    void PickUpCollectionEvent(const std::string&) override { Note("collection"); }
    void GetLevelEvent(int) override
    {
        Note("level");
        achiveParams.isDone = true;
        CompleteAchievementEvent.Invoke(this);
    }
    void GetShopEvent() override { Note("shop"); }
    void VehicleDrawingEvent(Quests::IQuestVehicle*) override { Note("drowning vehicle"); }

    static void Declare(engine::Declaration<RecordingAchievement>& d) { d.Inherit<Achievement>(); }

private:
    void Note(const char* event) { Heard().push_back(achievementName + " " + event); }
};

// One quest of a test document, with tasks of the test kind chained by their links.
struct QuestText {
    std::string name;
    std::vector<std::string> tasks = {"go"};
    std::string extra = {};  // more members, each followed by ","
};

// The document of the quests: ids "<name>" for quests, "<name>.<task>" for tasks; quest i starts at
// (10 (i + 1), 0, 0) unless `extra` places it (a later member wins).
std::string Document(const std::vector<QuestText>& quests);

// A hub on the game's managers object with the pool and the city's start-marker template, the HUD with its
// feed, the point sounds, a fresh profile (or the one kept in `profileDirectory`), and the hero's sensor away from everything.
class QuestTestWorld : public EngineTest {
protected:
    explicit QuestTestWorld(const std::filesystem::path& profileDirectory = {});
    ~QuestTestWorld() override;

    // Makes the hub (its object wakes now) and reads the document.
    Quests::GameEventManager& Hub(const std::string& document = {}, const std::vector<std::string>& achievements = {});
    Quests::Qwest& Quest(const std::string& name) const;
    // The start markers standing in the city, by the names of their quests.
    std::vector<std::string> Markers() const;
    Quests::QwestStart* Marker(const std::string& name) const;
    // Puts the hero's sensor into the quest's start marker and takes it away again.
    void WalkInto(const std::string& name);
    // Every line the feed has shown since the world began, in order, once the queue is empty.
    const std::vector<std::string>& FeedLines();

    TestProfile profile;
    engine::GameObject* managers = nullptr;
    Quests::GameEventManager* hub = nullptr;
    engine::GameObject* sensor = nullptr;

private:
    std::vector<std::string> feedLines;
    const engine::GameObject* lastLine = nullptr;
};

} // namespace QuestTests
