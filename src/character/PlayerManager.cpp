/*
 * Keeps track of which hero is in play, replaces him with a copy of a template and brings the
 * scene's own hero back. Awake publishes the manager and takes the scene's hero as both current
 * and default through SetDefualtPlayer. SwitchPlayer and ResetPlayer then share one path:
 * LeaveCurrentState while the outgoing hero is still current, the new instance and TakeParts,
 * PutAwayRagdoll before the ragdoll reference changes, and finally BringIntoPlay and AfterSwitch.
 * The order matters because these steps read the shared current references, which change meaning
 * halfway through.
 */
#include "src/character/PlayerManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/camera/CameraManager.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInitializer.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerSetuper.h"
#include "src/character/PlayerSetuperHelper.h"
#include "src/character/abilities/SuperKick.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/core/NotInitializedException.h"
#include "src/npc/RagdollStatus.h"
#include "src/progress/StuffHelper.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/Transformer.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"
#include "src/weapons/WeaponManager.h"

#include <algorithm>

namespace Game::Character::CharacterController {

namespace {
// The camera collision configuration of the default hero.
constexpr const char* DefaultCollisionConfig = "Default";

CameraManager* CameraRig() { return CameraManager::Instance(); }
} // namespace

PlayerManager& PlayerManager::Instance()
{
    // InstanceExists also fills the cache, and the dereference below relies on that. A failed
    // search is not remembered, so a later call can still succeed.
    if (!InstanceExists())
        throw NotInitializedException("PlayerManager");
    return *instance;
}

bool PlayerManager::InstanceExists()
{
    // While the cached reference is empty, each call searches the scene again.
    if (!instance)
        instance = engine::FindObjectOfType<PlayerManager>();
    return static_cast<bool>(instance);
}

void PlayerManager::Awake()
{
    // The manager is published before SetDefualtPlayer runs, so code reached from the hero's
    // initializer can already find it.
    instance = this;
    IHeroEquipment::SetCurrent(this);
    IHeroInPlay::SetCurrent(this);
    SetDefualtPlayer();
}

// Defined here rather than in the header because the conversion to IWeaponLoadout needs the full
// WeaponController type, which the header only forward-declares.
IWeaponLoadout* PlayerManager::DefaultWeaponLoadout() const { return defaultWeaponController.Get(); }

StatsManager* PlayerManager::HeroStats() const { return Player ? Player->stats.Get() : nullptr; }

void PlayerManager::UpdateHeroStats()
{
    if (CharacterController::Player* hero = Player.Get())
        hero->UpdateStats(false);
}

engine::GameObject* PlayerManager::HeroInPlay() const { return Player ? &Player->gameObject() : nullptr; }

// Writes the current and the default references together, so right after it PlayerIsDefault and
// IsOriginalPlayer both hold. Without a hero in the scene it leaves the references as they were.
void PlayerManager::SetDefualtPlayer()
{
    CharacterController::Player* hero = engine::FindObjectOfType<CharacterController::Player>();
    if (!hero) {
        engine::Log::Warning("PlayerManager: the scene holds no hero");
        return;
    }
    engine::GameObject& heroObject = hero->gameObject();
    Player = defaulPlayer = hero;
    WeaponController = defaultWeaponController = heroObject.GetComponent<Weapons::WeaponController>();
    AnimationController = defaulAnimationController = heroObject.GetComponent<CharacterController::AnimationController>();
    CurrentStuffHelper = defaultStuffHelper = heroObject.GetComponent<Game::StuffHelper>();
    CurrentActionController = defaultActionController = heroObject.GetComponent<PlayerActions::PlayerActionController>();
    currPlayerInstance = defaultPlayerInstance = &heroObject;

    // GetDefaultHelper can run this method again; the check keeps a second run from making another
    // ragdoll copy.
    if (!playerRagdollInstance) {
        defaultRagdollInstance = playerRagdollInstance = CopyRagdollOf(*hero);
        if (engine::GameObject* ragdoll = defaultRagdollInstance.Get()) {
            defaultRagdollStuffHelper = ragdoll->GetComponent<Game::StuffHelper>();
            // The ragdoll takes over the hero's default clothes, so that both start from the same
            // outfit.
            if (Game::StuffHelper* ragdollStuff = defaultRagdollStuffHelper.Get(); ragdollStuff && defaultStuffHelper)
                ragdollStuff->DefaultClotheses = defaultStuffHelper->DefaultClotheses;
        }
    }

    defaultHelper = heroObject.GetComponent<PlayerSetuperHelper>();
    // A hero without an initializer is still accepted: the warning is logged and the steps below
    // go on.
    if (PlayerSetuperHelper* helper = defaultHelper.Get(); helper && helper->Initializer)
        helper->Initializer->Initialaize();
    else
        engine::Log::Warning("PlayerManager: the hero " + heroObject.Name() + " has no set-up component with an initializer");
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->SetPlayer(hero);
    // Remembered now because BringIntoPlay overwrites ActivateModeOnStart at a switch; ResetPlayer
    // hands this mode back.
    if (CameraManager* camera = CameraRig())
        defaulCameraMode = camera->ActivateModeOnStart;
}

// Returns null for a hero without a ragdoll template. The copy is deactivated at once, so it stays
// hidden until something activates it.
engine::GameObject* PlayerManager::CopyRagdollOf(const CharacterController::Player& hero) const
{
    const engine::GameObject* ragdollTemplate = hero.Ragdoll.Get();
    if (!ragdollTemplate)
        return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*ragdollTemplate);
    copy->SetActive(false);
    return copy;
}

