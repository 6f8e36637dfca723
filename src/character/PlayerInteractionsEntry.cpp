/*
 * Moves the hero into and out of vehicles, with one GetInOut method per kind that handles both
 * directions. GetIntoVehicle checks the hero's state and then either prepares a walk to a door
 * through StartWalkTo or, for a tank or mech, goes straight to InteractionWithVehicle, which does
 * the seating. GetOutFromVehicle runs the kind's exit, then LeaveVehicle for camera, controls and
 * map, then MarkOut for the state flags and triggers. The instant versions skip the walk, and
 * DieInCar adds a death on top of an exit. The methods share LastDrivableVehicle and player, which
 * the GetInOut helpers dereference without a test.
 */
#include "src/character/PlayerInteractionsManager.h"

#include "src/audio/RadioManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/IPlayerDeath.h"
#include "src/character/WaterSensor.h"
#include "src/character/abilities/SuperKick.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/character/internal/HeroSkeleton.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/map/MiniMap.h"
#include "src/npc/DummyDriver.h"
#include "src/quests/GameEventManager.h"
#include "src/ui/InGameLogManager.h"
#include "src/vehicles/DrivableHelicopter.h"
#include "src/vehicles/DrivableMotorcycle.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"

namespace Game::Character {

using CharacterController::AnimationController;
using engine::Quaternion;
using engine::Vector3;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

namespace {

// A motorbike lying with its up this far from the world's is stood up before the walk.
constexpr float LyingBikeUp = 0.2f;
// Distance a lying bike is raised along the world's up, to give it room to be turned upright.
constexpr float LyingBikeLift = 1.0f;
// Only the direction to the point ahead matters to the turn, so any positive length gives the same
// heading.
constexpr float BikeLookAhead = 2.0f;

// Bit 6, value 64; it is OR-ed into the body's constraints so that those already set stay.
constexpr int FreezeRotationZ = 1 << 6;

// s the hero's driver status stays off on a motorbike taken from its rider.
constexpr float TakenMotorbikeDriverStatusDelay = 2.0f;

// Pitch and heading are kept and only the roll goes: angles of (10, 90, 35) become (10, 90, 0).
void ClearRoll(engine::Transform& t)
{
    const Vector3 e = t.EulerAngles();
    t.SetRotation(Quaternion::Euler(e.x, e.y, 0.0f));
}

} // namespace

void PlayerInteractionsManager::GetIntoVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    const AnimationController* motor = animationController();
    // The helpers below rely on this test for a valid vehicle and player. MovePlayerToVehicle is
    // set once seating has begun, so a second press cannot start another entry on top of it.
    if (!vehicle || !player || !motor || motor->TweakStarted() || inVehicle || MovePlayerToVehicle ||
        !vehicle->IsAbleToEnter() || SuperKick::IsInKickState() || !motor->AnimOnGround() ||
        !player->gameObject().ActiveInHierarchy() || !player->Enabled())
        return;
    // The kinds reached on foot also get an obstacle, which InteractionWithVehicle takes away
    // again through RemoveObstacles. Tank and mech are entered within this same call and have no
    // walk to need one.
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
        GetInOutCar(true);
        AddObstacle(vehicle);
        break;
    case VehicleType::Motorbike:
        GetInOutMoto(true, false);
        AddObstacle(vehicle);
        break;
    case VehicleType::Bicycle:
        GetInOutBike(true);
        AddObstacle(vehicle);
        break;
    case VehicleType::Tank:
        GetInOutTank(true);
        break;
    case VehicleType::Copter:
        // A helicopter standing in water cannot be entered; one without a sensor counts as dry.
        if (!vehicle->WaterSensor || !vehicle->WaterSensor->InWater()) {
            GetInOutHelicopter(true);
            AddObstacle(vehicle);
        }
        break;
    case VehicleType::Mech:
        GetInOutMech(true);
        break;
    default:
        break;
    }
}

