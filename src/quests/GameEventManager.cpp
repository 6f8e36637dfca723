/*
 * Moves quests between the offered and active lists and routes game events to the tasks and
 * achievements that listen. Awake reads the quest document and offers the open quests; StartQwest
 * makes an offered one active, and QwestFailed, QwestCancel or QwestResolved take it out again.
 * MarkedQwest decides what the arrow, the map mark and the GPS point follow. While
 * CurrentTimeQwest is set, quest events reach that quest alone. Awake has to run before other code
 * calls Instance, which throws until a hub has claimed it.
 */
#include "src/quests/GameEventManager.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Resources.h"
#include "src/audio/BackgroundMusic.h"
#include "src/audio/PointSoundManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/NotInitializedException.h"
#include "src/core/PlayerPresence.h"
#include "src/core/PoolManager.h"
#include "src/core/ProgressReset.h"
#include "src/map/GPSManager.h"
#include "src/quests/Achievement.h"
#include "src/quests/QuestPickUp.h"
#include "src/quests/QwestPoint.h"
#include "src/quests/QwestTimerManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestDocument.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/QwestProfileList.h"
#include "src/quests/QwestStart.h"
#include "src/quests/StartSpontaiousQuest.h"
#include "src/quests/UIMarkManager.h"
#include "src/quests/QwestFeed.h"
#include "src/ui/UIGame.h"

#include <algorithm>

namespace Game::GlobalComponent::Qwest {

namespace {

// Removes every entry equal to the pointer and leaves the list as it is when there is none; the
// pointed-to object is not deleted.
template <typename T>
void Erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}


void StopTimeQuestClip()
{
    if (Audio::BackgroundMusic* music = Audio::BackgroundMusic::Instance())
        music->StopTimeQuestClip();
}

} // namespace

GameEventManager& GameEventManager::Instance()
{
    if (!instance)
        throw NotInitializedException("GameEventManager");
    return *instance;
}

void GameEventManager::Awake()
{
    // The first hub to wake claims the instance and subscribes; OnDestroy undoes these steps for
    // that same hub only.
    if (!instance) {
        instance = this;
        ILevelUpListener::SetCurrent(this);
        UI::UIGame::OnExitInMenu.Add({this, &GameEventManager::OnSaveMoment});
        UI::UIGame::OnPausePanelOpen.Add({this, &GameEventManager::OnSaveMoment});
    }
    // All start marks are hidden before the quests are read, because ReadQwests switches on the
    // marks of the quests it offers.
    if (engine::Transform* marks = MapMarksListTransform.Get())
        for (int i = 0; i < marks->ChildCount(); ++i)
            marks->GetChild(i)->gameObject().SetActive(false);
    if (!SerializedQwests.empty()) {
        if (std::optional<std::string> text = engine::Resources::LoadText(SerializedQwests))
            ReadQwests(*text, SerializedQwests);
        else
            engine::Log::Error("GameEventManager: no quest document {}; no quest is placed", engine::Quoted(SerializedQwests));
    }
    // Runs even when the quest document could not be loaded, so achievements work without quests.
    SetUpAchievements();
}

void GameEventManager::OnDestroy()
{
    // A hub that never became the instance made no subscriptions, and must not clear those of the
    // one that did.
    if (instance.Get() != this)
        return;
    UI::UIGame::OnExitInMenu.Remove({this, &GameEventManager::OnSaveMoment});
    UI::UIGame::OnPausePanelOpen.Remove({this, &GameEventManager::OnSaveMoment});
    ILevelUpListener::SetCurrent(nullptr);
    instance = nullptr;
}

// Offers the quests that are not yet resolved and whose parent, if they have one, is. In a chain
// A, B, C with only A stored as resolved, A is skipped, B is placed, and C waits until
// QwestResolved handles B.
void GameEventManager::ReadQwests(const std::string& text, const std::string& asset)
{
    QwestDocument document = QwestDocument::Read(text, asset);
    const QwestProfile::Status status = QwestProfile::GetStatus();
    for (const std::shared_ptr<Qwest>& q : document.Quests) {
        // This list shares ownership of the quests, which keeps the raw pointers in the other
        // lists valid after the document goes out of scope.
        allQwests.push_back(q);
        if (IsSpontanious(q->Name)) {
            // The first unresolved spontaneous quest in document order is the one remembered;
            // spontaneous quests get no start point on the map here.
            if (!nextSpontaneousQuest && !status.contains(q->Name))
                nextSpontaneousQuest = q.get();
            continue;
        }
        if (status.contains(q->Name))
            continue;
        const std::shared_ptr<Qwest> parent = q->ParentQwest.lock();
        if (!parent || status.contains(parent->Name))
            PlaceQuestOnMap(q.get());
    }
}

