#include "src/npc/BaseStatusNPC.h"

#include "engine/core/Transform.h"
#include "src/combat/EntityManager.h"

namespace Game::NPC {

void BaseStatusNPC::Init() { Initialization(true, true); }

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber)
{
    if (NPC::BaseNPC* npc = BaseNPC.Get())
        npc->OnAlarm(disturber);
}

void BaseStatusNPC::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    if (owner)
        Combat::EntityManager::Instance().OverallAlarm(owner, this, transform().Position(), AlarmShoutRange);
    Character::HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::Declare(engine::Declaration<BaseStatusNPC>& d)
{
    d.Inherit<Character::HitEntity>().Field("BaseNPC", &BaseStatusNPC::BaseNPC);
}

ENGINE_REGISTER_TYPE(Game::NPC::BaseStatusNPC);

} // namespace Game::NPC
