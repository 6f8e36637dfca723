/*
 * Takes a pooled, physics-driven projectile from launch to return. Init stores the launch values
 * and the owner, works out the blast and hangs on the smoke trail. A contact deals the direct
 * damage, then onHit sets off the explosion and DeInit ends the flight and gives the object back.
 * Since the same object is launched again and again, Init has to set the per-flight state anew
 * each time.
 */
#include "src/weapons/projectiles/BallisticProjectile.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"
#include "src/weapons/HeroWeapons.h"

namespace Game::Weapons {

void BallisticProjectile::Init(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                               Character::DamageType damageType, float damageReduction)
{
    TakeLaunchValues(explosionMaxDamage, projectileDamage, damageType, damageReduction);
    // Looked up on the first launch only; the reused object keeps its body.
    if (!rigidBody)
        rigidBody = GetComponent<engine::Rigidbody>();
    currentOwner = projectileOwner;
    // Starts again from ExplosionDamage, which TakeLaunchValues must have settled by now, so the
    // hero's multiplier doesn't pile up over launches: 100 at 1.2 is 120 every time, not 144 on
    // the second. A null owner fails the cast below and keeps the plain values.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (dynamic_cast<Character::CharacterController::Player*>(projectileOwner)) {
        finalExplosionDamage *= HeroStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= HeroStat(StatsList::ExplosionForceMult);
    }
    SetTrailActive(true);
    AttachDetachedTrail();
}

void BallisticProjectile::AttachDetachedTrail()
{
    engine::GameObject* prefab = DetachedTrail.Get();
    if (!prefab)
        return;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* trail = pool.GetFromPool(*prefab, transform().Position());
    trail->transform().SetParent(&transform(), false);
    trail->transform().SetLocalPosition(engine::Vector3::Zero());
    trail->transform().SetLocalRotation(engine::Quaternion::Identity());
    if (auto* smoke = trail->GetComponent<engine::ParticleSystem>())
        smoke->Play();
    // The callback captures a reference and a copy of the time, not the projectile itself, and the
    // trail may be gone by the time it runs, hence the check inside.
    const engine::Ref<engine::GameObject> kept = trail;
    const float lifeTime = DetachedTrailLifeTime;
    // The smoke stays where the projectile flew, and fades out before it goes back.
    pool.AddBeforeReturnEvent(&gameObject(), engine::Delegate<engine::GameObject&>([kept, lifeTime](engine::GameObject&) {
        engine::GameObject* smokeObject = kept.Get();
        if (!smokeObject)
            return;
        // Must be released before the projectile goes back, or the smoke would leave together with
        // its parent.
        smokeObject->transform().SetParent(nullptr, true);
        auto* smoke = smokeObject->GetComponent<engine::ParticleSystem>();
        if (smoke)
            smoke->Stop();
        GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
        // Particles still alive at the end of the delay are wiped, so the next projectile to get
        // this trail doesn't start with old smoke.
        pools.AddBeforeReturnEvent(smokeObject, engine::Delegate<engine::GameObject&>([](engine::GameObject& o) {
            if (auto* s = o.GetComponent<engine::ParticleSystem>())
                s->Clear();
        }));
        pools.ReturnToPoolWithDelay(smokeObject, lifeTime);
    }));
}

void BallisticProjectile::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision); }

void BallisticProjectile::OnContact(const engine::Collision& collision)
{
    if (auto* entity = collision.gameObject().GetComponent<Character::HitEntity>()) {
        const Character::HitEntity* owner = currentOwner.Get();
        // Returning here skips onHit as well, so there is no blast and the projectile stays in
        // flight. If the owner has been destroyed meanwhile, this test is passed over and the hit
        // counts.
        if (owner && owner->Faction == Faction::Player && entity->Faction == Faction::Player)
            return; // the hero's shot passes its own side by
        HitDirectly(*entity, collision, HitDamageType, currentOwner.Get(), ProjectileDamage, DefenceIgnorance);
    }
    // Reached for walls and ground as well as for entities. It comes last because DeInit clears
    // currentOwner, which the direct hit needs.
    onHit();
}

void BallisticProjectile::onHit()
{
    // The explosion is optional; without one only the flight ends.
    if (Combat::Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), finalExplosionDamage, ExplosionRange, finalExplosionForce);
    DeInit();
}

void BallisticProjectile::Stop()
{
    EndFlight(rigidBody.Get());
    currentOwner = nullptr;
}

void BallisticProjectile::DeInit()
{
    Stop();
    ReturnToPool();
}

void BallisticProjectile::Declare(engine::Declaration<BallisticProjectile>& d)
{
    d.Inherit<Projectile>()
        .Field("DetachedTrail", &BallisticProjectile::DetachedTrail)
        .Field("DetachedTrailLifeTime", &BallisticProjectile::DetachedTrailLifeTime);
}

ENGINE_REGISTER_TYPE(Game::Weapons::BallisticProjectile);

} // namespace Game::Weapons