void PlayerInteractionsManager::StartWalkTo(int doorIndex)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    const auto& doors = vehicle.VehiclePoints.EnterFromPositions;
    player->MoveToCar = true;
    // Each walk has its own time-out.
    player->MoveToCarTimer = 0.0f;
    skeletonOfCharacter = HeroBone(*player, false);
    // An index past the last door gives an empty reference instead of reading beyond the list:
    // with one door, index 0 is that door and index 1 is empty. Negative indexes are not tested,
    // so callers must pass 0 or more.
    player->CarToMove = doorIndex < static_cast<int>(doors.size()) ? doors[doorIndex] : engine::Ref<engine::Transform>();
    tweakTimeOut = SkeletonBlendTime;
}

void PlayerInteractionsManager::GetInOutCar(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
        StartWalkTo(0);
        return;
    }
    Vehicle::VehicleController* controller = vehicle.Controller();
    // A car with no controller counts as crashed, the same as one whose controller does not allow
    // the exit.
    const bool crash = !controller || !controller->EnabledToExit();
    const engine::Rigidbody* body = vehicle.MainRigidbody();
    // The limit itself already counts as fast: were it 10, a speed of 10 would jump and 9.9 would
    // get out normally. A car with no body or no exit animation takes the normal way whatever its
    // speed. The jump returns before StopVehicle, so the car is not stopped here.
    if (body && body->Velocity().Magnitude() >= DropFromSpeedCar && vehicle.HasExitAnimation()) {
        ResetCharacterHipsPlace();
        player->JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, &vehicle);
        return;
    }
    if (controller)
        controller->StopVehicle(true);
    ResetCharacterHipsPlace();
    player->GetInOutVehicle(false, false, vehicle, crash);
    ClearPitchAndRoll();
}

void PlayerInteractionsManager::GetInOutMoto(bool isIn, bool isRagdoll)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    engine::Rigidbody* body = vehicle.MainRigidbody();
    engine::Transform& bike = vehicle.transform();
    if (isIn) {
        // The dot product is 1 for an upright bike, 0 for one on its side and -1 upside down, so
        // 0.2 or less means a tilt of roughly 78 degrees or more.
        if (Vector3::Dot(bike.Up(), Vector3::Up()) <= LyingBikeUp)
            bike.SetPosition(bike.Position() + Vector3::Up() * LyingBikeLift);
        // Looking along its own forward direction stands the bike up without changing its heading.
        bike.LookAt(bike.Position() + bike.Forward() * BikeLookAhead);
        ClearRoll(bike);
        if (body) {
            // With its roll frozen and its speed gone, the bike neither tips over nor slides off
            // while the hero walks to it.
            body->SetConstraints(body->Constraints() | FreezeRotationZ);
            body->SetVelocity(Vector3::Zero());
        }
        // Door 0 serves a hero on the bike's left, door 1 one on its right.
        StartWalkTo(vehicle.PointOnTheLeft(player->transform().Position()) ? 0 : 1);
        return;
    }
    const float speed = body ? body->Velocity().Magnitude() : 0.0f;
    // A ragdoll exit takes this branch at any speed, and its flag goes where GetInOutCar passes
    // crash. A bike without a body has speed 0 and so ends up here too.
    if (speed < DropFromSpeedMoto || isRagdoll) {
        ResetCharacterHipsPlace();
        player->ResetRotation();
        vehicle.StopVehicle();
        player->GetInOutVehicle(false, false, vehicle, isRagdoll);
        return;
    }
    player->transform().SetParent(nullptr, true);
    ResetCharacterHipsPlace();
    player->ResetRotation();
    player->JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true, false, false,
                               &vehicle);
    // Drops every constraint, including the roll freeze set on entry, so the abandoned bike can
    // tumble.
    if (body)
        body->SetConstraints(0);
}

void PlayerInteractionsManager::GetInOutBike(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
        // Stood up and frozen before the walk, for the same reason as the motorbike.
        ClearRoll(vehicle.transform());
        if (engine::Rigidbody* body = vehicle.MainRigidbody())
            body->SetConstraints(body->Constraints() | FreezeRotationZ);
        StartWalkTo(0);
        return;
    }
    // Speed plays no part here, so a bicycle is left the same way whether it stands or rolls.
    ResetCharacterHipsPlace();
    SwitchSkeletons(false, true);
    player->GetInOutVehicle(false, false, vehicle, false);
}