// Gives the first quest in document order if names repeat, and null for an unknown name.
Qwest* GameEventManager::FindQwest(const std::string& name) const
{
    const auto found = std::find_if(allQwests.begin(), allQwests.end(),
                                    [&](const std::shared_ptr<Qwest>& q) { return q->Name == name; });
    return found == allQwests.end() ? nullptr : found->get();
}

bool GameEventManager::IsSpontanious(const std::string& name) const
{
    const StartSpontaiousQuest* spontaneous = startSpontaniousQuest.Get();
    if (!spontaneous)
        return false;
    // A quest is spontaneous when its name equals that of a branch object, so renaming either one
    // turns it into an ordinary map quest. Empty branch references are skipped.
    return std::any_of(spontaneous->spontaneousQuestBranches.begin(), spontaneous->spontaneousQuestBranches.end(),
                       [&](const engine::Ref<engine::GameObject>& branch) { return branch && branch->Name() == name; });
}

bool GameEventManager::TryStartSpontaiousQuest() const
{
    if (!nextSpontaneousQuest)
        return true;
    const StartSpontaiousQuest* spontaneous = startSpontaniousQuest.Get();
    // The offer rings the phone, which this scene does not have yet.
    return !spontaneous || !spontaneous->spontaneousQuestBranche;
}

void GameEventManager::PlaceQuestOnMap(Qwest* q)
{
    availableQwests.push_back(q);
    GenerateQwestStartPoint(q);
}

void GameEventManager::GenerateQwestStartPoint(Qwest* q)
{
    if (QwestStart* prefab = QwestStartPrefab.Get()) {
        PoolManager& pool = PoolManager::Instance();
        QwestStart* marker = pool.GetFromPool(*prefab);
        // The marker is pooled, so its link to the quest is cut before it goes back; otherwise the
        // next user would find the old quest on it.
        pool.AddBeforeReturnEvent(marker, [marker](engine::GameObject&) { marker->Qwest = nullptr; });
        marker->Qwest = q;
        marker->transform().SetParent(&transform());
        marker->transform().SetPosition(q->StartPosition);
        // A radius of 0 keeps the scale at 1, and a radius of 1.5 gives 2.5 on all axes.
        const float scale = 1.0f + q->AdditionalStartPointRadius;
        marker->transform().SetLocalScale({scale, scale, scale});
    }
    // Done even without a marker prefab, so the quest still shows on the minimap.
    ToggleQwestMark(*q, true);
}

void GameEventManager::ToggleQwestMark(Qwest& q, bool show) const
{
    // An id of -1 stands for a quest without a mark, so it is passed over without an error.
    if (q.MMMarkId == -1)
        return;
    if (!q.MarkForMiniMap) {
        engine::Transform* marks = MapMarksListTransform.Get();
        // The id is a child index: with four marks, 0 to 3 are valid, and 4 is logged and ignored.
        // Once found, the mark is kept on the quest and this lookup is not repeated.
        if (!marks || q.MMMarkId < 0 || q.MMMarkId >= marks->ChildCount()) {
            engine::Log::Error("GameEventManager: quest {} has no start mark number {}", engine::Quoted(q.Name), q.MMMarkId);
            return;
        }
        q.MarkForMiniMap = marks->GetChild(q.MMMarkId);
    }
    engine::Transform* mark = q.MarkForMiniMap.Get();
    if (!mark)
        return;
    if (show)
        mark->SetPosition(q.StartPosition);
    mark->gameObject().SetActive(show);
}

