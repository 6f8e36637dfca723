#include "src/npc/RagdollWakeUper.h"

#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"
#include "src/npc/RagdollStatus.h"

namespace Game::NPC {

void RagdollWakeUper::DeInitRagdoll(bool, bool, bool)
{
    if (RagdollStatus* status = Status.Get())
        status->DeInit();
    GlobalComponent::PoolManager::Instance().ReturnToPool(&transform().Root().gameObject());
}

void RagdollWakeUper::Init(engine::GameObject& body, float maxHealthValue, float health, const Character::Defence& bodyDefence,
                           Faction bodyFaction)
{
    originalBody = &body;
    maxHealth = maxHealthValue;
    currentHealth = health;
    defence.Set(bodyDefence);
    faction = bodyFaction;
}

void RagdollWakeUper::Declare(engine::Declaration<RagdollWakeUper>& d) { d.Field("Status", &RagdollWakeUper::Status); }

ENGINE_REGISTER_TYPE(Game::NPC::RagdollWakeUper);

} // namespace Game::NPC