void PlayerInteractionsManager::GetInOutHelicopter(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
        ClearRoll(vehicle.transform());
        // Sets the blend's time-out like every other walk, rather than keeping whatever an earlier entry left.
        StartWalkTo(0);
        return;
    }
    ResetCharacterHipsPlace();
    const auto* helicopter = dynamic_cast<const Vehicle::DrivableHelicopter*>(&vehicle);
    // Only a helicopter known to be in the air is jumped from; a vehicle of another class counts
    // as grounded.
    if (!helicopter || helicopter->IsGrounded())
        player->GetInOutVehicle(false, false, vehicle, false);
    else
        player->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, &vehicle);
}

void PlayerInteractionsManager::GetInOutTank(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
        // The hero is hidden while inside, and the exit below must show the model again.
        if (player->rootModel)
            player->rootModel->SetActive(false);
        InteractionWithVehicle();
        return;
    }
    ResetCharacterHipsPlace();
    if (player->rootModel)
        player->rootModel->SetActive(true);
    player->GetInOutVehicle(false, false, vehicle, false);
}

void PlayerInteractionsManager::GetInOutMech(bool isIn)
{
    // Shares the tank's handling both ways. On the way out the mode still in use is put back to
    // its default configuration; LeaveVehicle later does the same for the mode that follows its
    // camera reset.
    GetInOutTank(isIn);
    if (isIn)
        return;
    if (CameraManager* camera = CameraManager::Instance())
        if (Modes::CameraMode* mode = camera->GetCurrentCameraMode())
            mode->SetCameraConfigMode("Default");
}

void PlayerInteractionsManager::InteractionWithVehicle()
{
    // Tested again here because time may have passed since GetIntoVehicle, and the vehicle or the
    // permission may be gone.
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!InteractionsAllowed() || !vehicle || !player)
        return;
    RemoveObstacles();
    // A living driver in the seat is pulled out; a dead one is only taken out of the way.
    const engine::Ref<NPC::DummyDriver> seated = vehicle->DummyDriver;
    // False for an empty seat and for a dead driver. The value is a member because the hero's
    // entry and the driver's removal below must both be given the same answer.
    forceEnter = seated && !seated->DriverDead && seated->HaveDriver();
    // Stays set after the seating; InstantExitVehicle and DieInCar clear it.
    MovePlayerToVehicle = true;
    vehicle->Drive(player.Get());
    SetDriverSkeleton(*vehicle);
    player->transform().SetParent(&vehicle->transform(), true);
    player->GetInOutVehicle(true, forceEnter, *vehicle, false);
    if (Vehicle::VehicleController* controller = vehicle->Controller())
        controller->Animate(*vehicle);
    // On a motorbike taken from its rider the hero can be hit only once the rider is off it.
    const bool fromARider = seated && dynamic_cast<Vehicle::DrivableMotorcycle*>(vehicle);
    player->ProceedDriverStatus(*vehicle, true, fromARider ? TakenMotorbikeDriverStatusDelay : 0.0f);
    ClearNearestVehicle();
    // Asks for the delayed change, so the get-out button, and with it the action key, only comes
    // after waitingTimeForVehicleButtons.
    SwitchInOutVehicleButtons(false, true, true);
    // Any dummy, living or dead, is sent out once the hero has been put in; forceEnter tells it
    // which case applies.
    if (NPC::DummyDriver* dummy = seated.Get())
        dummy->InitOutOfVehicle(forceEnter, player.Get(), IsReplaceOnRagdollAfterAnimation());
    AnnounceEntry(*vehicle);
    // Set before the trigger runs, so whatever it starts already finds the hero in a vehicle.
    inVehicle = true;
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleEnterStart), vehicle);
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
}

