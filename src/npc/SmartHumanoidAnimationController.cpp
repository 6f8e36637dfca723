#include "src/npc/SmartHumanoidAnimationController.h"

#include "engine/core/Transform.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"

namespace Game::NPC {

void SmartHumanoidAnimationController::Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored)
{
    engine::GameObject* prefab = SmashPrefab.Get();
    if (!prefab || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::Vector3 at = transform().Position() + transform().Forward();
    engine::GameObject* smash = GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, at);
    if (auto* explosion = smash->GetComponent<Combat::Explosion>())
        explosion->Init(owner, ignored);
}

void SmartHumanoidAnimationController::Declare(engine::Declaration<SmartHumanoidAnimationController>& d)
{
    d.Field("SmashPrefab", &SmartHumanoidAnimationController::SmashPrefab);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidAnimationController);

} // namespace Game::NPC
