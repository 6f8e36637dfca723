#pragma once

#include "src/character/HitEntity.h"

namespace Game::NPC {

class RagdollStatus;

// The damageable of one body part's collider: its hits belong to the character it reroutes to.
class BodyPartDamageReciever : public Character::HitEntity {
public:
    engine::Ref<Character::HitEntity> RerouteEntity;

    static void Declare(engine::Declaration<BodyPartDamageReciever>& d);
};

// The damageable of a ragdoll's bone collider: its hits belong to the ragdoll's status.
class RagdollDamageReciever : public Character::HitEntity {
public:
    engine::Ref<RagdollStatus> RdStatus;

    static void Declare(engine::Declaration<RagdollDamageReciever>& d);
};

// The damageable a hit on `entity` reaches: a body part's or a bone's owner, else the entity itself.
Character::HitEntity* ReceivingEntity(Character::HitEntity* entity);

} // namespace Game::NPC