void PlayerInteractionsManager::AnnounceEntry(DrivableVehicle& vehicle) const
{
    if (UI::InGameLogManager::InstanceExists()) {
        const Vehicle::VehicleSpecific* kind = vehicle.VehicleSpecificPrefab.Get();
        // A vehicle without a specific prefab is still announced, with an empty name, but it gets
        // no radio below.
        UI::InGameLogManager::Instance().RegisterNewMessage(
            UI::MessageType::SitInCar, kind ? std::string(engine::EnumName(kind->Name)) : std::string());
    }
    if (MapStuff::MiniMap* map = MapStuff::MiniMap::Instance())
        map->SetTarget(&vehicle.gameObject());
    const Vehicle::VehicleSpecific* kind = vehicle.VehicleSpecificPrefab.Get();
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance(); radio && kind && kind->HasRadio)
        radio->EnableRadio();
}

void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol)
{
    // Past this point LastDrivableVehicle is dereferenced, so IsPossibleGetOut must not let an
    // empty one through.
    if (!IsPossibleGetOut() || !player)
        return;
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (!vehicle.DeepInWater) {
        switch (vehicle.GetVehicleType()) {
        case VehicleType::Car:
            GetInOutCar(false);
            break;
        case VehicleType::Motorbike:
            GetInOutMoto(false, isRaggdol);
            break;
        case VehicleType::Bicycle:
            GetInOutBike(false);
            break;
        case VehicleType::Tank:
            GetInOutTank(false);
            break;
        case VehicleType::Copter:
            GetInOutHelicopter(false);
            break;
        case VehicleType::Mech:
            GetInOutMech(false);
            break;
        default:
            // An unknown kind stops here, before LeaveVehicle and MarkOut, so the hero still
            // counts as being inside.
            return;
        }
    } else {
        // Deep water replaces the kind's own exit. As the tank and mech exits are skipped, the
        // model they hid has to be shown here.
        player->transform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        if (player->rootModel)
            player->rootModel->SetActive(true);
        // A dead hero is not sent through the ordinary exit.
        if (!player->IsDead())
            player->GetInOutVehicle(false, false, vehicle, true);
        ClearPitchAndRoll();
    }
    // A ragdoll exit leaves the camera's target alone instead of pointing it at the hero.
    LeaveVehicle(vehicle, !isRaggdol);
    // The get-in button is offered again only if the vehicle just left can still be entered.
    if (vehicle.IsAbleToEnter())
        SwitchInOutVehicleButtons(true, false, true);
    MarkOut(vehicle);
}

void PlayerInteractionsManager::MarkOut(DrivableVehicle& vehicle)
{
    // Makes SwitchInOutVehicleButtons delay its changes even when not asked to wait, until
    // SwitchButtonsLater clears the flag.
    outFromCar = true;
    inVehicle = false;
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance())
        radio->DisableRadio();
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitStart), &vehicle);
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
    // Cleared between the two triggers: the end of the exit is reported in the same call as its
    // start, without waiting for an animation.
    sitInVehicle = false;
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitEnd), &vehicle);
}

void PlayerInteractionsManager::LeaveVehicle(DrivableVehicle& vehicle, bool aimAtHero)
{
    if (CameraManager* camera = CameraManager::Instance()) {
        // The reset comes first, so the default configuration goes to the mode in force after it
        // and not to the vehicle's.
        camera->ResetCameraMode();
        if (Modes::CameraMode* mode = camera->GetCurrentCameraMode())
            mode->SetCameraConfigMode("Default");
        if (aimAtHero)
            camera->SetCameraTarget(&player->transform());
    }
    if (GlobalComponent::ControlsPanelManager::Find())
        GlobalComponent::Controls::SetControlsSubPanel(GlobalComponent::ControlsType::Character, 0);
    if (MapStuff::MiniMap* map = MapStuff::MiniMap::Instance())
        map->ResetTarget();
    vehicle.GetOut();
    player->ProceedDriverStatus(vehicle, false, 0.0f);
}