void GameEventManager::StartQwest(Qwest* q)
{
    // A quest that is already running has left availableQwests, so a second start is refused here
    // too.
    if (TimeQwestActive() || !Contains(availableQwests, q))
        return;
    // The quest joins the active list before Init, so events raised while it sets itself up can
    // already reach its current task.
    ActiveQwests.push_back(q);
    q->Init();
    MarkedQwest = q;
    RefreshQwestArrow();
    Erase(availableQwests, q);
    ToggleQwestMark(*q, false);
    // A positive TimerValue is what makes a quest timed; from here on ByPass skips the other
    // active quests.
    if (q->TimerValue > 0.0f) {
        MarkedQwest = q;
        CurrentTimeQwest = q;
        if (Audio::BackgroundMusic* music = Audio::BackgroundMusic::Instance())
            music->PlayTimeQuestClip();
    }
}

// Has to be called after the ended quest has left ActiveQwests, or it could be picked again. With
// A, B and C active and B marked, the end of B marks A, the one started first; if another quest is
// marked, nothing changes.
void GameEventManager::MarkFirstActive(const Qwest* ended)
{
    if (MarkedQwest != ended)
        return;
    MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    RefreshQwestArrow();
}

void GameEventManager::EndTimeQwest(const Qwest* ended)
{
    if (CurrentTimeQwest != ended)
        return;
    // Cleared before the clip and the timer are dealt with, so a nested call for the same quest
    // returns at the test above.
    CurrentTimeQwest = nullptr;
    StopTimeQuestClip();
    // A timed quest failed by its tasks or cancelled takes its countdown off the HUD.
    if (QwestTimerManager* timer = QwestTimerManager::Find())
        timer->QwestCanceled(ended);
}

// The same rule that ByPass applies, for a caller that has a single task at hand.
bool GameEventManager::ReachesTask(const BaseTask& task) const
{
    return !CurrentTimeQwest || task.GetCurrentQwest() == CurrentTimeQwest;
}

QuestPickUp* GameEventManager::PickUpTemplate(QwestPickupType type)
{
    for (const engine::Ref<QuestPickUp>& pickup : questPickUps)
        if (pickup && pickup->PickupType == type)
            return pickup.Get();
    // Each missing type is warned about once, although a collecting task may ask for it on every
    // kill. The null returned afterwards makes that task drop nothing.
    if (std::find(missingPickUpsTold.begin(), missingPickUpsTold.end(), type) == missingPickUpsTold.end()) {
        missingPickUpsTold.push_back(type);
        engine::Log::Warning("GameEventManager: no quest pickup template of the type {}; nothing is dropped",
                             engine::EnumName(type));
    }
    return nullptr;
}

void GameEventManager::QwestFailed(Qwest* q)
{
    if (!Contains(ActiveQwests, q))
        return;
    // The task is told first, while its quest is still active, so it can undo its start, such as
    // returning a lent weapon or taking back granted money.
    if (BaseTask* task = q->GetCurrentTask())
        task->Finished(false);
    Erase(ActiveQwests, q);
    MarkFirstActive(q);
    // A failed quest is offered again at its start point, so the player can retry it.
    PlaceQuestOnMap(q);
    QwestFeed(UI::MessageType::QuestFailed, q->QwestTitle);
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance()) {
        const IPlayerPosition* hero = IPlayerPosition::Current();
        // Without a hero the sound is played at the world origin.
        sounds->PlaySoundAtPoint(hero ? hero->GetPlayerPosition() : engine::Vector3::Zero(),
                                 std::string("QwestFailed"));
    }
    EndTimeQwest(q);
}

void GameEventManager::QwestCancel(Qwest* q)
{
    if (!Contains(ActiveQwests, q))
        return;
    // The task hears Cancel in place of Finished; a massacre task still gives its weapon back, as
    // both lead to Stop.
    if (BaseTask* task = q->GetCurrentTask())
        task->Cancel();
    Erase(ActiveQwests, q);
    MarkFirstActive(q);
    QwestFeed(UI::MessageType::QuestItem, q->QwestTitle + " canceled");
    EndTimeQwest(q);
}

