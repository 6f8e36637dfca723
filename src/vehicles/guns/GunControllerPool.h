#pragma once

#include "src/core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Game::Vehicle {

// Takes a gun controller for `vehicle` from its pool, parented to it with zero local position and rotation;
// its DeInit runs when it goes back to the pool. The vehicle then calls the gun's Init.
template <typename Gun>
Gun* TakeGunController(engine::GameObject& prefab, engine::Component& vehicle)
{
    auto& pool = GlobalComponent::PoolManager::Instance();
    Gun* gun = pool.GetFromPool<Gun>(prefab);
    if (!gun)
        return nullptr;
    pool.AddBeforeReturnEvent(gun, GlobalComponent::PoolManager::PoolEvent::Bound(
                                       *gun, [gun](engine::GameObject&) { gun->DeInit(); }));
    gun->transform().SetParent(&vehicle.transform(), false);
    gun->transform().SetLocalPosition(engine::Vector3::Zero());
    gun->transform().SetLocalRotation(engine::Quaternion::Identity());
    return gun;
}

} // namespace Game::Vehicle
