#include "src/npc/DamageRecievers.h"

#include "engine/core/TypeInfo.h"
#include "src/npc/RagdollStatus.h"

namespace Game::NPC {

void BodyPartDamageReciever::Declare(engine::Declaration<BodyPartDamageReciever>& d)
{
    d.Inherit<Character::HitEntity>().Field("RerouteEntity", &BodyPartDamageReciever::RerouteEntity);
}

void RagdollDamageReciever::Declare(engine::Declaration<RagdollDamageReciever>& d)
{
    d.Inherit<Character::HitEntity>().Field("RdStatus", &RagdollDamageReciever::RdStatus);
}

Character::HitEntity* ReceivingEntity(Character::HitEntity* entity)
{
    if (const auto* part = dynamic_cast<const BodyPartDamageReciever*>(entity))
        return part->RerouteEntity.Get();
    if (const auto* bone = dynamic_cast<const RagdollDamageReciever*>(entity))
        return bone->RdStatus.Get();
    return entity;
}

ENGINE_REGISTER_TYPE(Game::NPC::BodyPartDamageReciever);
ENGINE_REGISTER_TYPE(Game::NPC::RagdollDamageReciever);

} // namespace Game::NPC
