#include "src/character/PlayerInteractionsManager.h"

#include "src/audio/RadioManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/character/WaterSensor.h"
#include "src/character/abilities/SuperKick.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/combat/PlayerDieManager.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/map/MetroManager.h"
#include "src/map/MiniMap.h"
#include "src/quests/GameEventManager.h"
#include "src/ui/InGameLogManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Game::Character {

using CharacterController::AnimationController;
using engine::Quaternion;
using engine::Vector3;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

namespace {

// The seat slide ends this close (squared) to the seat.
constexpr float SeatReachedSqr = 0.1f;
// A motorbike lying with its up this far from the world's is stood up before the walk.
constexpr float LyingBikeUp = 0.2f;
constexpr float LyingBikeLift = 1.0f;
constexpr float BikeLookAhead = 2.0f;
constexpr int ForcedEntrySeat = 3;
constexpr int FreezeRotationZ = 1 << 6;

const std::string& ActionButtonName()
{
    static const std::string name = "Action";
    return name;
}

bool Shown(const engine::Ref<engine::GameObject>& button) { return button && button->ActiveInHierarchy(); }

engine::Transform* Child(engine::Transform* parent, const char* name)
{
    return parent ? parent->Find(name) : nullptr;
}

// The hero's skeleton: under his model, or on his own object when the animator is there.
engine::Transform* HeroBone(CharacterController::Player& hero, bool hips)
{
    if (engine::Transform* bone = hips ? hero.GetHips() : hero.GetMetarig())
        return bone;
    return hero.transform().Find(hips ? "metarig/hips" : "metarig");
}

// The hero's yaw kept, pitch and roll cleared.
void Upright(engine::Transform& t)
{
    t.SetRotation(Quaternion::Euler(0.0f, t.EulerAngles().y, 0.0f));
}

void ClearRoll(engine::Transform& t)
{
    const Vector3 e = t.EulerAngles();
    t.SetRotation(Quaternion::Euler(e.x, e.y, 0.0f));
}

} // namespace

const std::string* SpritesForGetInButton::For(VehicleType type) const
{
    switch (type) {
    case VehicleType::Car: return &Car;
    case VehicleType::Motorbike: return &Motorbike;
    case VehicleType::Bicycle: return &Bicycle;
    case VehicleType::Tank: return &Tank;
    case VehicleType::Copter: return &Copter;
    case VehicleType::Boat: return &Boat;
    case VehicleType::Mech: return &Mech;
    default: return nullptr;
    }
}

void SpritesForGetInButton::DeclareFields(engine::RecordFields<SpritesForGetInButton>& f)
{
    f.Field("Car", &SpritesForGetInButton::Car)
        .Field("Motorbike", &SpritesForGetInButton::Motorbike)
        .Field("Bicycle", &SpritesForGetInButton::Bicycle)
        .Field("Tank", &SpritesForGetInButton::Tank)
        .Field("Copter", &SpritesForGetInButton::Copter)
        .Field("Mech", &SpritesForGetInButton::Mech)
        .Field("Boat", &SpritesForGetInButton::Boat);
}

CharacterController::Player* PlayerInteractionsManager::Player()
{
    PlayerInteractionsManager* manager = instance.Get();
    return manager ? manager->player.Get() : nullptr;
}

AnimationController* PlayerInteractionsManager::animationController() const
{
    return player ? player->GetComponent<AnimationController>() : nullptr;
}

bool PlayerInteractionsManager::IsPlayerInMetro()
{
    return MapStuff::MetroManager::InstanceExists() && MapStuff::MetroManager::Instance().InMetro;
}

