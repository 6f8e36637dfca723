#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "src/character/AttackState.h"
#include "src/character/HitEntity.h"
#include "src/character/abilities/IDraggable.h"
#include "src/core/IInitable.h"
#include "src/core/SlowUpdateProc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
struct Collision;
} // namespace engine

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Vehicle {
class Transformer;
}

namespace Game::Character {

class WaterSensor;
namespace CharacterController {
class AnimationController;
}

// The damageable body of a walking character; the hero is its only subclass. Adds the swap of the animated
// model for a physics ragdoll (on death, a hard knock, high speed), swimming and drowning damage, step and
// splash sounds, damage from impacts and counted protection from ragdolling.
class Human : public HitEntity, public GlobalComponent::IInitable, public Abilities::IDraggable {
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr float VelocityTreshold = 35.0f;
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float MinVelocityToFall = 22.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float lowInputMultiplier = 4.0f;

    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    // Driven from elsewhere: such a body never counts as the registry's player.
    bool Remote = false;
    engine::Ref<engine::AudioSource> AudioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> footsteps;
    // Set by the hero's own step.
    bool IsSwiming = false;
    bool IsDrowning = false;
    std::vector<std::shared_ptr<engine::AudioClip>> SwimSplashes;
    // Height of the body relative to the water surface while swimming.
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.0f;
    float DamagePerDrow = 10.0f;
    engine::Ref<engine::ParticleSystem> WaterEffect;
    // The body's own ragdoll: an inactive object, or a template copied once on first use.
    engine::Ref<engine::GameObject> Ragdoll;
    // The stand-up component's template; without one the body never ragdolls on impact.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    // Seconds after a final ragdolling before the ragdoll is cleared; 0 = never.
    float DestroyTime = 0.0f;
    // The layer every ragdoll part takes.
    int LayerNumber = 12;
    engine::Ref<engine::GameObject> rootModel;
    // The body belongs to a hero that transforms into a vehicle, with the component that changes it.
    bool IsTransformer = false;
    engine::Ref<Vehicle::Transformer> Transformer;
    float OnCollisionKnockingTreshold = 10.0f;

    // The animated model found by the set-up when none is given: the object of the last animator among the
    // children, not the body's own.
    void Initialization(bool setUpHealth, bool registerIManager) override;
    // Only finds the motor.
    void InitializationWithoutHPAndAnimator();
    void Init() override;
    void DeInit() override;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void Drowning(float waterHeight, float drowningDamageMult) override;
    void OnDie() override;

    // Moves the body toward its swimming height below the water surface.
    virtual void Swim();
    // One physics step of step or swim sounds at the motor's forward and strafe amounts.
    virtual void Footsteps();
    // The same at the given amounts, for a body moved without a motor.
    void Footsteps(float forwardAmount, float strafeAmount);
    virtual void OnDieSpecific();
    // What a dead body leaves: money behind it, and in front bullets of its firearm while the hero is well,
    // a health pack once the hero is at half health or less.
    virtual void DropPickup();

    // The ragdoll swap: the short forms leave a transformer alone (any wake-up ragdoll, or in car form).
    void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning);
    void ClearCurrentRagdoll();
    // Caught by the hero's rope: goes limp and is flung toward the hero.
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    // The node takes the model's world pose, local scale and `layer`; children follow by name, and nodes
    // without a namesake are left alone.
    static void CopyTransformRecurse(const engine::Transform& model, engine::Transform& node, int layer);

    engine::GameObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    engine::Transform* GetHips();
    engine::Transform* GetMetarig();
    engine::Transform* GetRagdollHips() const;
    engine::Rigidbody* MainRigidbody();
    void SetRootModel(engine::GameObject* model) { rootModel = model; }
    // A transformer in its car form, and one in the middle of a change.
    bool InTransformerCarForm() const;
    bool Transformating() const;

    // Counted protections: true adds a request, false takes one back (never below zero).
    bool RDCollInvul() const { return rdCollInvulCount > 0; }
    void SetRDCollInvul(bool value) { Count(rdCollInvulCount, value); }
    bool RDExpInvul() const { return rdExpInvulCount > 0; }
    void SetRDExpInvul(bool value) { Count(rdExpInvulCount, value); }
    bool RDFullInvul() const { return RDCollInvul() && RDExpInvul(); }
    void SetRDFullInvul(bool value)
    {
        SetRDCollInvul(value);
        SetRDExpInvul(value);
    }

    // Weapons: the attack record the animation reads, and requests forwarded to the weapon controller.
    // Each step's record: what the weapon in hand may do; with `attack`, whether it may strike now.
    AttackState& UpdateAttackState(bool attack);
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(const engine::Vector3& direction);
    void Aim(bool status);
    // Melee without a weapon controller.
    Weapons::WeaponArchetype GetWeaponType() const;
    Weapons::RangedWeaponType GetRangedWeaponType() const;
    bool ChangeTypeOfWeapon(Weapons::WeaponArchetype archetype);
    // True unless a firearm in hand has no ammunition left.
    bool CheckWeaponAmmoExist() const;
    void CheckReloadOnWakeUp();
    Weapons::WeaponController* GetWeaponController() const { return weaponController.Get(); }
    const Game::Character::AttackState& CurrentAttackState() const { return attackState; }

    float DestroyRagdollTime() const { return destroyRagdollTime; }
    // The game time at which the final ragdoll is cleared; 0 = never.
    void SetDestroyRagdollTime(float time) { destroyRagdollTime = time; }
    const engine::Vector3& VelocityDamage() const { return velocityDamage; }
    WaterSensor* BodyWaterSensor() const { return waterSensor.Get(); }
    CharacterController::AnimationController* AnimController() const { return animController.Get(); }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& col) override;

    static void Declare(engine::Declaration<Human>& d);

protected:
    virtual void OnCollisionSpecific(const engine::Collision& col);
    virtual void VelocityCheck();
    bool IsHero() const;

    SlowUpdateProc slowUpdateProc{[this] { VelocityCheck(); }, 1.0f};
    engine::Ref<CharacterController::AnimationController> animController;

    engine::Ref<Weapons::WeaponController> weaponController;
    Game::Character::AttackState attackState;

private:
    // A swimmer holds no weapon but the fists.
    void SwimWithFists();

private:
    static void Count(int& counter, bool add) { counter = add ? counter + 1 : std::max(0, counter - 1); }
    engine::GameObject* TakeRagdollObject();
    void PlayNextStep(bool inWater, bool oneShot);

    engine::Ref<engine::GameObject> currentRagdoll;
    engine::Ref<engine::GameObject> ownRagdoll;
    // The death-type ragdoll in use (a pooled copy), none with the body's own.
    engine::Ref<engine::GameObject> specificRagdoll;
    engine::Ref<WaterSensor> waterSensor;
    float destroyRagdollTime = 0.0f;
    int rdCollInvulCount = 0;
    int rdExpInvulCount = 0;
    float timeToClipEnd = 0.0f;
    std::size_t footstepIndex = 0;
    std::size_t SplashIndex = 0;
    engine::Vector3 lastPosition;
    engine::Vector3 velocityDamage;
    float checkSpeedTimer = 0.0f;
    engine::Ref<engine::Rigidbody> mainRigidbody;
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> hips;
};

} // namespace Game::Character
