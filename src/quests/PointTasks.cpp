/*
 * Runs the quest steps that are met by reaching a place or taking a vehicle. TaskStart places a
 * target point, or begins a search for vehicles, and the task keeps hold of it; the hub's events
 * then arrive at the overrides here, which either move the quest to the next task or report the
 * step as failed. Finished gives the point or search up before the base class finishes. The
 * sale-offer variants follow the same path but move on through a QuestForBuyItem pointer found at
 * start.
 */
#include "src/quests/PointTasks.h"

#include "src/quests/GameEventManager.h"
#include "src/quests/IQuestHero.h"
#include "src/quests/IQuestVehicle.h"
#include "src/quests/QuestForBuyItem.h"
#include "src/quests/Qwest.h"
#include "src/quests/SearchProcessing.h"
#include "src/quests/VehicleMatch.h"

namespace Game::GlobalComponent::Qwest {

namespace {

// False also when no hero is installed, so a driving step started without one fails at once.
bool HeroDrives()
{
    const IQuestHero* hero = IQuestHero::Find();
    return hero && hero->IsDrivingAVehicle();
}

// Needs a registered hub, since Instance throws without one. With no prefab set it returns null
// and places nothing, and the task still runs, without a point to drive into.
QwestVehiclePoint* PlaceVehiclePoint(HeldPoint<QwestVehiclePoint>& held, BaseTask& task, const engine::Vector3& position,
                                     float radius, engine::Ref<engine::Transform>& target)
{
    GameEventManager& hub = GameEventManager::Instance();
    QwestVehiclePoint* prefab = hub.QwestVehiclePointPrefab.Get();
    if (!prefab)
        return nullptr;
    QwestVehiclePoint* point = held.Place(*prefab, hub.transform(), task, position, target);
    point->SetRadius(radius);
    return point;
}

} // namespace

// --- on foot ---------------------------------------------------------------------------------------------

void ReachPointTask::TaskStart()
{
    BaseTask::TaskStart();
    GameEventManager& hub = GameEventManager::Instance();
    if (QwestPoint* prefab = hub.QwestPointPrefab.Get()) {
        QwestPoint* placed = point.Place(*prefab, hub.transform(), *this, PointPosition, Target);
        // The extra radius widens the prefab's own size: 0 keeps scale 1, and 0.5 gives 1.5 on all
        // three axes.
        const float scale = 1.0f + AdditionalPointRadius;
        placed->transform().SetLocalScale({scale, scale, scale});
    }
}

void ReachPointTask::Finished(bool onSucces)
{
    point.Return();
    BaseTask::Finished(onSucces);
}

void ReachPointTask::PointReachedEvent(const engine::Vector3&, BaseTask* task)
{
    // The hub passes the event to the current task of each active quest, so comparing the pointer
    // picks out the one whose point was touched.
    if (task != this)
        return;
    point.Forget();
    // NextTask is held weakly; when nothing is there, the quest is given null.
    CurrentQwest->MoveToTask(NextTask.lock().get());
}

void ReachPointTaskBuyTask::TaskStart()
{
    // Null when the quest is of another class; PointReachedEvent then falls back to the plain
    // on-foot handling.
    CurrentQwestBuy = dynamic_cast<QuestForBuyItem*>(CurrentQwest);
    ReachPointTask::TaskStart();
}

void ReachPointTaskBuyTask::PointReachedEvent(const engine::Vector3& position, BaseTask* task)
{
    // Another task's point also goes to the base version, which ignores it by the same comparison.
    if (task != this || !CurrentQwestBuy) {
        ReachPointTask::PointReachedEvent(position, task);
        return;
    }
    point.Forget();
    CurrentQwestBuy->MoveToTask(NextTask.lock().get());
}

// --- driving ---------------------------------------------------------------------------------------------

void DriveToPointTask::TaskStart()
{
    // Checked ahead of the base start, so a hero on foot fails the step before any point is
    // placed. The return matters: going on would start a step already reported as failed.
    if (!HeroDrives()) {
        CurrentQwest->TaskFailed();
        return;
    }
    BaseTask::TaskStart();
    PlaceVehiclePoint(point, *this, PointPosition, PointRadius, Target);
}

void DriveToPointTask::Finished(bool onSucces)
{
    point.Return();
    BaseTask::Finished(onSucces);
}

void DriveToPointTask::PointReachedByVehicleEvent(const engine::Vector3&, BaseTask* task, IQuestVehicle* vehicle)
{
    // Both model and kind must match. The wrong vehicle changes nothing, and the point stays for a
    // later arrival.
    if (task != this || !VehicleMatches(vehicle, SpecificVehicleName, VehicleType))
        return;
    point.Return();
    Succeed();
}

void DriveToPointTask::PlayerDeadEvent(DethType) { CurrentQwest->TaskFailed(); }

// Leaving any vehicle fails the step, whichever one it was.
void DriveToPointTask::GetOutVehicleEvent(IQuestVehicle*) { CurrentQwest->TaskFailed(); }

// The one part of an arrival that subclasses replace; the matching and the return of the point
// stay shared.
void DriveToPointTask::Succeed() { CurrentQwest->MoveToTask(NextTask.lock().get()); }

void DriveToPointBuyCarTask::TaskStart()
{
    // Looked up before the base start, which may return early; null sends Succeed back to the
    // plain version.
    CurrentQwestBuy = dynamic_cast<QuestForBuyItem*>(CurrentQwest);
    DriveToPointTask::TaskStart();
}

void DriveToPointBuyCarTask::Succeed()
{
    if (CurrentQwestBuy)
        CurrentQwestBuy->MoveToTask(NextTask.lock().get());
    else
        DriveToPointTask::Succeed();
}

void LeaveACarAtPointTask::TaskStart()
{
    BaseTask::TaskStart();
    // Unlike DriveToPointTask, the base start has already run when this check fails the step.
    if (!HeroDrives()) {
        CurrentQwest->TaskFailed();
        return;
    }
    PlaceVehiclePoint(point, *this, PointPosition, PointRadius, Target);
}

void LeaveACarAtPointTask::Finished(bool onSucces)
{
    point.Return();
    BaseTask::Finished(onSucces);
}

void LeaveACarAtPointTask::PointReachedByVehicleEvent(const engine::Vector3&, BaseTask* task,
                                                      IQuestVehicle* vehicle)
{
    // Arriving only plays the dialog, and does so again on each matching arrival; the step ends in
    // GetOutVehicleEvent.
    if (task == this && ModelMatches(vehicle, SpecificVehicleName))
        StartDialog(AtPointDialog);
}

void LeaveACarAtPointTask::GetOutVehicleEvent(IQuestVehicle* vehicle)
{
    // The null test must stay first, as the position is read from the vehicle. Distance runs from
    // the body to PointPosition and must be strictly below Range, with PointRadius playing no
    // part: for Range 10, a body offset by (3, 0, 4) is 5 away and passes, while (6, 0, 8) is
    // exactly 10 away and fails.
    if (vehicle && engine::Vector3::Distance(vehicle->BodyPosition(), PointPosition) < Range &&
        VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) {
        if (IQuestHero* hero = IQuestHero::Find())
            hero->TakeVehicleAway(*vehicle);
        // Without a hero the vehicle stays, but the step still succeeds.
        CurrentQwest->MoveToTask(NextTask.lock().get());
        return;
    }
    CurrentQwest->TaskFailed();
}

void LeaveACarAtPointTask::PlayerDeadEvent(DethType) { CurrentQwest->TaskFailed(); }

// --- getting a vehicle -----------------------------------------------------------------------------------

void StealAVehicleTask::TaskStart()
{
    engine::GameObject* holder = SearchProcessing::CreateSearchObject("StealAVehicleTask");
    // The filter captures copies of the model and kind, so it does not reach back into the task
    // while the search runs.
    SearchProcessing::AddSearch(*holder, [model = SpecificVehicleName, type = VehicleType](const engine::GameObject& go) {
        return VehicleMatches(go.GetComponent<IQuestVehicle>(), model, type);
    }, countVisualMarks, markVisualType);
    // Stored before anything can move the quest on, because Finished and Cancel remove the search
    // through this reference.
    searchGo = holder;
    BaseTask::TaskStart();
    // A hero already driving raises no new entry event, so the current vehicle is tested here as
    // if just entered. This comes last because a match moves the quest on at once.
    if (HeroDrives())
        GetIntoVehicleEvent(IQuestHero::Find()->LastVehicle());
}

void StealAVehicleTask::Finished(bool onSucces)
{
    SearchProcessing::Remove(searchGo);
    BaseTask::Finished(onSucces);
}

// Cancelling is a separate way out from Finished, so the search has to be removed here too.
void StealAVehicleTask::Cancel()
{
    SearchProcessing::Remove(searchGo);
    BaseTask::Cancel();
}

void StealAVehicleTask::GetIntoVehicleEvent(IQuestVehicle* vehicle)
{
    if (VehicleMatches(vehicle, SpecificVehicleName, VehicleType))
        CurrentQwest->MoveToTask(NextTask.lock().get());
}

// None when the search object is absent.
SearchProcessing* StealAVehicleTask::Search() const
{
    const engine::GameObject* holder = searchGo.Get();
    return holder ? holder->GetComponent<SearchProcessing>() : nullptr;
}

// --- document --------------------------------------------------------------------------------------------

void ReachPointTask::Describe(Serialization::TypeDescriptor<ReachPointTask>& d)
{
    // These strings are registered apart from the C++ identifiers, so renaming a field leaves its
    // described name unchanged.
    d.Name("Game.GlobalComponent.Qwest.ReachPointTask")
        .Base<BaseTask>()
        .Member("PointPosition", &ReachPointTask::PointPosition)
        .Member("AdditionalPointRadius", &ReachPointTask::AdditionalPointRadius);
}

void ReachPointTaskBuyTask::Describe(Serialization::TypeDescriptor<ReachPointTaskBuyTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.ReachPointTaskBuyTask").Base<ReachPointTask>();
}

void FinishDrivingBuyTask::Describe(Serialization::TypeDescriptor<FinishDrivingBuyTask>& d)
{
    // Adds no fields or behaviour of its own, only a distinct type name.
    d.Name("Game.GlobalComponent.Qwest.FinishDrivingBuyTask").Base<ReachPointTaskBuyTask>();
}

void DriveToPointTask::Describe(Serialization::TypeDescriptor<DriveToPointTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.DriveToPointTask")
        .Base<BaseTask>()
        .Member("PointPosition", &DriveToPointTask::PointPosition)
        .Member("SpecificVehicleName", &DriveToPointTask::SpecificVehicleName)
        .Member("PointRadius", &DriveToPointTask::PointRadius)
        .Member("VehicleType", &DriveToPointTask::VehicleType);
}

void DriveToPointBuyCarTask::Describe(Serialization::TypeDescriptor<DriveToPointBuyCarTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.DriveToPointBuyCarTask").Base<DriveToPointTask>();
}

void LeaveACarAtPointTask::Describe(Serialization::TypeDescriptor<LeaveACarAtPointTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.LeaveACarAtPointTask")
        .Base<BaseTask>()
        .Member("PointPosition", &LeaveACarAtPointTask::PointPosition)
        .Member("SpecificVehicleName", &LeaveACarAtPointTask::SpecificVehicleName)
        .Member("VehicleType", &LeaveACarAtPointTask::VehicleType)
        .Member("Range", &LeaveACarAtPointTask::Range)
        .Member("PointRadius", &LeaveACarAtPointTask::PointRadius)
        .Member("AtPointDialog", &LeaveACarAtPointTask::AtPointDialog);
}

void StealAVehicleTask::Describe(Serialization::TypeDescriptor<StealAVehicleTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.StealAVehicleTask")
        .Base<BaseTask>()
        .Member("SpecificVehicleName", &StealAVehicleTask::SpecificVehicleName)
        .Member("VehicleType", &StealAVehicleTask::VehicleType)
        .Member("countVisualMarks", &StealAVehicleTask::countVisualMarks)
        .Member("markVisualType", &StealAVehicleTask::markVisualType);
}

} // namespace Game::GlobalComponent::Qwest
