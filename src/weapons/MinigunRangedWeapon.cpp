/*
 * Holds back fire until the barrel is fast enough. Polling GetRangedAttackState raises the speed,
 * FixedUpdate turns the barrel and later slows it, and both work on currentRotateSpeed and
 * lastAttackTime.
 */
#include "src/weapons/MinigunRangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace Game::Weapons {

RangedAttackState MinigunRangedWeapon::GetRangedAttackState()
{
    LastGetStateTime = engine::Time::Now();
    // Speed grows per call: polled once a frame at the default values, it takes about ten seconds
    // to pass the threshold. Refreshing lastAttackTime also keeps FixedUpdate from slowing the
    // barrel meanwhile.
    if (currentRotateSpeed <= RotateToShooting) {
        currentRotateSpeed += engine::Time::DeltaTime() * CrankingCounter;
        // The first shot after the spin-up still waits one attack delay.
        lastAttackTime = engine::Time::Now();
        return RangedAttackState::Idle;
    }
    return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::DeInit()
{
    RangedWeapon::DeInit();
    // The next holder starts with a still barrel.
    currentRotateSpeed = 0.0f;
}

void MinigunRangedWeapon::FixedUpdate()
{
    if (currentRotateSpeed <= 0.0f)
        return;
    if (engine::GameObject* barrel = RotatedObject.Get()) {
        if (const engine::Transform* axis = RotationAxisY.Get())
            barrel->transform().Rotate(axis->Up(), currentRotateSpeed, engine::Transform::Space::World);
        else
            barrel->transform().Rotate(engine::Vector3::Right(), currentRotateSpeed, engine::Transform::Space::Self);
    }
    // With an AttackDelay of 0.1 s, slowing begins 1.1 s after the last shot or spin-up call, and
    // stops at zero.
    if (engine::Time::Now() - lastAttackTime > AttackDelay + 1.0f)
        currentRotateSpeed = std::max(0.0f, currentRotateSpeed - engine::Time::DeltaTime() * CrankingCounter);
}

void MinigunRangedWeapon::Declare(engine::Declaration<MinigunRangedWeapon>& d)
{
    d.Inherit<RangedWeapon>()
        .Field("RotatedObject", &MinigunRangedWeapon::RotatedObject)
        .Field("RotationAxisY", &MinigunRangedWeapon::RotationAxisY)
        .Field("RotateToShooting", &MinigunRangedWeapon::RotateToShooting)
        .Field("CrankingCounter", &MinigunRangedWeapon::CrankingCounter);
}

ENGINE_REGISTER_TYPE(Game::Weapons::MinigunRangedWeapon);

} // namespace Game::Weapons
