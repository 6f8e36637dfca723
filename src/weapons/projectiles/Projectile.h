#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "src/character/DamageType.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
struct Collision;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Combat {
class Explosion;
}

namespace Game::Weapons {

// A pooled object that a launcher sends flying; it hurts what it hits directly, then starts its explosion and
// goes back to its pool. Every launch starts from the template's values: what one launch is given is not
// carried into the next.
class Projectile : public engine::Component {
public:
    static constexpr float KeepTemplateValue = -1.0f;

    engine::Ref<engine::GameObject> ExplosionPrefab;
    engine::Ref<engine::TrailRenderer> Trail;
    float ExplosionRange = 10.0f;
    float ExplosionDamage = 100.0f;
    float ExplosionForce = 1000.0f;
    float ProjectileDamage = 0.0f;
    Character::DamageType HitDamageType = Character::DamageType::Explosion;
    float DefenceIgnorance = 0.0f;

    // Impact: explode and go back.
    virtual void onHit() = 0;
    // The full form with no explosion damage, the template's projectile damage, an explosion hit, no reduction.
    void Init(Character::HitEntity* projectileOwner);
    // -1 for a damage keeps the template's value.
    virtual void Init(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                      Character::DamageType damageType, float damageReduction) = 0;
    // Stops and goes back to its pool.
    virtual void DeInit() = 0;

    void SetTrailActive(bool value);

    static void Declare(engine::Declaration<Projectile>& d);

protected:
    // A launch's start: the declared fields back to the template's (for a projectile from a pool), then the
    // launch's hit type and reduction, and its damages unless -1.
    void TakeLaunchValues(float explosionMaxDamage, float projectileDamage, Character::DamageType damageType,
                          float damageReduction);
    // The direct hit on what the contact reached, when it is damageable, at the first contact point.
    static void HitDirectly(Character::HitEntity& entity, const engine::Collision& collision, Character::DamageType type,
                            Character::HitEntity* owner, float damage, float defenceReduction);
    // An explosion of ExplosionPrefab from the pool at the projectile's position, or none without one.
    Combat::Explosion* TakeExplosion();
    // The end of a flight: the trail off and the body, when there is one, at rest.
    void EndFlight(engine::Rigidbody* body);
    // Back to the pool, when there is one.
    void ReturnToPool();
};

} // namespace Game::Weapons
