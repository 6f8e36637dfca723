#pragma once

#include "engine/core/GameObject.h"
#include "src/core/PlayerPresence.h"
#include "src/progress/IHeroEquipment.h"

namespace Game {
class StuffHelper;
}

namespace Game::Character {
class HitEntity;
namespace Modes {
class CameraMode;
}
namespace PlayerActions {
class PlayerActionController;
}
} // namespace Game::Character

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;
class PlayerSetuperHelper;

// Owns the hero in play. The scene's hero is the default one; a hero template can replace it for a while
// (SwitchPlayer) until the default hero is restored (ResetPlayer). Every other subsystem reads the current
// hero's parts here. The default hero and its ragdoll copy are never destroyed, only deactivated; a switched
// hero and its ragdoll copy are destroyed when they are replaced.
class PlayerManager : public engine::Component, public IHeroEquipment, public IHeroInPlay {
public:
    // The layers that block the hero's sight, and the longest sight line by default.
    int PlayerSignlineMask = ~0;
    float PlayerSignlineRadius = 100.0f;

    // The current hero's parts.
    engine::Ref<CharacterController::Player> Player;
    engine::Ref<Weapons::WeaponController> WeaponController;
    engine::Ref<CharacterController::AnimationController> AnimationController;
    engine::Ref<Game::StuffHelper> CurrentStuffHelper;
    engine::Ref<PlayerActions::PlayerActionController> CurrentActionController;

    // The cached manager, else the one found in the scene; throws "PlayerManager is not initialized" when
    // there is none.
    static PlayerManager& Instance();
    static bool InstanceExists();

    // The default hero's parts.
    CharacterController::Player* DefaulPlayer() const { return defaulPlayer.Get(); }
    Weapons::WeaponController* DefaultWeaponController() const { return defaultWeaponController.Get(); }
    CharacterController::AnimationController* DefaulAnimationController() const { return defaulAnimationController.Get(); }
    Game::StuffHelper* DefaultStuffHelper() const override { return defaultStuffHelper.Get(); }
    Game::StuffHelper* DefaultRagdollStuffHelper() const override { return defaultRagdollStuffHelper.Get(); }
    IWeaponLoadout* DefaultWeaponLoadout() const override;
    bool DefaultHeroInPlay() const override { return PlayerIsDefault(); }
    PlayerActions::PlayerActionController* DefaultActionController() const { return defaultActionController.Get(); }

    StatsManager* HeroStats() const override;
    void UpdateHeroStats() override;
    engine::GameObject* HeroInPlay() const override;

    bool PlayerIsDefault() const { return Player.Get() == defaulPlayer.Get(); }
    bool IsOriginalPlayer() const { return currPlayerInstance.Get() == defaultPlayerInstance.Get(); }
    // The current hero is getting into or out of a vehicle.
    bool IsGettingInOrOut() const;
    // The weapon in the current hero's hand is a firearm being reloaded.
    bool WeaponIsRecharging() const;
    // The current hero's ragdoll copy (inactive until used), made from the hero's ragdoll template when missing.
    engine::GameObject* PlayerRagdoll();
    // What enemies aim at: the driver's stand-in of the vehicle the hero drives, the ragdoll's status while he
    // lies as a ragdoll, else the hero.
    HitEntity* PlayerAsTarget() const;

    // Whether the hero sees the target: nothing on PlayerSignlineMask lies on the line between their aim
    // points (each entity's shot offset along its own axes) within `maxDistance`. False without a hero.
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;
    bool OnPlayerSignline(const HitEntity& target) const { return OnPlayerSignline(target, PlayerSignlineRadius); }
    // The plain line between the hero's and the target's positions.
    bool OnPlayerSignline(const engine::Transform& target) const;

    // The default hero's set-up component, taking the scene's hero first when none is known.
    PlayerSetuperHelper* GetDefaultHelper();

    // Puts a copy of `newPlayerPrefab` (a hero template) in play where the current hero stands; the default
    // hero is put away, a switched one destroyed. A template without a set-up component is refused.
    void SwitchPlayer(const engine::GameObject& newPlayerPrefab);
    // Brings the default hero back where the switched one stands; nothing when the default hero is current.
    void ResetPlayer();

    void Awake() override;

    static void Declare(engine::Declaration<PlayerManager>& d);

private:
    // Takes the hero found in the scene as the default one and initialises it.
    void SetDefualtPlayer();
    // Makes the current hero's parts those of `helper`'s hero.
    void TakeParts(const PlayerSetuperHelper& helper);
    // Leaves what a switch does not carry over: the vehicle the hero is in (at once) and his ragdoll.
    void LeaveCurrentState();
    // Wires `helper`'s hero into the camera, the minimap and the controls and initialises it; the camera
    // returns to `startMode` with the view collision under `collisionConfig`.
    void BringIntoPlay(PlayerSetuperHelper& helper, Modes::CameraMode* startMode, const std::string& collisionConfig);
    // The common end of a switch and a reset: the quest arrow points from the hero now in play, and a kick
    // under way ends with the hero it belonged to.
    void AfterSwitch() const;
    void PutAwayRagdoll();
    // Destroys a switched hero; the muzzle effects it carries go back to the weapon manager first.
    static void DestroySwitched(engine::GameObject& hero);
    engine::GameObject* CopyRagdollOf(const CharacterController::Player& hero) const;

    static inline engine::Ref<PlayerManager> instance;

    engine::Ref<Game::StuffHelper> defaultStuffHelper;
    engine::Ref<PlayerActions::PlayerActionController> defaultActionController;
    engine::Ref<Game::StuffHelper> defaultRagdollStuffHelper;
    engine::Ref<Weapons::WeaponController> defaultWeaponController;
    engine::Ref<CharacterController::AnimationController> defaulAnimationController;
    engine::Ref<CharacterController::Player> defaulPlayer;

    engine::Ref<engine::GameObject> defaultPlayerInstance;
    engine::Ref<PlayerSetuperHelper> defaultHelper;
    engine::Ref<engine::GameObject> defaultRagdollInstance;
    engine::Ref<Modes::CameraMode> defaulCameraMode;
    engine::Ref<engine::GameObject> currPlayerInstance;
    engine::Ref<engine::GameObject> playerRagdollInstance;
};

} // namespace Game::Character::CharacterController