void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle& vehicle, bool isTransformer)
{
    if (!player)
        return;
    // The exit methods find the vehicle through this reference, so it must be set even though no
    // walk chose it.
    LastDrivableVehicle = &vehicle;
    skeletonOfCharacter = HeroBone(*player, false);
    characterHips = HeroBone(*player, true);
    vehicle.Drive(player.Get());
    // A transformer is not attached to the vehicle here and keeps its own skeleton, so
    // InstantExitVehicle may have to fall back on LastDrivableVehicle.
    if (!isTransformer) {
        SetDriverSkeleton(vehicle);
        player->transform().SetParent(&vehicle.transform(), true);
        if (characterHips && skeletonInVehicle)
            characterHips->SetParent(skeletonInVehicle.Get(), true);
    }
    player->GetInOutVehicle(true, forceEnter, vehicle, false);
    player->ProceedDriverStatus(vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    AnnounceEntry(vehicle);
    inVehicle = true;
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleEnterStart), &vehicle);
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
}

DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle(bool)
{
    if (!player)
        return nullptr;
    // The vehicle the hero is attached to wins over the remembered one. The choice is then stored,
    // so the steps that follow work on the same vehicle.
    engine::Transform* parent = player->transform().Parent();
    DrivableVehicle* vehicle = parent ? parent->gameObject().GetComponent<DrivableVehicle>() : nullptr;
    if (!vehicle)
        vehicle = LastDrivableVehicle.Get();
    if (!vehicle)
        return nullptr;
    LastDrivableVehicle = vehicle;
    // Ends an entry or a skeleton blend still under way, which could otherwise go on after the
    // hero is out.
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    if (Vehicle::VehicleController* controller = vehicle->Controller())
        controller->StopVehicle(true);
    ResetCharacterHipsPlace();
    player->transform().SetParent(nullptr, true);
    SwitchSkeletons(false, true);
    // Neither speed nor water is looked at, so the hero gets out the ordinary way even from a fast
    // vehicle. The vehicle left is returned, or null if none was found.
    player->GetInOutVehicle(false, false, *vehicle, false);
    player->ResetRotation();
    LeaveVehicle(*vehicle, true);
    MarkOut(*vehicle);
    return vehicle;
}

void PlayerInteractionsManager::DieInCar()
{
    if (!inVehicle || !player)
        return;
    if (IPlayerDeath* deaths = IPlayerDeath::Find())
        deaths->ReportPlayerDeath(true);
    // Held in a local because the switch below still needs the vehicle after the hero has got out
    // of it.
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (CameraManager* camera = CameraManager::Instance(); camera && camera->HasMode(Modes::Type::Dead))
        camera->SetMode(Modes::Type::Dead);
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    if (player->IsTransformer || !vehicle) {
        // With no remembered vehicle, this can still find one through the hero's parent.
        InstantExitVehicle(true);
        return;
    }
    const bool exitAnimated = vehicle->HasExitAnimation();
    // The ragdoll flag keeps a motorbike on its slow branch at any speed; the switch below then
    // adds what the death itself needs for each kind.
    GetOutFromVehicle(true);
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
    case VehicleType::Tank:
        ResetCharacterHipsPlace();
        // Without an exit animation the length is 0, so there is no animation time to wait out.
        player->JumpOutFromVehicle(false, exitAnimated ? JumpOutFromCarAnimationLenght : 0.0f, true, false, false,
                                   false, vehicle);
        break;
    case VehicleType::Motorbike:
        player->transform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        player->ReplaceOnRagdoll(false, false);
        break;
    case VehicleType::Bicycle:
        SwitchSkeletons(false, true);
        player->ReplaceOnRagdoll(false, false);
        break;
    case VehicleType::Copter:
        player->transform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        // In deep water the hero is detached but not turned into a ragdoll.
        if (!vehicle->DeepInWater)
            player->ReplaceOnRagdoll(false, false);
        break;
    // A mech needs nothing beyond the exit already made.
    default:
        break;
    }
}

} // namespace Game::Character