void GameEventManager::QwestResolved(Qwest* q)
{
    EndTimeQwest(q);
    nextQuests.clear();
    Erase(ActiveQwests, q);
    // A repeatable quest offers itself again and its name is not stored, so it does not count as
    // resolved at the next load. Any other quest is stored and its children take its place on the
    // map.
    if (q->RepeatableQuest) {
        nextQuests.push_back(q);
    } else {
        QwestProfile::StoreResolved(q->Name);
        for (const std::shared_ptr<Qwest>& child : q->QwestTree)
            nextQuests.push_back(child.get());
    }
    for (Qwest* next : nextQuests)
        PlaceQuestOnMap(next);
    // Runs after the erase above, as MarkFirstActive requires.
    MarkFirstActive(q);
}

void GameEventManager::RefreshHubQwestArrow()
{
    // Does nothing without a hub, where going through Instance would throw.
    if (instance)
        instance->RefreshQwestArrow();
}

void GameEventManager::RefreshQwestArrow() const
{
    UIMarkManager* marks = UIMarkManager::Instance();
    if (!marks)
        return;
    engine::Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    // The arrow needs both a target and the player's setting; if either is missing it is switched
    // off. The target is set before the mark is activated, so the arrow does not appear on an old
    // one.
    if (target && QwestProfile::ArrowShown()) {
        marks->SetTargetStaticMark(target);
        marks->ActivateStaticMark(true);
    } else {
        marks->ActivateStaticMark(false);
    }
}

void GameEventManager::Update()
{
    // Read anew on each update because the target can move or vanish when the task changes; with
    // no target, the GPS point is removed and the mark hidden.
    const engine::Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    if (MapStuff::GPSManager::InstanceExists()) {
        MapStuff::GPSManager* gps = MapStuff::GPSManager::Instance();
        if (target)
            gps->SetQwestPointPosition(target->Position());
        else
            gps->DeleteQwestPoint();
    }
    engine::Transform* mark = MMMark.Get();
    if (!mark)
        return;
    if (target)
        mark->SetPosition(target->Position());
    // SetActive is called only when the state really changes, not on every update.
    if (mark->gameObject().ActiveSelf() != (target != nullptr))
        mark->gameObject().SetActive(target != nullptr);
}

void GameEventManager::SetUpAchievements()
{
    activeAchievements.clear();
    allAchievements.clear();
    for (Achievement* a : gameObject().GetComponentsInChildren<Achievement>(true)) {
        a->Init();
        allAchievements.push_back(a);
    }
    // With the reset flag set, the freshly initialised state is written over the stored one before
    // loading, so the load brings back cleared progress.
    if (AchievmentsReset)
        SaveAchievements();
    LoadAchievements();
    for (Achievement* a : allAchievements) {
        // This test relies on the load above; before it, achievements finished earlier would not
        // yet be known as done.
        if (a->achiveParams.isDone)
            continue;
        a->CompleteAchievementEvent.Add({this, &GameEventManager::RemoveAchievement});
        activeAchievements.push_back(a);
    }
}

// Called through the achievement's own completion event. The achievement leaves the active list
// but stays in allAchievements, so it is still saved.
void GameEventManager::RemoveAchievement(Achievement* a)
{
    if (!Contains(activeAchievements, a))
        return;
    Erase(activeAchievements, a);
    a->CompleteAchievementEvent.Remove({this, &GameEventManager::RemoveAchievement});
}

void GameEventManager::SaveAchievements()
{
    for (Achievement* a : allAchievements)
        a->SaveAchiev();
}

void GameEventManager::LoadAchievements()
{
    for (Achievement* a : allAchievements)
        a->LoadAchiev();
}

void GameEventManager::OnApplicationPause(bool pause)
{
    // On mobile platforms a paused app can be ended without a further call, so progress is written
    // now; resuming writes nothing.
    if (pause)
        SaveAchievements();
}

void GameEventManager::OnApplicationQuit() { SaveAchievements(); }

// --- event routing ---------------------------------------------------------------------------------------

void GameEventManager::GameEvent::ByPass(const std::function<void(IEvent&)>& action) const
{
    // Iterates over a copy because a task's reaction can start or end a quest, and changing
    // ActiveQwests inside the loop would invalidate its iterators.
    const std::vector<Qwest*> quests = hub.ActiveQwests;
    for (Qwest* q : quests) {
        // Checked for each quest in turn, so a timed quest that ends during the loop lets the
        // event through to those after it.
        if (hub.CurrentTimeQwest && hub.CurrentTimeQwest != q)
            continue;
        if (BaseTask* task = q->GetCurrentTask())
            action(*task);
    }
}

