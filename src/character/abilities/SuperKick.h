#pragma once

#include "engine/core/Layers.h"
#include "src/audio/TypeOfSound.h"
#include "src/character/physics/ForceMultipliers.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace Game::Vehicle {
class VehicleStatus;
}

namespace Game::Character {

class HitEntity;

namespace CharacterController {
class AnimationController;
class Player;
} // namespace CharacterController

// The hero's kick, on a trigger volume in front of him: it holds one body that came into the volume; the
// "SuperKick" button, while the kick is possible, plays the ability clip and, TimeOffsetForAnimation later,
// throws that body by its kind (prop, ragdoll, vehicle, character). A kick costs stamina; while one is under
// way the hero cannot get into a vehicle.
class SuperKick final : public engine::Component {
public:
    static constexpr const char* SuperKickAxisName = "SuperKick";
    static constexpr float MaxKickDistance = 5.0f;
    // Seconds before the next kick may start.
    static constexpr float KickCooldown = 3.0f;

    engine::Ref<engine::GameObject> SuperKickButton;
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.0f;
    float HorizontalPushForce = 700.0f;
    float VerticalPushForce = 250.0f;
    // The push is multiplied by the kicked body's mass, so every body flies alike.
    bool IgnoreMass = true;
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    // The layers of what the kick tells apart, by the names of the game's layer table.
    int CharacterLayerIndex = engine::Layers::NameToLayer("Character");
    int SmallDynamicLayerIndex = engine::Layers::NameToLayer("SmallDynamic");
    int BigDynamicLayerIndex = engine::Layers::NameToLayer("BigDynamic");

    // A kick is under way (one hero kicks at a time).
    static bool IsInKickState() { return isInKickState; }

    // The kick of a hero object, on it or below it; none for a hero without one.
    static SuperKick* Of(const engine::GameObject& hero) { return hero.GetComponentInChildren<SuperKick>(true); }

    bool KickConditions() const;
    engine::Collider* Target() const { return targetCollider.Get(); }
    // Where the last kick struck its target's surface.
    const engine::Vector3& HitPosition() const { return hitPosition; }
    float KickTimer() const { return kickTimer; }
    // Drops the pending kick and its state and hides the button (hero switches).
    void Reset();
    // The blow itself, a delayed call TimeOffsetForAnimation after the press.
    void MainKickBehaviour();

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<SuperKick>& d);

private:
    bool Kickable(const engine::Collider& other) const;
    void ClearTarget();
    float Stamina() const;
    void SpendStamina();
    void Kick(engine::Collider& target);
    void KickCharacter(engine::Rigidbody* body);
    void KickSmallObject(engine::Collider& target, engine::Rigidbody* body);
    void KickRagdoll(engine::Rigidbody& body);
    void KickVehicle(Vehicle::VehicleStatus& status, engine::Rigidbody& body, bool motorcycle);
    void Push(engine::Rigidbody& body, float multiplier) const;
    void HitWithKick(HitEntity& entity) const;
    void PlaySound(Audio::TypeOfSound type) const;

    static inline bool isInKickState = false;

    engine::Ref<engine::Collider> targetCollider;
    engine::Vector3 hitPosition;
    float distance = 0.0f;
    float kickTimer = 0.0f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    engine::Ref<CharacterController::AnimationController> animationController;
    engine::Ref<CharacterController::Player> player;
    int doAbilityHash = 0;
};

} // namespace Game::Character