bool PlayerInteractionsManager::InteractionsAllowed() const
{
    using GlobalComponent::Qwest::GameEventManager;
    if (GameEventManager::InstanceExists() && GameEventManager::Instance().MassacreTaskActive)
        return false;
    return !(CharacterController::PlayerManager::InstanceExists() &&
             CharacterController::PlayerManager::Instance().WeaponIsRecharging());
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const
{
    return LastDrivableVehicle && LastDrivableVehicle->IsAbleToEnter();
}

bool PlayerInteractionsManager::IsPossibleGetOut() const
{
    const AnimationController* motor = animationController();
    return LastDrivableVehicle && !(motor && motor->TweakStarted()) && inVehicle && !MovePlayerToVehicle;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const
{
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

bool PlayerInteractionsManager::IsDrivingAVehicle() const
{
    return LastDrivableVehicle && LastDrivableVehicle->Controller();
}

bool PlayerInteractionsManager::SeatedWithRadio() const
{
    const DrivableVehicle* vehicle = inVehicle ? LastDrivableVehicle.Get() : nullptr;
    const Vehicle::VehicleSpecific* kind = vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr;
    return kind && kind->HasRadio;
}

Vector3 PlayerInteractionsManager::GetPlayerPosition() const
{
    if (IsDrivingAVehicle())
        return LastDrivableVehicle->transform().Position();
    if (!player)
        return Vector3::Zero();
    if (const engine::Transform* hips = player->CurrentRagdoll() ? player->GetRagdollHips() : nullptr)
        return hips->Position();
    return player->transform().Position();
}

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle)
{
    if (vehicle && std::find(nearestVehicles.begin(), nearestVehicles.end(), vehicle) == nearestVehicles.end())
        nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle)
{
    if (!vehicle)
        return;
    vehicle->AddObstacle();
    if (std::find(vehiclesWithObstacles.begin(), vehiclesWithObstacles.end(), vehicle) == vehiclesWithObstacles.end())
        vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles()
{
    for (const auto& vehicle : vehiclesWithObstacles)
        if (vehicle)
            vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::ChooseNearestVehicle()
{
    if (nearestVehicles.empty() || !InteractionsAllowed() || !player) {
        // Ten times a second: only an offer on show is taken back.
        if (currentStateForGetInButton)
            SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Vector3 hero = player->transform().Position();
    auto distance = [&](const DrivableVehicle& v) { return Vector3::Distance(hero, v.transform().Position()); };
    if (nearestVehicles.size() == 1 && nearestVehicles[0] && nearestVehicles[0]->IsAbleToEnter()) {
        if (distance(*nearestVehicles[0]) < distanceForDisableGetIn) {
            LastDrivableVehicle = nearestVehicles[0];
            SwitchInOutVehicleButtons(true, false, false);
        } else {
            nearestVehicles.clear();
            SwitchInOutVehicleButtons(false, false, false);
        }
        return;
    }
    if (player->MoveToCar)
        return;
    // The nearest that can be entered: a running minimum over the candidates in reach.
    DrivableVehicle* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    std::erase_if(nearestVehicles, [&](const engine::Ref<DrivableVehicle>& v) {
        if (!v)
            return true;
        const float d = distance(*v);
        if (d >= distanceForDisableGetIn)
            return true;
        if (d < best && v->IsAbleToEnter()) {
            best = d;
            nearest = v.Get();
        }
        return false;
    });
    if (nearest) {
        LastDrivableVehicle = nearest;
        SwitchInOutVehicleButtons(true, false, false);
    }
}

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait)
{
    if (player && player->IsTransformer)
        return;
    if (!GetInVehicleButton || !GetOutVehicleButton) {
        // Once: the choice of the nearest vehicle asks ten times a second.
        if (!missingButtonsTold)
            engine::Log::Warning("GetOutButton or GetInButton is not set");
        missingButtonsTold = true;
        return;
    }
    currentStateForGetInButton = vehicleIn;
    if (LastDrivableVehicle)
        SwitchSpriteOnGetInButton(LastDrivableVehicle->GetVehicleType());
    if (wait || outFromCar) {
        // The choice of the nearest vehicle asks again ten times a second: restarting the wait each time would
        // keep the buttons from ever changing, so a pending change to the same get-out state is kept.
        if (buttonsLater && pendingGetOut == vehicleOut)
            return;
        StopRoutine(buttonsLater);
        pendingGetOut = vehicleOut;
        buttonsLater = StartRoutine(SwitchButtonsLater(vehicleOut));
        return;
    }
    StopRoutine(buttonsLater);
    GetInVehicleButton->SetActive(vehicleIn);
    GetOutVehicleButton->SetActive(vehicleOut);
}

engine::Routine PlayerInteractionsManager::SwitchButtonsLater(bool vehicleOut)
{
    co_await engine::WaitForSeconds(waitingTimeForVehicleButtons);
    buttonsLater = {};
    if (GetInVehicleButton)
        GetInVehicleButton->SetActive(currentStateForGetInButton);
    if (GetOutVehicleButton)
        GetOutVehicleButton->SetActive(vehicleOut);
    outFromCar = false;
}

void PlayerInteractionsManager::ResetGetInOutButtons()
{
    SwitchInOutVehicleButtons(true, false, false);
    outFromCar = true;
    inVehicle = false;
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance())
        radio->DisableRadio();
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitStart),
                      LastDrivableVehicle.Get());
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType vehicleType)
{
    const std::string* sprite = GetInSprites.For(vehicleType);
    if (sprite && !sprite->empty() && m_EnterButtonIcon && m_EnterButtonIcon->Sprite() != *sprite)
        m_EnterButtonIcon->SetSprite(*sprite);
}

void PlayerInteractionsManager::GetIntoVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    const AnimationController* motor = animationController();
    if (!vehicle || !player || !motor || motor->TweakStarted() || inVehicle || MovePlayerToVehicle ||
        !vehicle->IsAbleToEnter() || SuperKick::IsInKickState() || !motor->AnimOnGround() ||
        !player->gameObject().ActiveInHierarchy() || !player->Enabled())
        return;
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
    const bool crash = !controller || !controller->EnabledToExit();
    const engine::Rigidbody* body = vehicle.MainRigidbody();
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
        if (Vector3::Dot(bike.Up(), Vector3::Up()) <= LyingBikeUp)
            bike.SetPosition(bike.Position() + Vector3::Up() * LyingBikeLift);
        bike.LookAt(bike.Position() + bike.Forward() * BikeLookAhead);
        ClearRoll(bike);
        if (body) {
            body->SetConstraints(body->Constraints() | FreezeRotationZ);
            body->SetVelocity(Vector3::Zero());
        }
        StartWalkTo(vehicle.PointOnTheLeft(player->transform().Position()) ? 0 : 1);
        return;
    }
    const float speed = body ? body->Velocity().Magnitude() : 0.0f;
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
    if (body)
        body->SetConstraints(0);
}

