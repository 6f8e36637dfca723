#pragma once

#include "src/character/HitEntity.h"
#include "src/character/abilities/IDraggable.h"

namespace engine {
class Rigidbody;
class Transform;
struct Collision;
} // namespace engine

namespace Game::NPC {

class RagdollStatus;

// The damageable of one body part's collider: its hits belong to the character it reroutes to, scaled by the
// part's multiplier (a blow of the fists or a melee weapon lands as it is).
class BodyPartDamageReciever : public Character::HitEntity {
public:
    engine::Ref<Character::HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;

    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;

    static void Declare(engine::Declaration<BodyPartDamageReciever>& d);
};

// The damageable of a ragdoll's bone: its hits and hard impacts hurt the ragdoll's status and shove the body,
// and the hero's rope pulls the ragdoll by its hips. Set up by the status for as long as the ragdoll lies there.
class RagdollDamageReciever : public Character::HitEntity, public Character::Abilities::IDraggable {
public:
    static constexpr float OnCollisionKnockingTreshold = 6.0f;
    static constexpr float MaxVelocityCounter = 15.0f;
    static constexpr float AppliedForceReducer = 20.0f;

    static inline int terrainLayerNumber = -1;
    static inline int staticObjectLayerNumber = -1;
    static inline int complexStaticObjectLayerNumber = -1;

    engine::Ref<RagdollStatus> RdStatus;
    // The chest's sensor taken from the pool, given back with the receiver.
    engine::Ref<engine::GameObject> RecieverSensor;
    float DamageMultiplier = 1.0f;

    void Setup(RagdollStatus& status, Game::Faction faction, engine::Transform& root, float damageMultiplier);
    // Leaves the ragdoll: its sensor goes back to the pool.
    void DeInit();

    float Magnitude() const;
    engine::Rigidbody* BodyPartRigidbody() const { return rigidBody.Get(); }

    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<RagdollDamageReciever>& d);

private:
    bool IsOwnPart(const engine::Transform& other) const;

    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::Transform> rootParent;
};

// The damageable a hit on `entity` reaches: a body part's or a bone's owner, else the entity itself.
Character::HitEntity* ReceivingEntity(Character::HitEntity* entity);

} // namespace Game::NPC
