/*
 * Seats a pooled driver model in a vehicle and later swaps it for a full NPC that climbs out, is
 * pulled out or is thrown out as a ragdoll. InitDriver must come first, since the ways out rely on
 * the model and vehicle it stores. InitOutOfVehicle runs the timed GetOut routine, while
 * DropRagdoll does the swap within one call; both get their NPC from TakeNpc and finish in
 * Release. The flags driverOnVehicle and gettingOut keep the two exits from running twice or over
 * each other. DriverDie leaves the model seated and only marks it dead, which a later exit reads.
 */
#include "src/npc/DummyDriver.h"

#include "src/character/WaterSensor.h"
#include "src/core/PerRun.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <set>
#include <string>

namespace Game::NPC {

using engine::Vector3;
using GlobalComponent::PoolManager;

namespace {

// Pulled out, a driver needs the car's point 2; dead in the seat, its point 4.
constexpr std::size_t PointsToPullOut = 3;
constexpr std::size_t PointsToDieInSeat = 5;

// Once per run and text: content faults are said at the first seating, not at every car.
void ReportOnce(const std::string& text)
{
    static PerRun<std::set<std::string>> reported{{}};
    // insert reports true only for a text not yet in the set, so repeats stay silent.
    if (reported.Get().insert(text).second)
        engine::Log::Error(text);
}

// Names the prefab rather than the pooled instance, so that all instances of one template produce
// the same text and ReportOnce can merge them. An object without a known prefab stands for itself.
const engine::GameObject& TemplateOf(const engine::GameObject& object)
{
    const engine::GameObject* prefab = PoolManager::InstanceExists() ? PoolManager::Instance().PrefabOf(&object) : nullptr;
    return prefab ? *prefab : object;
}

// ChangeController hands the new brain back through its second argument. The result is null when
// that brain is not a SmartHumanoidController, so callers test it before use.
SmartHumanoidController* SmartBrain(BaseNPC& npc)
{
    BaseControllerNPC* brain = nullptr;
    npc.ChangeController(BaseNPC::NPCControllerType::Smart, brain);
    return dynamic_cast<SmartHumanoidController*>(brain);
}

} // namespace

// Matches children by name, not by index, so the two hierarchies may differ in order or in extra
// parts. A part without a namesake keeps its pose, and so does everything below it. With duplicate
// names the first ideal child wins.
void DummyDriver::CopyTransformRecurse(const engine::Transform* idealModelTransform, engine::Transform* newModel)
{
    if (!idealModelTransform || !newModel)
        return;
    newModel->SetLocalPosition(idealModelTransform->LocalPosition());
    newModel->SetLocalRotation(idealModelTransform->LocalRotation());
    newModel->SetLocalScale(idealModelTransform->LocalScale());
    for (int i = 0; i < newModel->ChildCount(); ++i) {
        engine::Transform* child = newModel->GetChild(i);
        for (int j = 0; j < idealModelTransform->ChildCount(); ++j)
            if (const engine::Transform* ideal = idealModelTransform->GetChild(j);
                ideal->gameObject().Name() == child->gameObject().Name()) {
                CopyTransformRecurse(ideal, child);
                break;
            }
    }
}

bool DummyDriver::CheckContent(const Vehicle::DrivableVehicle& vehicle) const
{
    const std::string dummy = TemplateOf(gameObject()).Name();
    bool canLeave = true;
    // Only a missing NPC prevents leaving. A missing hit box or too few exit points is reported
    // but does not change the result.
    if (!DriverNPC || !DriverNPC->GetComponent<BaseNPC>()) {
        ReportOnce("Dummy driver " + dummy + " has no DriverNPC: he stays in his seat");
        canLeave = false;
    }
    if (!DriverVehStatusPrefab || !DriverVehStatusPrefab->GetComponent<Vehicle::DriverStatus>())
        ReportOnce("Dummy driver " + dummy + " has no hit box (DriverVehStatusPrefab): he cannot be shot in his seat");
    const std::size_t points = vehicle.VehiclePoints.EnterFromPositions.size();
    // The text names the next count that is lacking: a car with 2 points is told 3, and one with 4
    // points is told 5.
    if (points < PointsToDieInSeat)
        ReportOnce("Vehicle " + TemplateOf(vehicle.gameObject()).Name() + " has " + std::to_string(points) +
                   " exit points, its drivers need " + std::to_string(points < PointsToPullOut ? PointsToPullOut : PointsToDieInSeat) +
                   ": they get out at point 0");
    return canLeave;
}

engine::Transform* DummyDriver::ExitPoint(int index) const
{
    const auto& points = localDrivableVehicle->VehiclePoints.EnterFromPositions;
    // The cast turns a negative index into a huge one, which then fails the size test and falls
    // through to the first point. With 3 points, index 4 also gives point 0. The result is null if
    // the list is empty or its first entry is unset.
    if (static_cast<std::size_t>(index) < points.size() && points[static_cast<std::size_t>(index)])
        return points[static_cast<std::size_t>(index)].Get();
    return points.empty() ? nullptr : points[0].Get();
}

void DummyDriver::InitDriver(Vehicle::DrivableVehicle* drivableVehicle)
{
    if (!drivableVehicle || !DriverModel || !PoolManager::InstanceExists())
        return;
    // The result is not used here: the call reports gaps at seating time, and both ways out check
    // again before they take an NPC.
    CheckContent(*drivableVehicle);
    localDrivableVehicle = drivableVehicle;
    driverOnVehicle = true;
    PoolManager& pool = PoolManager::Instance();
    const engine::Transform& car = drivableVehicle->transform();
    engine::GameObject* model = pool.GetFromPool(*DriverModel, car.Position(), car.Rotation());
    model->transform().SetParent(&transform());
    initedDriverModel = model;
    // A hit box still held from before is kept rather than taken from the pool a second time.
    if (!driverStatusGO)
        SeatHitBox(*model);
    if (DriverStatus) {
        const Vehicle::VehicleStatus* vehicleStatus = drivableVehicle->GetVehicleStatus();
        // The second argument is false only when the vehicle has a status that is armored; a
        // vehicle without a status counts as unarmored.
        DriverStatus->Init(&gameObject(), !(vehicleStatus && vehicleStatus->IsArmored));
    }
    drivableVehicle->SetDummyDriver(this);
    DriverDead = false;
    const Vehicle::VehicleSpecific* specific = drivableVehicle->VehicleSpecificPrefab.Get();
    driverIdeal = specific ? specific->Skeleton : engine::Ref<engine::Transform>();
    // Runs after the parenting, because the pose is local: it also overwrites the root's own
    // position, rotation and scale relative to the dummy. A vehicle without a skeleton leaves the
    // model as it came from the pool.
    CopyTransformRecurse(driverIdeal.Get(), &model->transform());
}

void DummyDriver::SeatHitBox(engine::GameObject& model)
{
    if (!DriverVehStatusPrefab || !DriverVehStatusPrefab->GetComponent<Vehicle::DriverStatus>())
        return;
    PoolManager& pool = PoolManager::Instance();
    auto* status = pool.GetFromPool<Vehicle::DriverStatus>(*DriverVehStatusPrefab);
    engine::Transform* hips = model.transform().Find(HipsPath);
    // Falls back to the model's root when the hips path is not found. The local placement below is
    // then relative to that root.
    status->transform().SetParent(hips ? hips : &model.transform(), false);
    if (const Vehicle::VehicleSpecific* specific = localDrivableVehicle->VehicleSpecificPrefab.Get()) {
        status->transform().SetLocalPosition(specific->DriverStatusPosition);
        status->transform().SetLocalRotation(engine::Quaternion::Euler(specific->DriverStatusRotation));
    }
    driverStatusGO = &status->gameObject();
    DriverStatus = status;
    const engine::Ref<DummyDriver> self = this;
    // The reference clears itself whoever returns the hit box, which is why DeInitDriver does not
    // reset it. The callback holds a Ref and checks it, since the dummy may be gone by then.
    pool.AddBeforeReturnEvent(status, [self](engine::GameObject&) {
        if (DummyDriver* dummy = self.Get())
            dummy->driverStatusGO = nullptr;
    });
}

// Ends the seating by dropping the vehicle, the pose and the model. Anything that still needs the
// vehicle, such as DeInitTrafficDriver, has to run before this.
void DummyDriver::DeInitDriver()
{
    // The hit box first: it sits on the model's hips and would go back inside it.
    if (driverStatusGO && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(driverStatusGO.Get());
    if (initedDriverModel && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(initedDriverModel.Get());
    initedDriverModel = nullptr;
    localDrivableVehicle = nullptr;
    driverIdeal = nullptr;
    driverOnVehicle = false;
}

// Puts the model in the vehicle's dead pose and leaves driverOnVehicle set, so the body can still
// be taken out later. DriverDead is set before the passengers are dropped, so that an exit begun
// from there on sees a dead driver.
void DummyDriver::DriverDie()
{
    if (!initedDriverModel || !localDrivableVehicle)
        return;
    if (const Vehicle::VehicleSpecific* specific = localDrivableVehicle->VehicleSpecificPrefab.Get())
        CopyTransformRecurse(specific->SkeletonDead.Get(), &initedDriverModel->transform());
    DriverDead = true;
    DeInitTrafficDriver();
    // A police car's officer killed at the wheel is let out, so its slot and siren end with him.
    if (auto* autopilot = localDrivableVehicle->gameObject().GetComponentInChildren<Vehicle::Autopilot>())
        autopilot->DropPassangers();
    localDrivableVehicle->StopVehicle();
}

// Does nothing once localDrivableVehicle is cleared, and a repeated call is harmless when no
// traffic driver is left below the vehicle.
void DummyDriver::DeInitTrafficDriver()
{
    if (!localDrivableVehicle || !PoolManager::InstanceExists())
        return;
    if (auto* trafficDriver = localDrivableVehicle->gameObject().GetComponentInChildren<Traffic::TrafficDriver>(true))
        PoolManager::Instance().ReturnToPool(trafficDriver);
}

// Takes the replacement NPC from the pool at the seat and stores its status in initedStatusNpc for
// the caller. It dereferences the model and DriverNPC unchecked, so callers first test the model
// and let CheckContent confirm the prefab.
BaseNPC* DummyDriver::TakeNpc(bool dead)
{
    PoolManager& pool = PoolManager::Instance();
    const engine::Transform& seat = initedDriverModel->transform();
    auto* npc = pool.GetFromPool<BaseNPC>(*DriverNPC, seat.Position(), seat.Rotation());
    if (Character::WaterSensor* sensor = npc->WaterSensor.Get())
        sensor->Reset();
    // Only a living driver walks off as one of the pedestrians; a dead one takes no slot and frees none.
    const bool slotTaken = !dead && Traffic::TrafficManager::InstanceExists();
    if (slotTaken)
        Traffic::TrafficManager::Instance().TakePedestrianSlot(npc);
    // The callback keeps slotTaken as it was at this moment, so a return frees a slot only if this
    // NPC took one, even if a traffic manager appears in between. Resetting the water sensor again
    // keeps its state from reaching the NPC's next use.
    pool.AddBeforeReturnEvent(npc, [slotTaken](engine::GameObject& object) {
        if (const auto* returned = object.GetComponent<BaseNPC>(); returned && returned->WaterSensor)
            returned->WaterSensor->Reset();
        if (slotTaken && Traffic::TrafficManager::InstanceExists())
            Traffic::TrafficManager::Instance().FreePedestrianSlot();
    });
    initedStatusNpc = dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.Get());
    // Carries over the health left in the seat: a driver shot down to 30 leaves as an NPC with 30,
    // under that NPC's own maximum. It depends on the hit box still being held, so this has to
    // happen before Release.
    if (initedStatusNpc && driverStatusGO && DriverStatus)
        initedStatusNpc->Health.Setup(DriverStatus->Health.Current, initedStatusNpc->Health.Max);
    return npc;
}

void DummyDriver::SetNpcPhysics(BaseNPC& npc, bool seated)
{
    if (seated) {
        seatedColliders.clear();
        // Only solid colliders are switched and remembered. Those that were triggers already are
        // left out, or standing up would make them solid.
        for (engine::Collider* collider : npc.gameObject().GetComponentsInChildren<engine::Collider>())
            if (!collider->IsTrigger()) {
                collider->SetTrigger(true);
                seatedColliders.emplace_back(collider);
            }
    } else {
        for (const auto& collider : seatedColliders)
            if (collider)
                collider->SetTrigger(false);
        seatedColliders.clear();
    }
    if (engine::Rigidbody* body = npc.NPCRigidbody.Get()) {
        // Recorded only on sitting down, before the body is forced kinematic, so the call with
        // seated false can restore it. The two calls must therefore come as a pair for the same
        // NPC.
        if (seated)
            npcWasKinematic = body->IsKinematic();
        // The NPC's own body goes back to how its template moves it.
        body->SetKinematic(seated || npcWasKinematic);
    }
}

void DummyDriver::InitOutOfVehicle(bool force, Character::HitEntity* disturber, bool isReplaceOnRagdoll)
{
    if (!initedDriverModel || !driverOnVehicle || !localDrivableVehicle)
        return;
    // Cleared before the routine starts, so a second request returns at the check above. Setting
    // gettingOut makes DropRagdoll return as well until Release resets it.
    driverOnVehicle = false;
    gettingOut = true;
    // Without an NPC to take his place he just leaves the seat.
    if (!CheckContent(*localDrivableVehicle)) {
        Release();
        return;
    }
    StartRoutine(GetOut(force, disturber, isReplaceOnRagdoll));
}

// Runs in stages: the NPC is seated and animated, moved to the exit point a frame later, left to
// play the animation, and then freed as a walking NPC or a ragdoll. Objects used after a wait are
// held as Refs and tested again, because they can disappear in the meantime.
engine::Routine DummyDriver::GetOut(bool force, engine::Ref<Character::HitEntity> disturber, bool isReplaceOnRagdoll)
{
    Vehicle::DrivableVehicle& vehicle = *localDrivableVehicle;
    // The vehicle loses its faction only if nobody else has become its current driver.
    if (!vehicle.CurrentDriver)
        if (Vehicle::VehicleStatus* status = vehicle.GetVehicleStatus())
            status->Faction = Faction::NoneFaction;
    const bool dead = DriverDead;
    engine::Ref<BaseNPC> npc = TakeNpc(dead);
    SmartHumanoidController* smart = SmartBrain(*npc);
    if (smart)
        smart->InitBackToDummyLogic();
    // While the NPC is inside the car its colliders are triggers and its body is kinematic, so it
    // neither collides with the car nor is moved by forces.
    SetNpcPhysics(*npc, true);
    npc->transform().SetParent(transform().Parent(), true);
    engine::Ref<engine::GameObject> brainObject = smart ? &smart->gameObject() : nullptr;
    if (smart && smart->AnimationController)
        smart->AnimationController->StartInCar(vehicle.GetVehicleType(), force, dead);
    // The brain stays inactive from here until the animation time has passed, so it does not act
    // while the NPC is still leaving the seat.
    if (brainObject)
        brainObject->SetActive(false);
    co_await engine::WaitForEndOfFrame();

    engine::Ref<SmartHumanoidWeaponController> weapons = smart ? smart->WeaponController : nullptr;
    if (weapons)
        weapons->HideWeapon();
    // Here force comes before dead, while the wait below tests dead first. A dead driver pulled
    // out by force thus uses point 2 and waits 1.7 seconds.
    const int pointIndex = force ? ForcedOutPoint : dead ? DeadOutPoint : GetOutPoint;
    if (const engine::Transform* point = ExitPoint(pointIndex))
        npc->transform().SetPositionAndRotation(point->Position(), point->Rotation());
    if (initedDriverModel && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(initedDriverModel.Get());
    initedDriverModel = nullptr;
    // A living driver pulled out waits for the vehicle's own length if it has a
    // VehicleSpecificPrefab, otherwise for the dummy's, 3 seconds by default. One climbing out
    // unforced waits 2.8 by default.
    co_await engine::WaitForSeconds(dead ? CorpseFallAnimationLength
                                         : force ? vehicle.VehicleSpecificPrefab ? vehicle.VehicleSpecificPrefab->forceGetOutAnimationLength
                                                                                 : forceGetOutAnimationLength
                                                 : getOutAnimationLength);
    if (!npc)
        co_return;

    if (weapons)
        weapons->ShowWeapon();
    if (brainObject)
        brainObject->SetActive(true);
    // Physics is restored before the NPC is detached or replaced, so that it starts on its own
    // with solid colliders.
    SetNpcPhysics(*npc, false);
    npc->transform().SetParent(nullptr, true);
    engine::GameObject* ragdoll = nullptr;
    HumanoidStatusNPC* status = initedStatusNpc.Get();
    if (!dead) {
        npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
        if (smart)
            smart->InitBackToDummyLogic();
        if (isReplaceOnRagdoll && status) {
            // ReplaceOnRagdoll fills in ragdoll, which stays null on the paths that make none and
            // so skips the shove below. The first argument says whether the body can wake up: true
            // here, false for a corpse.
            status->ReplaceOnRagdoll(true, ragdoll);
            co_await engine::NextFrame();
        } else {
            // Keeps only the heading, so a driver leaving a tilted car stands upright: (12, 90, 5)
            // becomes (0, 90, 0).
            const Vector3 e = npc->transform().EulerAngles();
            npc->transform().SetRotation(engine::Quaternion::Euler(0.0f, e.y, 0.0f));
        }
    } else if (status) {
        status->ReplaceOnRagdoll(false, ragdoll);
    }
    if (ragdoll) {
        // Shoved backwards out of the door over a few steps, the spine harder than the hips, so he topples out.
        engine::Transform* hips = ragdoll->transform().Find(HipsPath);
        engine::Transform* spine = hips ? hips->Find("spine") : nullptr;
        engine::Ref<engine::Rigidbody> hipsBody = hips ? hips->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
        engine::Ref<engine::Rigidbody> spineBody = spine ? spine->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
        const Vector3 backward = -transform().Forward();
        for (int step = 0; step < PushSteps; ++step) {
            // Each of the 4 steps pushes the hips with 1400 backwards and 70 upwards (0.05 of
            // 1400), and the spine with 2000 straight back.
            if (hipsBody)
                hipsBody->AddForce((backward + Vector3::Up() * HipsPushLift) * HipsPushForce);
            if (spineBody)
                spineBody->AddForce(backward * SpinePushForce);
            co_await engine::WaitForFixedUpdate();
        }
    }

    // Tested again because the waits above may have outlived either the NPC or the disturber.
    if (npc && disturber) {
        if (status)
            status->OnStatusAlarm(disturber.Get());
        if (smart)
            smart->AddPersonalTarget(disturber.Get());
        // Only pulling the driver out by force counts as the player's crime; disturbing one who
        // climbs out alarms him and makes the disturber his target, no more.
        if (force && disturber->Faction == Faction::Player && FactionsManager::InstanceExists())
            FactionsManager::Instance().CommitedACrime();
    }
    // The corpse lies on as a ragdoll of its own; its NPC was only there to fall out of the seat.
    if (dead && npc && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(&npc->gameObject());
    // The handlers are copied and the event cleared before they run, so one that subscribes anew
    // is not wiped. They run before Release, while the dummy still holds its vehicle.
    const engine::Event<> exit = DummyExitEvent;
    DummyExitEvent.Clear();
    exit.Invoke();
    Release();
}

void DummyDriver::DropRagdoll(Character::HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight)
{
    // GetOut already has an NPC on its way and will call Release itself. Going on here would take
    // a second NPC for the same driver.
    if (gettingOut)
        return;
    // When no body can be made, the vehicle still stops and the dummy is still released.
    if (!initedDriverModel || !driverOnVehicle || !localDrivableVehicle || !CheckContent(*localDrivableVehicle)) {
        Release();
        return;
    }
    driverOnVehicle = false;
    BaseNPC* npc = TakeNpc(DriverDead);
    // Gives the NPC's model the seated pose, so the body starts out sitting as the dummy did.
    if (engine::GameObject* root = npc->RootModel.Get())
        CopyTransformRecurse(driverIdeal.Get(), &root->transform());
    const engine::Transform& seat = initedDriverModel->transform();
    npc->transform().SetPositionAndRotation(seat.Position(), seat.Rotation());
    if (engine::GameObject* root = npc->RootModel.Get())
        root->transform().SetLocalPosition(Vector3::Zero());
    npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    HumanoidStatusNPC* status = initedStatusNpc.Get();
    if (disturber) {
        SmartHumanoidController* smart = SmartBrain(*npc);
        if (status)
            status->OnStatusAlarm(disturber);
        if (smart) {
            smart->AddPersonalTarget(disturber);
            smart->InitBackToDummyLogic();
        }
        if (disturber->Faction == Faction::Player && FactionsManager::InstanceExists()) {
            // A victim who can wake up is reported as attacked, one who cannot as a crime.
            if (canWakeUp)
                FactionsManager::Instance().PlayerAttackHuman(DriverStatus.Get());
            else
                FactionsManager::Instance().CommitedACrime();
        }
    }
    if (status) {
        // Set before the swap, so the water state is in place when the ragdoll is made. A surface
        // at height 10 is stored as 8.4.
        status->LastWaterHeight = waterHight - DropWaterDepth;
        status->IsInWater = isOnWater;
        status->ReplaceOnRagdoll(canWakeUp);
        if (engine::Transform* hips = status->GetRagdollHips())
            if (auto* body = hips->gameObject().GetComponent<engine::Rigidbody>())
                body->AddForce(direction * DropForce);
    }
    Release();
}

// The order matters: stopping the vehicle and returning its traffic driver both need
// localDrivableVehicle, which DeInitDriver clears. The dummy itself goes last, after its model and
// hit box have left it, and is destroyed if there is no pool or the pool does not take it back.
void DummyDriver::Release()
{
    gettingOut = false;
    if (localDrivableVehicle)
        localDrivableVehicle->StopVehicle();
    DeInitTrafficDriver();
    DeInitDriver();
    if (!PoolManager::InstanceExists() || !PoolManager::Instance().ReturnToPool(this))
        engine::Object::Destroy(&gameObject());
}

void DummyDriver::Declare(engine::Declaration<DummyDriver>& d)
{
    // Just the prefabs, the two animation lengths and the hit box status are declared. The state
    // of the current seating, such as the model, the vehicle and the flags, is left out and is set
    // by InitDriver and the exits.
    d.Field("DriverModel", &DummyDriver::DriverModel)
        .Field("DriverNPC", &DummyDriver::DriverNPC)
        .Field("DriverVehStatusPrefab", &DummyDriver::DriverVehStatusPrefab)
        .Field("forceGetOutAnimationLength", &DummyDriver::forceGetOutAnimationLength)
        .Field("getOutAnimationLength", &DummyDriver::getOutAnimationLength)
        .Field("DriverStatus", &DummyDriver::DriverStatus);
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::DummyDriver);
