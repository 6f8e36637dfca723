#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/LevelUpListener.h"
#include "src/quests/IEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Achievement;

namespace Game::GlobalComponent::Qwest {

class QuestPickUp;
class Qwest;
class QwestPoint;
class QwestStart;
class QwestVehiclePoint;
class StartSpontaiousQuest;

// The hub of the quests and the single entry through which gameplay reports what happened: it reads the quest
// document, puts the open quests' start markers in the city, starts a quest when the hero walks into its
// marker, hands the game events to the current task of each active quest and to each active achievement,
// resolves, fails and cancels quests, keeps one quest marked, and saves the achievements at the saving moments.
class GameEventManager : public engine::Component, public ILevelUpListener {
public:
    // The sink every raiser calls: the first seven events go to the tasks, then to the achievements; four to
    // the achievements only; a purchase to the tasks only. Tasks hear a death without its cause.
    class GameEvent final : public IEvent {
    public:
        explicit GameEvent(GameEventManager& hub) : hub(hub) {}

        void PlayerDeadEvent(DethType i) override;
        void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, IQuestDamageable* victim,
                            IQuestDamageable* killer) override;
        void PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType,
                                  BaseTask* relatedTask) override;
        void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override;
        void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                        IQuestVehicle* vehicle) override;
        void GetIntoVehicleEvent(IQuestVehicle* vehicle) override;
        void GetOutVehicleEvent(IQuestVehicle* vehicle) override;
        void PickUpCollectionEvent(const std::string& CollectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(IQuestVehicle* vehicle) override;
        void BuyItemEvent(GameItem* item) override;

    private:
        // Every active quest's current task, over a copy of the list taken now; while a timed quest runs,
        // only its task.
        void ByPass(const std::function<void(IEvent&)>& action) const;
        // Every active achievement, over a copy of the list taken now.
        void ByByPass(const std::function<void(IEvent&)>& action) const;
        void ToBoth(const std::function<void(IEvent&)>& action) const;

        GameEventManager& hub;
    };

    std::unique_ptr<IEvent> Event = std::make_unique<GameEvent>(*this);
    // The quest document, a text asset.
    std::string SerializedQwests;
    // The minimap mark that follows the marked quest's target.
    engine::Ref<engine::Transform> MMMark;
    // The quests' start marks on the minimap; a quest's MMMarkId is the index of its child.
    engine::Ref<engine::Transform> MapMarksListTransform;
    engine::Ref<QwestStart> QwestStartPrefab;
    // The target points the tasks place, on foot and by vehicle.
    engine::Ref<QwestPoint> QwestPointPrefab;
    engine::Ref<QwestVehiclePoint> QwestVehiclePointPrefab;
    // The quest pickup templates; a collect task drops the first of its type.
    std::vector<engine::Ref<QuestPickUp>> questPickUps;
    // The quest whose target is shown; none when no quest is marked.
    Qwest* MarkedQwest = nullptr;
    // The running timed quest; none when none runs.
    Qwest* CurrentTimeQwest = nullptr;
    // A massacre task is under way; the hero cannot get into or out of vehicles meanwhile.
    bool MassacreTaskActive = false;
    // Saves the freshly made achievement states over the stored ones at set-up.
    bool AchievmentsReset = false;
    // The spontaneous quests' branches; a quest named after one of them is offered by phone, not placed.
    engine::Ref<StartSpontaiousQuest> startSpontaniousQuest;
    // Quests started and not yet ended, in start order.
    std::vector<Qwest*> ActiveQwests;

    // The registered hub; throws "GameEventManager is not initialized" when there is none.
    static GameEventManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    bool TaskSelectionAvailable() const { return !MassacreTaskActive; }
    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }
    // Whether the events reach `task` now: they reach only the timed quest's task while one runs.
    bool ReachesTask(const BaseTask& task) const;
    // The first pickup template of that type; none, with one warning per type, when there is none.
    QuestPickUp* PickUpTemplate(QwestPickupType type);

    void StartQwest(Qwest* q);
    void QwestFailed(Qwest* q);
    void QwestCancel(Qwest* q);
    void ResetQwestCancel(Qwest* q) { PlaceQuestOnMap(q); }
    void QwestResolved(Qwest* q);

    // Points the on-screen static mark at the marked quest's target, or hides it when there is no target or
    // the player has switched the arrow off; nothing without a mark manager.
    void RefreshQwestArrow() const;
    // The registered hub's RefreshQwestArrow; nothing without a hub.
    static void RefreshHubQwestArrow();

    // Asked by the spontaneous-quest timer: true when there is nothing to offer or the offer was made.
    bool TryStartSpontaiousQuest() const;

    void SaveAchievements();
    void LoadAchievements();

    // Reads the quests from a document's text and places the open ones; `asset` names it in messages.
    void ReadQwests(const std::string& text, const std::string& asset);

    const std::vector<std::shared_ptr<Qwest>>& AllQwests() const { return allQwests; }
    const std::vector<Qwest*>& AvailableQwests() const { return availableQwests; }
    const std::vector<Achievement*>& ActiveAchievements() const { return activeAchievements; }
    Qwest* NextSpontaneousQuest() const { return nextSpontaneousQuest; }
    // The quest of that name; none when the document has none.
    Qwest* FindQwest(const std::string& name) const;

    void Awake() override;
    void OnDestroy() override;
    // A level the hero reaches goes to the achievements.
    void LevelReached(int level) override { Event->GetLevelEvent(level); }
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    static void Declare(engine::Declaration<GameEventManager>& d);

private:
    bool IsSpontanious(const std::string& name) const;
    void PlaceQuestOnMap(Qwest* q);
    void GenerateQwestStartPoint(Qwest* q);
    void ToggleQwestMark(Qwest& q, bool show) const;
    // After an end: the first remaining active quest becomes marked.
    void MarkFirstActive(const Qwest* ended);
    // The timed quest ended.
    void EndTimeQwest(const Qwest* ended);
    void SetUpAchievements();
    void RemoveAchievement(Achievement* a);
    void OnSaveMoment() { SaveAchievements(); }

    static inline engine::Ref<GameEventManager> instance;

    std::vector<Achievement*> activeAchievements;
    std::vector<Achievement*> allAchievements;
    std::vector<Qwest*> availableQwests;
    std::vector<std::shared_ptr<Qwest>> allQwests;
    std::vector<Qwest*> nextQuests;
    Qwest* nextSpontaneousQuest = nullptr;
    std::vector<QwestPickupType> missingPickUpsTold;
};

} // namespace Game::GlobalComponent::Qwest
