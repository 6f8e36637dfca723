#include "src/npc/RagdollStatus.h"

#include "src/combat/EntityManager.h"
#include "src/npc/RagdollWakeUper.h"

namespace Game::NPC {

void RagdollStatus::Init() { Combat::EntityManager::Instance().RegisterLivingRagdoll(this); }

void RagdollStatus::DeInit() { Combat::EntityManager::Instance().UnregisterRagdoll(this); }

void RagdollStatus::Declare(engine::Declaration<RagdollStatus>& d)
{
    d.Inherit<Character::HitEntity>().Field("wakeUper", &RagdollStatus::wakeUper);
}

ENGINE_REGISTER_TYPE(Game::NPC::RagdollStatus);

} // namespace Game::NPC
