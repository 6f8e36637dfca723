/*
 * Fits a tank with a working gun and drives its barrel and shot. Mount checks the turret points,
 * hinge joint, rigid body and launcher before it stores any of them, so a refused tank leaves the
 * members as they were. AimBarrel and Shot then use the stored parts unchecked and may be called
 * only after Mount has returned true. Release gives up the launcher, which is what Mounted tests,
 * but keeps the other references.
 */
#include "src/vehicles/guns/TurretGun.h"

#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/guns/GunMounts.h"
#include "src/vehicles/guns/GunWeapons.h"
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Game::Vehicle {

bool TurretGun::Mount(const engine::GameObject& gun, DrivableVehicle& tank, engine::GameObject* launcherPrefab,
                      Character::HitEntity* driver, const Settings& settings)
{
    const auto* mount = dynamic_cast<const ITankGunMount*>(&tank);
    const TurretPoints points = mount ? mount->GetTurretPoints() : TurretPoints{};
    if (!points.Tower || !points.MainGun || !points.MainGunOut) {
        Guns::ReportSilent(gun, "the tank has no turret, barrel and barrel mouth");
        return false;
    }
    auto* hinge = points.Tower->GetComponent<engine::HingeJoint>();
    auto* body = points.Tower->GetComponent<engine::Rigidbody>();
    if (!hinge || !body) {
        Guns::ReportSilent(gun, "the turret " + points.Tower->Name() + " is not on a hinge joint");
        return false;
    }
    // The launcher is taken last, once the turret has passed its checks, so the earlier refusals
    // have no weapon to give back.
    auto* launcher = launcherPrefab ? Guns::TakeWeapon<Weapons::RangeWeaponProjectile>(
                                          *launcherPrefab, points.MainGunOut->transform(), driver)
                                    : nullptr;
    if (!launcher) {
        Guns::ReportSilent(gun, "no launcher template");
        return false;
    }
    tower = points.Tower;
    mainGun = points.MainGun;
    mainGunOut = points.MainGunOut;
    weapon = launcher;
    rigidBody = body;
    rigidBody->SetMaxAngularVelocity(settings.MaximumAngularVelocity);
    joint = hinge;
    ConfigureJoint(settings);
    return true;
}

void TurretGun::ConfigureJoint(const Settings& settings) const
{
    if (!settings.UseLimitsForRotation) {
        joint->SetUseLimits(false);
        return;
    }
    // Only min and max are replaced; the joint's other limit values are kept. A limit of 160 gives
    // the range -160 to 160.
    engine::JointLimits limits = joint->Limits();
    limits.min = -static_cast<float>(settings.MaximumRotaitonLimit);
    limits.max = static_cast<float>(settings.MaximumRotaitonLimit);
    joint->SetLimits(limits);
    joint->SetUseLimits(true);
}

void TurretGun::Release(const Settings& settings)
{
    Guns::ReturnWeapon(weapon.Get());
    weapon = nullptr;
    if (mainGun) {
        engine::Transform& barrel = mainGun->transform();
        const engine::Vector3 angles = barrel.EulerAngles();
        // Negative pitch is up, so a MaxElevationLimit of 25 sets -25, while yaw and roll stay as
        // they were.
        barrel.SetEulerAngles({-settings.MaxElevationLimit, angles.y, angles.z});
    }
}

void TurretGun::AimBarrel(const engine::Vector3& target, float deltaTime, const Settings& settings) const
{
    engine::Transform& barrel = mainGun->transform();
    const engine::Vector3 toTarget = target - barrel.Position();
    // A target exactly at the barrel's position gives no direction to look in, so the barrel then
    // keeps its rotation. Otherwise it covers a share of the remaining angle: 0.02 s at speed 5 is
    // a tenth of it.
    if (toTarget.SqrMagnitude() > 0.0f)
        barrel.SetRotation(engine::Quaternion::Slerp(barrel.Rotation(), engine::Quaternion::LookRotation(toTarget),
                                                     deltaTime * static_cast<float>(settings.MainGunSlerpSpeed)));
    LimitElevation(barrel, settings.MinElevationLimit, settings.MaxElevationLimit);
}

void TurretGun::LimitElevation(engine::Transform& barrel, float minElevation, float maxElevation)
{
    // The branches read the angle as 0 to 360, so upward pitch arrives as a large number. With
    // limits 10 and 25, 30 is clamped to 10, and 330 becomes -30 and then -25. Yaw and roll are
    // zeroed, which keeps the barrel in line with its parent. Neither limit may be negative,
    // because std::clamp needs its low bound not above the high one.
    const float x = barrel.LocalEulerAngles().x;
    if (x > 0.0f && x < 180.0f) // pointing down
        barrel.SetLocalEulerAngles({std::clamp(x, -minElevation, minElevation), 0.0f, 0.0f});
    else if (x > 180.0f && x < 360.0f) // pointing up
        barrel.SetLocalEulerAngles({std::clamp(x - 360.0f, -maxElevation, maxElevation), 0.0f, 0.0f});
}

void TurretGun::Shot(const Settings& settings) const
{
    Guns::PlayShotAtPoint(*weapon);
    // VelocityChange ignores the body's mass, so FirekickForce acts as a change of speed, directed
    // against the turret's forward axis.
    if (rigidBody)
        rigidBody->AddForce(-tower->transform().Forward() * static_cast<float>(settings.FirekickForce),
                            engine::ForceMode::VelocityChange);
    weapon->RechargeCall();
}

} // namespace Game::Vehicle
