#pragma once

#include "src/weapons/RangedWeapon.h"

namespace engine {
class Rigidbody;
}

namespace Game::Weapons {

class Projectile;

// A launcher: rocket launchers, grenade guns and the guns of tanks and walking machines. Its shots are pooled
// projectiles that fly under physics (or home in) and explode, not rays.
class RangeWeaponProjectile : public RangedWeapon {
public:
    static constexpr float MinDistanceForShoot = 1.0f;

    engine::Ref<engine::GameObject> Projectile; // the projectile's template
    float ProjectileSpeedRate = 50.0f;
    float CurveRate = 0.0f; // upward bias of the launch direction
    engine::Ref<engine::Rigidbody> BaseRigidbody; // the carrying vehicle's body, whose speed the launch takes

    // Towards the crosshair.
    void Attack(Character::HitEntity* owner) override;
    // Along a direction, without scatter.
    void Attack(Character::HitEntity* owner, const engine::Vector3& direction) override;
    using RangedWeapon::Attack;
    // A homing projectile to a point, or after a target (nothing flies when the target is the owner).
    void HomingAttack(Character::HitEntity* owner, const engine::Vector3& targetPosition);
    void HomingAttack(Character::HitEntity* owner, Character::HitEntity* target);

    static void Declare(engine::Declaration<RangeWeaponProjectile>& d);

private:
    engine::Vector3 BaseVelocity() const;
    engine::Transform& MuzzleTransform() const;
    // A projectile from the pool at the muzzle, turned as the muzzle.
    engine::GameObject& TakeProjectile() const;
    // Sends a taken projectile along `direction` and sets it up with the launcher's direct-hit values.
    void Launch(engine::GameObject& projectile, const engine::Vector3& direction) const;
    // The ray met something closer than the muzzle can clear: the hit and the blast happen at once.
    void PointBlank(const engine::Vector3& aimPoint, const engine::Vector3& direction, Character::HitEntity* hit) const;
};

} // namespace Game::Weapons
