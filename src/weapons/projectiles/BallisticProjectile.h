#pragma once

#include "src/weapons/projectiles/Projectile.h"

namespace engine {
class Rigidbody;
struct Collision;
} // namespace engine

namespace Game::Weapons {

// A projectile that flies on the physics engine and explodes at its first contact, leaving its smoke trail in
// the world for a while.
class BallisticProjectile : public Projectile {
public:
    engine::Ref<engine::GameObject> DetachedTrail; // particle emitter template, optional
    float DetachedTrailLifeTime = 3.0f;

    void onHit() override;
    using Projectile::Init;
    void Init(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              Character::DamageType damageType, float damageReduction) override;
    void DeInit() override;

    float FinalExplosionDamage() const { return finalExplosionDamage; }
    float FinalExplosionForce() const { return finalExplosionForce; }
    Character::HitEntity* CurrentOwner() const { return currentOwner.Get(); }

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<BallisticProjectile>& d);

protected:
    // The contact handler.
    virtual void OnContact(const engine::Collision& collision);
    // Zeroes the body's velocities and forgets the owner.
    void Stop();

    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<Character::HitEntity> currentOwner;
    float finalExplosionDamage = 0.0f;
    float finalExplosionForce = 0.0f;

private:
    void AttachDetachedTrail();
};

} // namespace Game::Weapons