// Makes the copy on first need and stores it, so repeated calls return the same object until the
// next switch replaces it.
engine::GameObject* PlayerManager::PlayerRagdoll()
{
    if (!playerRagdollInstance && Player)
        playerRagdollInstance = CopyRagdollOf(*Player);
    return playerRagdollInstance.Get();
}

// Picks the target by priority: vehicle driver, then ragdoll, then the hero himself. A vehicle
// without a CurrentDriver, or a ragdoll without a RagdollStatus, falls through to the next choice,
// so null comes back only when there is no hero.
HitEntity* PlayerManager::PlayerAsTarget() const
{
    CharacterController::Player* hero = Player.Get();
    if (!hero)
        return nullptr;
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle)
        if (const Vehicle::DrivableVehicle* vehicle = interactions->LastDrivableVehicle.Get(); vehicle && vehicle->CurrentDriver)
            return vehicle->CurrentDriver.Get();
    if (engine::GameObject* ragdoll = hero->CurrentRagdoll())
        if (auto* status = ragdoll->GetComponentInChildren<NPC::RagdollStatus>())
            return status;
    return hero;
}

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const
{
    const CharacterController::Player* hero = Player.Get();
    if (!hero)
        return false;
    const engine::Vector3 from = hero->transform().Position() + hero->NPCShootVectorOffset();
    const engine::Vector3 to = target.transform().Position() + target.NPCShootVectorOffset();
    const engine::Vector3 line = to - from;
    // The ray ends at the target's aim point when that is nearer than the limit: with a target 30
    // units away and a limit of 100 it runs 30 units, so a wall behind the target does not count
    // as an obstacle.
    return !engine::Physics::Raycast(from, line.Normalized(), std::min(line.Magnitude(), maxDistance), PlayerSignlineMask);
}

// Unlike the overload for a HitEntity, this one applies neither aim offsets nor a distance limit.
bool PlayerManager::OnPlayerSignline(const engine::Transform& target) const
{
    const CharacterController::Player* hero = Player.Get();
    return hero && !engine::Physics::Linecast(hero->transform().Position(), target.Position(), PlayerSignlineMask);
}

// Can still return null after the retry, when the scene has no hero or he lacks the component.
PlayerSetuperHelper* PlayerManager::GetDefaultHelper()
{
    if (!defaultHelper)
        SetDefualtPlayer();
    return defaultHelper.Get();
}

void PlayerManager::TakeParts(const PlayerSetuperHelper& helper)
{
    Player = helper.PlayerScript;
    WeaponController = helper.WeaponController;
    AnimationController = helper.AnimationController;
}

bool PlayerManager::IsGettingInOrOut() const
{
    const CharacterController::AnimationController* motor = AnimationController.Get();
    return motor && motor->IsGettingInOrOut();
}

bool PlayerManager::WeaponIsRecharging() const
{
    const Weapons::WeaponController* weapons = WeaponController.Get();
    // The cast yields null for an empty hand as well as for a weapon that is not a RangedWeapon,
    // and both count as not recharging.
    const auto* ranged = weapons ? dynamic_cast<const Weapons::RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return ranged && ranged->IsRecharging;
}

void PlayerManager::DestroySwitched(engine::GameObject& hero)
{
    if (Weapons::WeaponManager* weapons = Weapons::WeaponManager::Instance())
        weapons->ResetShootSFX();
    engine::Object::Destroy(&hero);
}

// Must run before TakeParts, while Player still names the outgoing hero; afterwards the ragdoll
// and the transformer form of the wrong hero would be reset.
void PlayerManager::LeaveCurrentState()
{
    if (const CharacterController::Player* hero = Player.Get(); hero && hero->InTransformerCarForm())
        hero->Transformer->ResetToRobotForm();
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance(); interactions && interactions->inVehicle)
        interactions->InstantExitVehicle(false);
    if (CharacterController::Player* hero = Player.Get()) {
        hero->ResetRagdoll();
        hero->ClearCurrentRagdoll();
    }
}

// Must run before playerRagdollInstance is reassigned, since it acts on the outgoing hero's copy.
// The default copy is kept because ResetPlayer puts it back into use.
void PlayerManager::PutAwayRagdoll()
{
    engine::GameObject* ragdoll = playerRagdollInstance.Get();
    if (!ragdoll)
        return;
    if (ragdoll == defaultRagdollInstance.Get())
        ragdoll->SetActive(false);
    else
        engine::Object::Destroy(ragdoll);
}

