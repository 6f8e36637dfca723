#include "src/combat/TargetManager.h"

#include "engine/core/TypeInfo.h"

namespace Game::Combat {

engine::Vector3 TargetManager::TargetLocalOffset() const
{
    const engine::Transform* target = AutoAimTarget.Get();
    if (!target)
        return engine::Vector3::Zero();
    return target->Right() * autoAimOffset.x + target->Up() * autoAimOffset.y + target->Forward() * autoAimOffset.z;
}

void TargetManager::Awake() { instance = this; }

void TargetManager::Declare(engine::Declaration<TargetManager>& d)
{
    d.Field("UseAutoAim", &TargetManager::UseAutoAim).Field("AutoAimTarget", &TargetManager::AutoAimTarget);
}

} // namespace Game::Combat

ENGINE_REGISTER_TYPE(Game::Combat::TargetManager);