void PlayerInteractionsManager::GetInOutBike(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
        ClearRoll(vehicle.transform());
        if (engine::Rigidbody* body = vehicle.MainRigidbody())
            body->SetConstraints(body->Constraints() | FreezeRotationZ);
        StartWalkTo(0);
        return;
    }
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
    if (vehicle.OnGround)
        player->GetInOutVehicle(false, false, vehicle, false);
    else
        player->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, &vehicle);
}

void PlayerInteractionsManager::GetInOutTank(bool isIn)
{
    DrivableVehicle& vehicle = *LastDrivableVehicle;
    if (isIn) {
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
    GetInOutTank(isIn);
    if (isIn)
        return;
    if (CameraManager* camera = CameraManager::Instance())
        if (Modes::CameraMode* mode = camera->GetCurrentCameraMode())
            mode->SetCameraConfigMode("Default");
}

void PlayerInteractionsManager::SetDriverSkeleton(DrivableVehicle& vehicle)
{
    skeletonOfCharacter = HeroBone(*player, false);
    characterHips = HeroBone(*player, true);
    const Vehicle::VehicleController* controller = vehicle.Controller();
    skeletonInVehicle = controller ? Child(controller->PlayerSkeleton(), "metarig") : nullptr;
    driverHips = Child(skeletonInVehicle.Get(), "hips");
}

void PlayerInteractionsManager::InteractionWithVehicle()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!InteractionsAllowed() || !vehicle || !player)
        return;
    RemoveObstacles();
    // Vehicles have no NPC drivers yet, so nobody is thrown out.
    forceEnter = false;
    MovePlayerToVehicle = true;
    vehicle->Drive(player.Get());
    SetDriverSkeleton(*vehicle);
    player->transform().SetParent(&vehicle->transform(), true);
    player->GetInOutVehicle(true, forceEnter, *vehicle, false);
    if (Vehicle::VehicleController* controller = vehicle->Controller())
        controller->Animate(*vehicle);
    player->ProceedDriverStatus(*vehicle, true, 0.0f);
    ClearNearestVehicle();
    SwitchInOutVehicleButtons(false, true, true);
    AnnounceEntry(*vehicle);
    inVehicle = true;
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleEnterStart), vehicle);
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
}