void PlayerManager::BringIntoPlay(PlayerSetuperHelper& helper, Modes::CameraMode* startMode, const std::string& collisionConfig)
{
    // Passes on Player, not the helper's hero, so TakeParts has to come first.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->SetPlayer(Player.Get());
    Tools::PlayerSetuper::SetUpManagers(helper);
    // The widgets are handed over before Initialaize, so the initializer runs on a hero whose
    // interface is already connected.
    if (PlayerSetuperHelper* defaults = defaultHelper.Get())
        Tools::PlayerSetuper::SetUpUI(helper, *defaults);
    if (helper.Initializer)
        helper.Initializer->Initialaize();
    CameraManager* camera = CameraRig();
    // Without a camera the hero is still fully wired and initialised; only the view settings below
    // are skipped.
    if (!camera)
        return;
    // Also stored as the start mode, because the next SwitchPlayer reads it from there to decide
    // whether the mode can stay.
    camera->ActivateModeOnStart = startMode;
    if (Collision::CameraCollision* collision = Collision::CameraCollision::Instance())
        collision->SetCollisionConfig(collisionConfig);
    camera->SetMode(startMode);
}

void PlayerManager::AfterSwitch() const
{
    GlobalComponent::Qwest::GameEventManager::RefreshHubQwestArrow();
    // The kick is looked up on the default hero after a switch too: he is only deactivated, so his
    // kick would otherwise outlast the change, while a switched hero's kick goes with his object.
    if (const engine::GameObject* hero = defaultPlayerInstance.Get())
        if (SuperKick* kick = SuperKick::Of(*hero))
            kick->Reset();
}

void PlayerManager::SwitchPlayer(const engine::GameObject& newPlayerPrefab)
{
    // Checked before anything is changed, so a refused template leaves the current hero untouched.
    // It also guarantees the dereference of the copy's component further down.
    if (!newPlayerPrefab.GetComponent<PlayerSetuperHelper>()) {
        engine::Log::Error("PlayerManager: the hero template " + newPlayerPrefab.Name() + " has no PlayerSetuperHelper");
        return;
    }
    engine::GameObject* old = currPlayerInstance.Get();
    if (!old)
        return;
    LeaveCurrentState();
    // Read after LeaveCurrentState, since leaving a vehicle can move the hero, and before the old
    // object is destroyed.
    const engine::Vector3 position = old->transform().Position();
    const engine::Quaternion rotation = old->transform().Rotation();
    if (IsOriginalPlayer())
        old->SetActive(false);
    else
        DestroySwitched(*old);

    engine::GameObject* hero = engine::GameObject::Instantiate(newPlayerPrefab, position, rotation);
    currPlayerInstance = hero;
    CurrentStuffHelper = hero->GetComponent<Game::StuffHelper>();
    CurrentActionController = hero->GetComponent<PlayerActions::PlayerActionController>();
    PlayerSetuperHelper& helper = *hero->GetComponent<PlayerSetuperHelper>();
    TakeParts(helper);

    PutAwayRagdoll();
    playerRagdollInstance = Player ? CopyRagdollOf(*Player) : nullptr;

    Modes::CameraMode* startMode = nullptr;
    if (CameraManager* camera = CameraRig()) {
        startMode = camera->ActivateModeOnStart.Get();
        // Keeps the present start mode if its type already suits the hero, and otherwise takes the
        // camera's mode of the wanted type. If the camera has no such mode, the present one stays.
        if ((!startMode || startMode->Type() != helper.CameraModeType) && camera->HasMode(helper.CameraModeType))
            startMode = &camera->GetCameraModeByType(helper.CameraModeType);
    }
    BringIntoPlay(helper, startMode, helper.CollisionConfigName);
    AfterSwitch();
}

void PlayerManager::ResetPlayer()
{
    engine::GameObject* defaultObject = defaultPlayerInstance.Get();
    PlayerSetuperHelper* defaults = defaultHelper.Get();
    // Nothing is left or destroyed unless there is a complete default hero to return to.
    if (IsOriginalPlayer() || !defaultObject || !defaults)
        return;
    LeaveCurrentState();
    if (engine::GameObject* switched = currPlayerInstance.Get()) {
        // The pose is copied before the switched hero is destroyed. If he is already gone, the
        // default hero reappears where he was put away.
        defaultObject->transform().SetPosition(switched->transform().Position());
        defaultObject->transform().SetForward(switched->transform().Forward());
        DestroySwitched(*switched);
    }
    currPlayerInstance = defaultObject;
    defaultObject->SetActive(true);
    TakeParts(*defaults);
    // The switched hero's parts go with it.
    CurrentStuffHelper = defaultStuffHelper;
    CurrentActionController = defaultActionController;

    PutAwayRagdoll();
    playerRagdollInstance = defaultRagdollInstance;
    BringIntoPlay(*defaults, defaulCameraMode.Get(), DefaultCollisionConfig);
    AfterSwitch();
}

void PlayerManager::Declare(engine::Declaration<PlayerManager>& d)
{
    d.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask)
        .Field("PlayerSignlineRadius", &PlayerManager::PlayerSignlineRadius);
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::PlayerManager);

} // namespace Game::Character::CharacterController
