#pragma once

#include "engine/math/Vector3.h"
#include "src/weapons/projectiles/Projectile.h"

namespace engine {
class Rigidbody;
class SphereCollider;
struct Collision;
} // namespace engine

namespace Game::Weapons {

// A missile moved along straight legs: first to a waypoint offset from the launch, then to a target point or a
// moving target. Its contact collider is off until it is armed. One sent to a point explodes when it gets
// there, and every one explodes after MaxLifeTime at the latest, so none flies or hangs in the air forever.
class HomingProjectile : public Projectile {
public:
    static constexpr float ArmDistance = 1.2f;
    static constexpr float WaypointReached = 0.1f;
    static constexpr float EndReached = 0.01f;

    engine::Vector3 FirstPoint{0, 2, 2}; // first waypoint, offset from the launch position
    float Speed = 10.0f;
    float MaxLifeTime = 10.0f;

    void onHit() override;
    using Projectile::Init;
    // The plain form: flies under physics.
    void Init(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
              Character::DamageType damageType, float damageReduction) override;
    // Towards a point.
    void Init(const engine::Vector3& position, Character::HitEntity* projectileOwner, float explosionMaxDamage,
              float projectileDamage, Character::DamageType damageType, float damageReduction);
    // Towards a target, following it.
    void Init(Character::HitEntity* target, Character::HitEntity* projectileOwner, float explosionMaxDamage,
              float projectileDamage, Character::DamageType damageType, float damageReduction);
    void DeInit() override;

    // The target's aim point into endPosition; false once the target is gone.
    bool AimAtTarget();
    bool Armed() const;
    bool HomingToFirstPos() const { return homingToFirstPos; }
    bool HomingToTarget() const { return homingToTarget; }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<HomingProjectile>& d);

private:
    // The shared start of every form: the template's values, then what this launch is given.
    void Begin(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
               Character::DamageType damageType, float damageReduction);
    // The first waypoint along the projectile's own axes, for the homing forms.
    void StartFirstLeg();
    // Moves `Speed` further along the leg from startPosition to `aim`; true once within `reached` of it.
    bool Advance(const engine::Vector3& aim, float legLength, float reached);
    void SetArmed(bool value);

    float homingStep = 0.0f;
    float launchTime = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::Ref<Character::HitEntity> currentOwner;
    engine::Ref<Character::HitEntity> currentTarget;
    engine::Vector3 currentTargetPos;
    engine::Vector3 endPosition;
    engine::Vector3 startPosition;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    bool isSimple = false;
};

} // namespace Game::Weapons
