#pragma once

#include "src/character/abilities/IDraggable.h"
#include "src/npc/BaseStatusNPC.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::GlobalComponent {
class PoolManager;
}

namespace Game::NPC {

class RagdollWakeUper;

// The status of a humanoid NPC: it drowns, and a knock, a throw, a blast, a kick or the hero's rope swaps it
// for its physics ragdoll, which gets up again while the NPC lives (through the wake-up template) or stays as a
// corpse. While a ragdoll replaces it, the NPC's object is inactive.
class HumanoidStatusNPC : public BaseStatusNPC, public Character::Abilities::IDraggable {
public:
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr float VelocityTreshold = 30.0f;
    static constexpr float VelocityReduction = 5.0f;
    static constexpr const char* HipsPath = "metarig/hips";

    static inline int SmallDynamicLayerNumber = -1;

    engine::Ref<Character::CharacterWaterSensor> WaterSensor;
    bool Ragdollable = false;
    // The ragdoll's template, taken from the pool at the swap.
    engine::Ref<engine::GameObject> Ragdoll;
    // Seconds a corpse lies before it goes back to the pool; 0 = until something else returns it.
    float RagdollDestroyTime = 0.0f;
    // The template of the wake-up object put on the hips of a ragdoll that may get up.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    bool IsTransformer = false;
    // The water surface of the last drowning tick.
    float LastWaterHeight = 0.0f;

    void Init() override;
    void DeInit() override;
    // A hero's blow counts as an attack on a protected human before it lands.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void Drowning(float waterHight, float drowningDamageCounter) override;
    void OnDie() override;
    void OnCollisionSpecific(const engine::Collision* collision) override;
    // Caught by the hero's rope: the NPC turns on him, goes limp and is pulled.
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    // The swap for the ragdoll: nothing without a ragdoll template or while one already replaces the NPC.
    void ReplaceOnRagdoll(bool canWakeUp);
    // The same, the hips then pushed by `forceVector`.
    void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector);
    // With the health the NPC will have: it may get up while that is above 0.
    void ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll);
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll);
    engine::Transform* GetRagdollHips() const;
    engine::GameObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    NPC::RagdollWakeUper* CurrentWakeUper() const { return currentWakeUper.Get(); }
    // Binds the get-up on every copy of its ragdoll lying ready in the pool, as the level loads (on the template).
    void PrepareRagdolls(GlobalComponent::PoolManager& pool) const;

    void Awake() override;

    static void Declare(engine::Declaration<HumanoidStatusNPC>& d);

private:
    // The model's pose onto the ragdoll by bone name; bones without a namesake keep theirs.
    void CopyTransformRecurse(const engine::Transform& model, engine::Transform& ragdoll) const;
    engine::GameObject* TakeRagdoll(engine::GameObject& ragdollTemplate);
    void AttachWakeUper(engine::GameObject& ragdoll, engine::Transform& hips);
    // The template's ragdoll faults, once per template at load.
    void CheckTemplate() const;

    engine::Ref<engine::GameObject> currentRagdoll;
    engine::Ref<NPC::RagdollWakeUper> currentWakeUper;
    engine::Vector3 ragdollStartVelocity;
    // The ragdoll's bodies at the swap; kept for its room, so a swap lists them without allocating.
    std::vector<engine::Rigidbody*> ragdollBodies;
};

} // namespace Game::NPC
