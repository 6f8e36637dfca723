#pragma once

#include "engine/math/Vector3.h"
#include "src/character/DamageType.h"
#include "src/character/IBlast.h"
#include "src/character/physics/ForceMultipliers.h"
#include "src/combat/Effect.h"

#include <span>
#include <vector>

namespace engine {
class Collider;
class Component;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Combat {

enum class ExplodableTypes : int { None = 0, Rigidbody = 1, HitEntity = 2, BodyPartDMGReceiver = 3, PDO = 4, Ragdoll = 5, RagdollReciever = 6 };

// A pooled blast: when started it shows its effect and in the same call hurts and pushes what lies within its
// range, by a linear fall-off from the centre; blocker geometry between the centre and a target shields it.
// It goes back to its pool at once. What a start is given is for that start only: the next use begins from the
// template's values again.
class Explosion : public Effect, public Character::IBlast {
public:
    using IgnoredObjects = std::span<engine::GameObject* const>;

    static constexpr float MinMassToBeExploded = 4.5f;

    int AffectedLayerMask = ~0;
    int ExplosionBlockerLayerMask = 0;
    engine::Ref<engine::GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f;
    float MaxDamage = 100.0f;
    Character::DamageType DamageType = Character::DamageType::Explosion;
    float MinDamageToReplaceHumanOnRagdoll = 10.0f;
    bool ChangeHumanOnRagdoll = false;
    float MaxForce = 1000.0f;
    Character::ForceMultipliers ForceMultipliers;

    void Init(Character::HitEntity* initiator, IgnoredObjects ignored = {});
    void SetOff(Character::HitEntity* initiator, IgnoredObjects ignored) override { Init(initiator, ignored); }
    void Init(Character::HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              IgnoredObjects ignored = {});
    void Init(Character::HitEntity* initiator, float maxDamage, float explosionRange, IgnoredObjects ignored = {});

    // A line from the centre to the target point meets blocker geometry.
    bool TargetIsBlocked(const engine::Vector3& targetPos) const;

    static void Declare(engine::Declaration<Explosion>& d);

private:
    void Start(Character::HitEntity* initiator, float maxDamage, float range, float force, IgnoredObjects ignored);
    // Every collider of the affected layers within the blast's range, in `overlaps`; their count.
    int OverlapAll(const engine::Vector3& centre);
    void ExplosionProcess(IgnoredObjects ignored);
    static ExplodableTypes Classify(const engine::Collider& collider);
    void ExplodeHitEntity(Character::HitEntity& entity);
    // A body part stands for its character, a ragdoll's bone for the ragdoll's status: each is hit once.
    void ExplodeBodyPart(engine::Collider& collider);
    void ExplodeRagdollReciever(engine::Collider& collider);
    void ExplodeRagdoll(engine::Collider& collider);
    void ThrowHitEntity(Character::HitEntity& entity);
    void ExplodePDO(engine::Collider& collider);
    void ExplodeRigidbody(engine::Component* component, float multiplier);
    void ExplodeRigidbody(engine::Component* component, const engine::Vector3& force, const engine::Vector3& torque);

    engine::Ref<Character::HitEntity> explosionInitiator;
    engine::Vector3 currentTargetPos;
    engine::Vector3 currentDirection;
    float currentMaxDamage = 0.0f;
    float currentMaxForce = 0.0f;
    float currentRange = 0.0f;
    float currentForce = 0.0f;
    float currentDistance = 0.0f;
    float currentDamage = 0.0f;
    std::vector<Character::HitEntity*> explodedEntities; // hit by this start; emptied at its end
    std::vector<Character::HitEntity*> explodedRagdollStatus; // ragdolls hit through a bone by this start
    std::vector<engine::Collider*> overlaps;              // reused by every start
};

} // namespace Game::Combat