void GameEventManager::GameEvent::ByByPass(const std::function<void(IEvent&)>& action) const
{
    // Copied for the same reason: completing an achievement makes RemoveAchievement shorten the
    // list during the loop.
    const std::vector<Achievement*> achievements = hub.activeAchievements;
    for (Achievement* a : achievements)
        action(*a);
}

void GameEventManager::GameEvent::ToBoth(const std::function<void(IEvent&)>& action) const
{
    // Quest tasks react first, so achievements see the event after any change of task it caused.
    ByPass(action);
    ByByPass(action);
}

void GameEventManager::GameEvent::PlayerDeadEvent(DethType i)
{
    // Quest tasks are told None whatever the cause, so they cannot tell deaths apart; achievements
    // get the actual value.
    ByPass([](IEvent& e) { e.PlayerDeadEvent(DethType::None); });
    ByByPass([i](IEvent& e) { e.PlayerDeadEvent(i); });
}

void GameEventManager::GameEvent::NpcKilledEvent(const engine::Vector3& position, Faction npcFaction,
                                                 IQuestDamageable* victim, IQuestDamageable* killer)
{
    ToBoth([&](IEvent& e) { e.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType,
                                                       BaseTask* relatedTask)
{
    ToBoth([&](IEvent& e) { e.PickedQwestItemEvent(position, pickupType, relatedTask); });
}

void GameEventManager::GameEvent::PointReachedEvent(const engine::Vector3& position, BaseTask* task)
{
    ToBoth([&](IEvent& e) { e.PointReachedEvent(position, task); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                                             IQuestVehicle* vehicle)
{
    ToBoth([&](IEvent& e) { e.PointReachedByVehicleEvent(position, task, vehicle); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(IQuestVehicle* vehicle)
{
    ToBoth([&](IEvent& e) { e.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(IQuestVehicle* vehicle)
{
    ToBoth([&](IEvent& e) { e.GetOutVehicleEvent(vehicle); });
}

// Like the level, shop and drawing events below, this goes to achievements alone, so a quest task
// overriding the handler is not reached through here.
void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& CollectionName)
{
    ByByPass([&](IEvent& e) { e.PickUpCollectionEvent(CollectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level)
{
    ByByPass([&](IEvent& e) { e.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent()
{
    ByByPass([](IEvent& e) { e.GetShopEvent(); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(IQuestVehicle* vehicle)
{
    ByByPass([&](IEvent& e) { e.VehicleDrawingEvent(vehicle); });
}

void GameEventManager::GameEvent::BuyItemEvent(GameItem* item)
{
    // Only quest tasks are told; BuyGameItemTask relies on this call to notice its purchase.
    ByPass([&](IEvent& e) { e.BuyItemEvent(item); });
}

void GameEventManager::Declare(engine::Declaration<GameEventManager>& d)
{
    // Settings only; the quest and achievement lists are left out because Awake fills them.
    d.Field("SerializedQwests", &GameEventManager::SerializedQwests)
        .Field("MMMark", &GameEventManager::MMMark)
        .Field("MapMarksListTransform", &GameEventManager::MapMarksListTransform)
        .Field("QwestStartPrefab", &GameEventManager::QwestStartPrefab)
        .Field("QwestPointPrefab", &GameEventManager::QwestPointPrefab)
        .Field("QwestVehiclePointPrefab", &GameEventManager::QwestVehiclePointPrefab)
        .Field("questPickUps", &GameEventManager::questPickUps)
        .Field("AchievmentsReset", &GameEventManager::AchievmentsReset)
        .Field("startSpontaniousQuest", &GameEventManager::startSpontaniousQuest);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::GameEventManager);

namespace {
// The constructor of this object registers the clearing of the quest profile keys during static
// initialisation, so a progress reset covers them without the hub being involved.
const ProgressReset::Registration qwestKeysReset{ProgressResetStep::QwestKeys, &BaseProfile::ClearMemberKeys<QwestProfileList>};
} // namespace

} // namespace Game::GlobalComponent::Qwest
