/*
 * Supplies the steps that concrete projectiles build their launch, impact and return from; the
 * flight itself is left to them. A launch passes through TakeLaunchValues, which writes this
 * shot's values over the template's. On impact, HitDirectly passes damage to the entity and
 * TakeExplosion fetches a pooled blast. EndFlight and ReturnToPool then leave the object still and
 * ready for reuse.
 */
#include "src/weapons/projectiles/Projectile.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "src/character/HitEntity.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"

namespace Game::Weapons {

void Projectile::Init(Character::HitEntity* projectileOwner)
{
    Init(projectileOwner, 0.0f, KeepTemplateValue, Character::DamageType::Explosion, 0.0f);
}

void Projectile::EndFlight(engine::Rigidbody* body)
{
    SetTrailActive(false);
    if (body) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

void Projectile::ReturnToPool()
{
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
}

void Projectile::SetTrailActive(bool value)
{
    engine::TrailRenderer* trail = Trail.Get();
    if (!trail)
        return;
    // Points left from the previous flight would otherwise be joined to the new launch position by
    // a streak.
    if (value)
        trail->Clear();
    trail->SetEnabled(value);
}

void Projectile::TakeLaunchValues(float explosionMaxDamage, float projectileDamage, Character::DamageType damageType,
                                  float damageReduction)
{
    // The reset must come before the assignments below, or it would wipe out what this launch was
    // given.
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ResetToPrefab(&gameObject());
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // Only exactly -1 means keep; zero is a real damage. Given 0 and -1, ExplosionDamage becomes 0
    // and ProjectileDamage stays as it was.
    if (explosionMaxDamage != KeepTemplateValue)
        ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != KeepTemplateValue)
        ProjectileDamage = projectileDamage;
}

void Projectile::HitDirectly(Character::HitEntity& entity, const engine::Collision& collision, Character::DamageType type,
                             Character::HitEntity* owner, float damage, float defenceReduction)
{
    // A collision without contacts still deals its damage, with a default point and normal.
    const engine::ContactPoint contact = collision.contacts.empty() ? engine::ContactPoint{} : collision.contacts.front();
    entity.OnHit(type, owner, damage, contact.point, contact.normal, defenceReduction);
}

Combat::Explosion* Projectile::TakeExplosion()
{
    engine::GameObject* prefab = ExplosionPrefab.Get();
    if (!prefab)
        return nullptr;
    // The position is read at the moment of the call, so take the explosion while the projectile
    // is still where it hit.
    return GlobalComponent::PoolManager::Instance().GetFromPool<Combat::Explosion>(*prefab, transform().Position());
}

void Projectile::Declare(engine::Declaration<Projectile>& d)
{
    d.Field("ExplosionPrefab", &Projectile::ExplosionPrefab)
        .Field("Trail", &Projectile::Trail)
        .Field("ExplosionRange", &Projectile::ExplosionRange)
        .Field("ExplosionDamage", &Projectile::ExplosionDamage)
        .Field("ExplosionForce", &Projectile::ExplosionForce)
        .Field("ProjectileDamage", &Projectile::ProjectileDamage)
        .Field("HitDamageType", &Projectile::HitDamageType)
        .Field("DefenceIgnorance", &Projectile::DefenceIgnorance);
}

} // namespace Game::Weapons
