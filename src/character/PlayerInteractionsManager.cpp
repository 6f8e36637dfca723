/*
 * Keeps a list of vehicles near the hero and, while he is on foot, offers the nearest one he can
 * enter by storing it in LastDrivableVehicle and switching the get-in button on. NewNearestVehicle
 * fills the list, the slow update on the fixed step runs ChooseNearestVehicle, which prunes it,
 * and the per-frame hooks slide him to the seat, read the action button and blend his skeleton.
 * LastDrivableVehicle is shared by all of this and stays set after he gets out, so on its own it
 * does not mean that he is driving.
 */
#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/map/MetroManager.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/ui/Image.h"

namespace Game::Character {

using CharacterController::AnimationController;
using engine::Quaternion;
using engine::Vector3;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

// The pointer goes to this object's own string, so it must not outlive the object. Null means that
// the kind has no icon, which differs from an icon whose name is empty.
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

// Looked up on each call and not kept, so the answer follows SetPlayer at once; callers must check
// it for null.
AnimationController* PlayerInteractionsManager::animationController() const
{
    return player ? player->GetComponent<AnimationController>() : nullptr;
}

bool PlayerInteractionsManager::IsPlayerInMetro()
{
    return MapStuff::MetroManager::PlayerInMetro();
}

// Each manager is asked only if it exists, so a scene without them allows interactions.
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

// Refused while the seat slide or the skeleton blend still runs, since both are moving the body
// towards the seat. A hero without an animation controller counts as not blending.
bool PlayerInteractionsManager::IsPossibleGetOut() const
{
    const AnimationController* motor = animationController();
    return LastDrivableVehicle && !(motor && motor->TweakStarted()) && inVehicle && !MovePlayerToVehicle;
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const
{
    return LastDrivableVehicle && LastDrivableVehicle->GetVehicleType() == VehicleType::Motorbike;
}

// Decided by the vehicle having a controller, not by inVehicle; GetPlayerPosition relies on this
// to choose the vehicle's position.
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

// Unlike SeatedWithRadio this does not ask for inVehicle, so it also answers for a vehicle that is
// merely offered or already left.
bool PlayerInteractionsManager::LastVehicleHasGPS() const
{
    const DrivableVehicle* vehicle = LastDrivableVehicle.Get();
    return vehicle && vehicle->HasGPS();
}

// A ragdoll without hips falls through to the hero's own transform. With neither a driven vehicle
// nor a hero the result is the zero vector.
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

// Null and repeated reports are ignored, so the sensor may report the same vehicle again and the
// list still holds it once.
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

// Entries that have become null are passed over, and the list is emptied, so a second call in a
// row does nothing.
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
        // Ten times a second: only an offer on show is taken back, or the wait after leaving a vehicle started,
        // so that the next vehicle in reach is offered at once.
        if (currentStateForGetInButton || (outFromCar && !buttonsLater))
            SwitchInOutVehicleButtons(false, false, false);
        return;
    }
    const Vector3 hero = player->transform().Position();
    auto distance = [&](const DrivableVehicle& v) { return Vector3::Distance(hero, v.transform().Position()); };
    // A lone candidate that can be entered needs no scan: at 5.9 m it is offered, at 6.0 m the
    // list is emptied and the button goes off. A lone one that cannot be entered takes the general
    // path below, which keeps it listed while in reach but does not offer it.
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
    // With several candidates the choice is frozen while he walks to a car, so that
    // LastDrivableVehicle is not swapped for another one on the way.
    if (player->MoveToCar)
        return;
    // The nearest that can be entered: a running minimum over the candidates in reach.
    DrivableVehicle* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // One pass both prunes and searches. With distances 7, 4 (cannot be entered) and 5, the first
    // is dropped, the second stays listed without being offered, and the third becomes the
    // nearest. Of two at the same distance the earlier one wins, because the comparison is strict.
    std::erase_if(nearestVehicles, [&](const engine::Ref<DrivableVehicle>& v) {
        if (!v)
            return true;
        const float d = distance(*v);
        if (d >= distanceForDisableGetIn)
            return true;
        if (d < best && v->IsAbleToEnter()) {
            best = d;
            // This points at the vehicle and not at the list entry, so it stays good when the
            // erase shifts the entries.
            nearest = v.Get();
        }
        return false;
    });
    if (nearest) {
        LastDrivableVehicle = nearest;
        SwitchInOutVehicleButtons(true, false, false);
    }
}

// Each of the two registrations is made only if its place is free, so a manager that registered
// earlier keeps it.
void PlayerInteractionsManager::Awake()
{
    if (!instance)
        instance = this;
    if (!Current())
        SetCurrent(this);
    // The cars the hero's sensor meets in a street: heard as traffic passes, so their lists grow nothing then.
    constexpr std::size_t NearbyVehiclesRoom = 16;
    nearestVehicles.reserve(NearbyVehiclesRoom);
    vehiclesWithObstacles.reserve(NearbyVehiclesRoom);
}

// Keeps the configured value, because BlendSkeleton overwrites TweakingTic with the vehicle's own.
void PlayerInteractionsManager::Start() { defoultTic = TweakingTic; }

void PlayerInteractionsManager::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

// The slide goes first, so when the button is read MovePlayerToVehicle already tells whether the
// slide ended in this frame.
void PlayerInteractionsManager::Update()
{
    if (MovePlayerToVehicle)
        SlideToSeat();
    ReadActionButton();
}

// Blending in the late pass lets a slide that ended in Update get its first blend step in the same
// frame.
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