void PlayerInteractionsManager::AnnounceEntry(DrivableVehicle& vehicle) const
{
    if (UI::InGameLogManager::InstanceExists()) {
        const Vehicle::VehicleSpecific* kind = vehicle.VehicleSpecificPrefab.Get();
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
            return;
        }
    } else {
        player->transform().SetParent(nullptr, true);
        ResetCharacterHipsPlace();
        if (player->rootModel)
            player->rootModel->SetActive(true);
        if (!player->IsDead())
            player->GetInOutVehicle(false, false, vehicle, true);
        ClearPitchAndRoll();
    }
    LeaveVehicle(vehicle, !isRaggdol);
    if (vehicle.IsAbleToEnter())
        SwitchInOutVehicleButtons(true, false, true);
    MarkOut(vehicle);
}

void PlayerInteractionsManager::MarkOut(DrivableVehicle& vehicle)
{
    outFromCar = true;
    inVehicle = false;
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance())
        radio->DisableRadio();
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitStart), &vehicle);
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
    sitInVehicle = false;
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitEnd), &vehicle);
}

void PlayerInteractionsManager::LeaveVehicle(DrivableVehicle& vehicle, bool aimAtHero)
{
    if (CameraManager* camera = CameraManager::Instance()) {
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
    LastDrivableVehicle = &vehicle;
    skeletonOfCharacter = HeroBone(*player, false);
    characterHips = HeroBone(*player, true);
    vehicle.Drive(player.Get());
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
    engine::Transform* parent = player->transform().Parent();
    DrivableVehicle* vehicle = parent ? parent->gameObject().GetComponent<DrivableVehicle>() : nullptr;
    if (!vehicle)
        vehicle = LastDrivableVehicle.Get();
    if (!vehicle)
        return nullptr;
    LastDrivableVehicle = vehicle;
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    if (Vehicle::VehicleController* controller = vehicle->Controller())
        controller->StopVehicle(true);
    ResetCharacterHipsPlace();
    player->transform().SetParent(nullptr, true);
    SwitchSkeletons(false, true);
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
    if (Combat::PlayerDieManager* deaths = Combat::PlayerDieManager::Instance()) {
        deaths->dieInCar = true;
        deaths->OnPlayerDie();
    }
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (CameraManager* camera = CameraManager::Instance(); camera && camera->HasMode(Modes::Type::Dead))
        camera->SetMode(Modes::Type::Dead);
    MovePlayerToVehicle = false;
    StopTweakingSkeleton();
    if (player->IsTransformer || !vehicle) {
        InstantExitVehicle(true);
        return;
    }
    const bool exitAnimated = vehicle->HasExitAnimation();
    GetOutFromVehicle(true);
    switch (vehicle->GetVehicleType()) {
    case VehicleType::Car:
    case VehicleType::Tank:
        ResetCharacterHipsPlace();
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
        if (!vehicle->DeepInWater)
            player->ReplaceOnRagdoll(false, false);
        break;
    default:
        break;
    }
}

void PlayerInteractionsManager::ResetCharacterHipsPlace()
{
    if (characterHips && skeletonOfCharacter)
        characterHips->SetParent(skeletonOfCharacter.Get(), true);
}

void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind)
{
    if (!skeletonOfCharacter || !player)
        return;
    if (on) {
        if (skeletonInVehicle)
            skeletonOfCharacter->SetParent(skeletonInVehicle->Parent(), true);
        return;
    }
    engine::Transform* model = player->rootModel ? &player->rootModel->transform() : &player->transform();
    skeletonOfCharacter->SetParent(model, true);
    if (isAnimatorRebind) {
        if (AnimationController* motor = animationController(); motor && motor->MainAnimatorOf())
            motor->MainAnimatorOf()->Rebind();
        skeletonOfCharacter->SetLocalPosition(Vector3::Zero());
        skeletonOfCharacter->SetLocalRotation(Quaternion::Identity());
    }
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(engine::Transform& character, const engine::Transform& sample,
                                                           float tic)
{
    character.SetParent(sample.Parent(), true);
    if (tic < 1.0f) {
        character.SetPosition(Vector3::Lerp(character.Position(), sample.Position(), tic));
        character.SetRotation(Quaternion::Slerp(character.Rotation(), sample.Rotation(), tic));
    } else {
        character.SetPosition(sample.Position());
        character.SetRotation(sample.Rotation());
    }
}

void PlayerInteractionsManager::TweakingSkeleton(engine::Transform& character, const engine::Transform& sample, float tic)
{
    character.SetRotation(tic < 1.0f ? Quaternion::Slerp(character.Rotation(), sample.Rotation(), tic)
                                     : sample.Rotation());
    for (engine::Transform* child : character.Children())
        if (const engine::Transform* match = sample.Find(child->gameObject().Name()))
            TweakingSkeleton(*child, *match, tic);
}

void PlayerInteractionsManager::StopTweakingSkeleton()
{
    if (AnimationController* motor = animationController())
        motor->StopTweak();
    tweakTimer = 0.0f;
}

void PlayerInteractionsManager::ClearPitchAndRoll() const
{
    if (player)
        Upright(player->transform());
}

void PlayerInteractionsManager::RunActionTriggers(int triggerType, DrivableVehicle* vehicle) const
{
    if (!player)
        return;
    auto* actions = player->GetComponent<PlayerActions::PlayerActionController>();
    if (!actions)
        return;
    const std::array<engine::Object*, 1> objects{vehicle};
    actions->PullActionTrigger(static_cast<PlayerActions::PlayerActionTriggerTypes>(triggerType), objects);
}

void PlayerInteractionsManager::SlideToSeat()
{
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!vehicle || !player) {
        MovePlayerToVehicle = false;
        return;
    }
    const auto& points = vehicle->VehiclePoints.EnterFromPositions;
    const bool bike = vehicle->GetVehicleType() == VehicleType::Motorbike;
    std::size_t i = bike && !vehicle->PointOnTheLeft(player->transform().Position()) ? 1 : 0;
    if (forceEnter && !bike)
        i = ForcedEntrySeat;
    if (i >= points.size() || !points[i]) {
        MovePlayerToVehicle = false;
        return;
    }
    engine::Transform& hero = player->transform();
    const engine::Transform& seat = *points[i];
    hero.SetPosition(Vector3::Lerp(hero.Position(), seat.Position(), engine::Time::DeltaTime() * MovePlayerToVehicleSpeed));
    hero.SetRotation(Quaternion::Slerp(hero.Rotation(), seat.Rotation(), RotatePlayerToVehicleSpeed));
    if ((hero.Position() - seat.Position()).SqrMagnitude() >= SeatReachedSqr)
        return;
    hero.SetPosition(seat.Position());
    hero.SetRotation(seat.Rotation());
    MovePlayerToVehicle = false;
    // At the seat the body settles onto the vehicle's driver skeleton.
    if (AnimationController* motor = animationController(); motor && driverHips && characterHips) {
        if (motor->MainAnimatorOf())
            motor->MainAnimatorOf()->SetEnabled(false);
        motor->StartTweak();
    }
}

