/*
 * Fires pooled projectiles where its base class casts damaging rays. The attack methods first pass
 * PrepareAttack, which checks the weapon's state and spends the round, and end with the shoot
 * alarm. Between the two, the crosshair attack uses a ray to find its aim point and to tell a
 * launch from a point-blank blast, the direction attack launches straight away, and the homing
 * attacks hand the target to the projectile.
 */
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/camera/MultiCamera.h"
#include "src/character/HitEntity.h"
#include "src/combat/Explosion.h"
#include "src/combat/TargetManager.h"
#include "src/core/PoolManager.h"
#include "src/weapons/projectiles/BallisticProjectile.h"
#include "src/weapons/projectiles/HomingProjectile.h"

namespace Game::Weapons {

namespace {
constexpr float MissedAimDistance = 100.0f; // a shot that hits nothing flies towards this far along the aim
}

engine::Vector3 RangeWeaponProjectile::BaseVelocity() const
{
    // A launcher without a carrying body adds no speed of its own.
    return BaseRigidbody ? BaseRigidbody->Velocity() : engine::Vector3::Zero();
}

engine::Transform& RangeWeaponProjectile::MuzzleTransform() const { return Muzzle ? *Muzzle : transform(); }

engine::GameObject& RangeWeaponProjectile::TakeProjectile() const
{
    const engine::Transform& muzzle = MuzzleTransform();
    return *GlobalComponent::PoolManager::Instance().GetFromPool(*Projectile, muzzle.Position(), muzzle.Rotation());
}

void RangeWeaponProjectile::Launch(engine::GameObject& projectile, const engine::Vector3& direction) const
{
    // VelocityChange sets speed regardless of mass. The upward bias is added after normalizing: a
    // level direction with CurveRate 0.1 and rate 50 gives 50 forward and 5 up, plus the carrier's
    // velocity.
    if (auto* body = projectile.GetComponent<engine::Rigidbody>())
        body->AddForce((direction.Normalized() + engine::Vector3::Up() * CurveRate) * ProjectileSpeedRate + BaseVelocity(),
                       engine::ForceMode::VelocityChange);
    if (auto* shot = projectile.GetComponent<Weapons::Projectile>())
        shot->Init(WeaponOwner(), Weapons::Projectile::KeepTemplateValue, Damage, WeaponDamageType, DefenceIgnorence);
}

void RangeWeaponProjectile::PointBlank(const engine::Vector3& aimPoint, const engine::Vector3& direction,
                                       Character::HitEntity* hit) const
{
    // Nothing is taken from the pool here: damage and blast values are read from the template
    // itself.
    const auto* shot = Projectile->GetComponent<Weapons::Projectile>();
    if (!shot)
        return;
    // The blast below does not depend on a direct hit, so a wall at arm's length sets it off as
    // well.
    if (hit)
        hit->OnHit(shot->HitDamageType, WeaponOwner(), shot->ProjectileDamage, aimPoint, direction, 0.0f);
    if (engine::GameObject* prefab = shot->ExplosionPrefab.Get())
        GlobalComponent::PoolManager::Instance()
            .GetFromPool<Combat::Explosion>(*prefab, aimPoint)
            ->Init(WeaponOwner(), shot->ExplosionDamage, shot->ExplosionRange, shot->ExplosionForce);
}

void RangeWeaponProjectile::Attack(Character::HitEntity* owner)
{
    if (!PrepareAttack() || !Projectile)
        return;
    engine::Vector3 direction;
    const Combat::CastResult& result =
        Combat::TargetManager::Instance()->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
    engine::Vector3 aimPoint = result.HitPosition;
    // Without a target the aim point is built from the camera, not the muzzle, so that it lies on
    // the crosshair's line.
    if (!result.TargetObject) {
        const Character::MultiCamera* camera = Combat::TargetManager::Instance()->Camera.Get();
        const engine::Vector3 from = camera ? camera->transform().Position() : MuzzleTransform().Position();
        aimPoint = from + direction * MissedAimDistance;
    }
    if (result.RayLength < MinDistanceForShoot) {
        PointBlank(aimPoint, direction, result.HitEntity.Get());
    } else {
        engine::GameObject& projectile = TakeProjectile();
        const engine::Transform& muzzle = MuzzleTransform();
        // The muzzle stands apart from the camera, so the launch is aimed from the muzzle at the
        // aim point; flying parallel to the camera's ray would pass beside the crosshair.
        engine::Vector3 toAim = aimPoint - muzzle.Position();
        // A negative dot product means more than 90 degrees off the muzzle's forward axis, which
        // would send the projectile back at the shooter.
        if (engine::Vector3::Dot(toAim, muzzle.Forward()) < 0.0f)
            toAim = direction; // the aim point lies behind the muzzle
        Launch(projectile, toAim);
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::Attack(Character::HitEntity* owner, const engine::Vector3& direction)
{
    if (!PrepareAttack() || !Projectile)
        return;
    // No ray is cast on this path, so there is no point-blank case: the projectile leaves the
    // muzzle whatever stands in front.
    Launch(TakeProjectile(), direction);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(Character::HitEntity* owner, const engine::Vector3& targetPosition)
{
    if (!PrepareAttack() || !Projectile)
        return;
    // No launch force is given here; the projectile receives its goal through Init.
    if (auto* missile = TakeProjectile().GetComponent<HomingProjectile>())
        missile->Init(targetPosition, WeaponOwner(), Weapons::Projectile::KeepTemplateValue, Damage, WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(Character::HitEntity* owner, Character::HitEntity* target)
{
    if (!PrepareAttack() || !Projectile)
        return;
    // The owner is ruled out after PrepareAttack, so such a shot still spends its round and raises
    // the alarm.
    if (target != owner)
        if (auto* missile = TakeProjectile().GetComponent<HomingProjectile>())
            missile->Init(target, WeaponOwner(), Weapons::Projectile::KeepTemplateValue, Damage, WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, target);
}

void RangeWeaponProjectile::Declare(engine::Declaration<RangeWeaponProjectile>& d)
{
    d.Inherit<RangedWeapon>()
        .Field("Projectile", &RangeWeaponProjectile::Projectile)
        .Field("ProjectileSpeedRate", &RangeWeaponProjectile::ProjectileSpeedRate)
        .Field("CurveRate", &RangeWeaponProjectile::CurveRate)
        .Field("BaseRigidbody", &RangeWeaponProjectile::BaseRigidbody);
}

ENGINE_REGISTER_TYPE(Game::Weapons::RangeWeaponProjectile);

} // namespace Game::Weapons
