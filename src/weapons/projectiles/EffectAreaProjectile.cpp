/*
 * Replaces the contact step of the ballistic projectile: direct hit, explosion, then an effect
 * area taken from the pool and activated for the owner. DeInit then schedules the area's return
 * and gives back the projectile, which is free for reuse while the area is still running.
 */
#include "src/weapons/projectiles/EffectAreaProjectile.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "src/character/HitEntity.h"
#include "src/combat/EffectArea.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"

namespace Game::Weapons {

void EffectAreaProjectile::OnContact(const engine::Collision& collision)
{
    if (auto* entity = collision.gameObject().GetComponent<Character::HitEntity>())
        HitDirectly(*entity, collision, HitDamageType, currentOwner.Get(), ProjectileDamage, DefenceIgnorance);
    if (Combat::Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange);
    if (engine::GameObject* prefab = AreaEffectPrefab.Get()) {
        engine::GameObject* area = GlobalComponent::PoolManager::Instance().GetFromPool(*prefab, transform().Position());
        // The area's up axis follows the push of the impact, so an impulse of (0, 5, 0) gives (0,
        // 1, 0). A zero impulse has no direction to normalize, hence the fallback.
        const engine::Vector3 up = collision.impulse.SqrMagnitude() > 0.0f ? collision.impulse.Normalized() : engine::Vector3::Up();
        area->transform().LookAt(engine::Vector3::Zero(), up);
        effectArea = area;
        effectAreaScript = area->GetComponent<Combat::EffectArea>();
        if (Combat::EffectArea* script = effectAreaScript.Get())
            script->Activate(currentOwner.Get());
    }
    // Has to be last: DeInit reads effectArea to schedule its return and clears the owner that
    // Activate is given.
    DeInit();
}

void EffectAreaProjectile::DeInit()
{
    Stop();
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    if (engine::GameObject* area = effectArea.Get()) {
        const Combat::EffectArea* script = effectAreaScript.Get();
        // An area lasting 10 seconds goes back after 15 with the default delay; one without the
        // script waits for the delay alone.
        pool.ReturnToPoolWithDelay(area, (script ? script->EffectDuration : 0.0f) + ReturnToPoolDelay);
    }
    // Forgotten here so that a later flight ending without an area doesn't return this one a
    // second time.
    effectArea = nullptr;
    effectAreaScript = nullptr;
    pool.ReturnToPool(&gameObject());
}

void EffectAreaProjectile::Declare(engine::Declaration<EffectAreaProjectile>& d)
{
    d.Inherit<BallisticProjectile>()
        .Field("AreaEffectPrefab", &EffectAreaProjectile::AreaEffectPrefab)
        .Field("ReturnToPoolDelay", &EffectAreaProjectile::ReturnToPoolDelay);
}

ENGINE_REGISTER_TYPE(Game::Weapons::EffectAreaProjectile);

} // namespace Game::Weapons