void PlayerInteractionsManager::BlendSkeleton()
{
    AnimationController* motor = animationController();
    DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    if (!motor || !motor->TweakStarted() || !vehicle || !characterHips || !driverHips)
        return;
    if (tweakTimer > tweakTimeOut) {
        motor->StopTweak();
        tweakTimer = 0.0f;
        return;
    }
    tweakTimer += engine::Time::DeltaTime();
    TweakingTic = vehicle->ToSitPositionLerpTic;
    SettleOnSeat(*vehicle, TweakingTic);
}

void PlayerInteractionsManager::SeatAtOnce(DrivableVehicle& vehicle)
{
    if (characterHips && driverHips)
        SettleOnSeat(vehicle, 1.0f);
}

void PlayerInteractionsManager::SettleOnSeat(DrivableVehicle& vehicle, float tic)
{
    MoveCharacterToSitPosition(*characterHips, *driverHips, tic);
    TweakingSkeleton(*characterHips, *driverHips, tic);
    const VehicleType type = vehicle.GetVehicleType();
    if (type != VehicleType::Bicycle && type != VehicleType::Motorbike) {
        sitInVehicle = true;
        RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleEnterEnd), &vehicle);
    }
}

bool PlayerInteractionsManager::TeleportPlayerToPosition(const Vector3& position, const Quaternion& rotation)
{
    if (!player)
        return false;
    StopRoutine(teleport);
    teleport = StartRoutine(Teleport(position, rotation));
    return true;
}

engine::Routine PlayerInteractionsManager::Teleport(Vector3 position, Quaternion rotation)
{
    if (inVehicle)
        InstantExitVehicle(false);
    for (;;) {
        const AnimationController* motor = animationController();
        if (!player || !((motor && motor->IsGettingInOrOut()) || player->CurrentRagdoll()))
            break;
        co_await engine::WaitForSeconds(TeleportWaitStep);
    }
    if (!player)
        co_return;
    engine::GameObject& hero = player->gameObject();
    hero.SetActive(false);
    hero.transform().SetPositionAndRotation(position, rotation);
    while (player && Vector3::Distance(player->transform().Position(), position) > TeleportArrivalDistance) {
        player->transform().SetPositionAndRotation(position, rotation);
        co_await engine::NextFrame();
    }
    if (player)
        hero.SetActive(true);
    co_await engine::NextFrame();
    teleport = {};
}

void PlayerInteractionsManager::Awake()
{
    if (!instance)
        instance = this;
}

void PlayerInteractionsManager::Start() { defoultTic = TweakingTic; }

void PlayerInteractionsManager::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

void PlayerInteractionsManager::Update()
{
    if (MovePlayerToVehicle)
        SlideToSeat();
    ReadActionButton();
}

void PlayerInteractionsManager::ReadActionButton()
{
    // Only while the matching button is on show, so the key obeys the same delays as the HUD (and the input
    // is not read at all otherwise).
    if (!Shown(inVehicle ? GetOutVehicleButton : GetInVehicleButton) ||
        !GlobalComponent::Controls::GetButtonDown(ActionButtonName()))
        return;
    if (inVehicle)
        GetOutFromVehicle(false);
    else
        GetIntoVehicle();
}

void PlayerInteractionsManager::LateUpdate() { BlendSkeleton(); }

void PlayerInteractionsManager::Declare(engine::Declaration<PlayerInteractionsManager>& d)
{
    d.Field("Player", &PlayerInteractionsManager::player)
        .Field("MovePlayerToVehicleSpeed", &PlayerInteractionsManager::MovePlayerToVehicleSpeed)
        .Field("RotatePlayerToVehicleSpeed", &PlayerInteractionsManager::RotatePlayerToVehicleSpeed)
        .Field("GetInVehicleButton", &PlayerInteractionsManager::GetInVehicleButton)
        .Field("GetOutVehicleButton", &PlayerInteractionsManager::GetOutVehicleButton)
        .Field("GetInSprites", &PlayerInteractionsManager::GetInSprites)
        .Field("m_EnterButtonIcon", &PlayerInteractionsManager::m_EnterButtonIcon)
        .Field("GetInMetroButton", &PlayerInteractionsManager::GetInMetroButton)
        .Field("TweakingTic", &PlayerInteractionsManager::TweakingTic)
        .Field("inVehicle", &PlayerInteractionsManager::inVehicle);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerInteractionsManager);

} // namespace Game::Character
