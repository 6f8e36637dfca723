/*
 * Fires a walking machine's two lasers and its launcher from the frame update while their buttons
 * are held. Init borrows the three weapons and hooks their events, Update sends them through the
 * camera's aim, and DeInit returns them. The lasers must pass a direction test that the launcher
 * skips; the launcher instead chooses between a straight and a homing shot. The driver is looked
 * up for each shot, so a change in the vehicle status counts at once.
 */
#include "src/vehicles/guns/MechGunController.h"

#include "src/character/ITargeting.h"
#include "src/input/Controls.h"
#include "src/input/MechControlPanel.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/vehicles/guns/GunMounts.h"
#include "src/vehicles/guns/GunWeapons.h"
#include "src/weapons/RangeWeaponProjectile.h"
#include "src/weapons/projectiles/HomingProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Mech {

void MechGunController::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void MechGunController::Init(Vehicle::DrivableVehicle& mech)
{
    const auto* mount = dynamic_cast<const Vehicle::IMechGunMount*>(&mech);
    // A body without the interface yields empty points, so the one test below covers both a wrong
    // body and a missing point.
    const Vehicle::MechGunPoints points = mount ? mount->GetMechGunPoints() : Vehicle::MechGunPoints{};
    if (!points.LasergunPoint1 || !points.LasergunPoint2 || !points.LauncherPoint1) {
        Vehicle::Guns::ReportSilent(gameObject(), "the walking machine has no laser and launcher points");
        return;
    }
    if (!RangedWeaponPrefab || !LauncherPrefab) {
        Vehicle::Guns::ReportSilent(gameObject(), "no laser or launcher template");
        return;
    }
    currentMech = &mech;
    vehStatus = mech.GetVehicleStatus();
    // An indicator already set wins over the panel's. The panel is asked only here, so it has to
    // exist by now for the reload to be shown.
    if (!RechargeIndicator && GlobalComponent::MechControlPanel::Exists())
        RechargeIndicator = GlobalComponent::MechControlPanel::Instance().ReloadIndicator;
    Character::HitEntity* driver = vehStatus ? vehStatus->GetVehicleDriver() : nullptr;

    engine::Transform& launcherPoint = points.LauncherPoint1->transform();
    // The launcher hangs under the launch point's parent, or under the point itself when it has
    // none. Its Muzzle is the point in both cases.
    engine::Transform& launcherHolder = launcherPoint.Parent() ? *launcherPoint.Parent() : launcherPoint;
    rangeWeaponProjectile =
        Vehicle::Guns::TakeWeapon<Weapons::RangeWeaponProjectile>(LauncherPrefab->gameObject(), launcherHolder, driver);
    rangeWeaponProjectile->Muzzle = &launcherPoint;
    rangeWeaponProjectile->PerformAttackEvent.Set({this, &MechGunController::LauncherAttackEvent});

    rangedWeapon1 = Vehicle::Guns::TakeWeapon<Weapons::RangedWeapon>(RangedWeaponPrefab->gameObject(),
                                                                      points.LasergunPoint1->transform(), driver);
    rangedWeapon2 = Vehicle::Guns::TakeWeapon<Weapons::RangedWeapon>(RangedWeaponPrefab->gameObject(),
                                                                      points.LasergunPoint2->transform(), driver);
    // Only the first laser carries the sound hook, so a volley from both plays one attack sound,
    // not two.
    rangedWeapon1->PerformAttackEvent.Set({this, &MechGunController::LaserAttack});
    for (Weapons::RangedWeapon* laser : {rangedWeapon1.Get(), rangedWeapon2.Get()}) {
        laser->InflictDamageEvent.Set(&Vehicle::Guns::InflictDamage);
        laser->SetScatterCalculateFromMuzzle(true);
    }
}

void MechGunController::DeInit()
{
    Vehicle::Guns::ReturnWeapon(rangedWeapon1.Get());
    Vehicle::Guns::ReturnWeapon(rangedWeapon2.Get());
    Vehicle::Guns::ReturnWeapon(rangeWeaponProjectile.Get());
    rangedWeapon1 = nullptr;
    rangedWeapon2 = nullptr;
    // Update tests this reference first, so clearing it is what stops the gun from polling the
    // buttons.
    rangeWeaponProjectile = nullptr;
    currentMech = nullptr;
    vehStatus = nullptr;
}

// Measures how far the direction leans sideways from the machine's backward axis. With the machine
// level and the limit at 25, a level shot 20 degrees off straight back has a side part of about
// 0.34, which asin turns back into 20, and passes; one at 30 degrees is refused. Height is not
// part of this angle and enters only through the dot test.
bool MechGunController::DirectionPermittedForShooting(const engine::Vector3& direction) const
{
    if (!LimitedShotDirections)
        return true;
    if (!currentMech)
        return false;
    const engine::Vector3 n = direction.Normalized();
    const engine::Vector3 f = currentMech->transform().Forward();
    // The dot test has to come before the angle, because asin cannot tell front from back:
    // straight ahead also gives 0 degrees. A limit of -0.2 refuses what lies less than about 101.5
    // degrees from forward.
    if (engine::Vector3::Dot(f, n) > PermittedDotLimit)
        return false;
    const float side = engine::Vector3::Cross(n, f).y;
    // Rounding can push the value slightly past 1, where asin would give NaN; the clamp prevents
    // that.
    const float angle = std::asin(std::clamp(side, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    return std::abs(angle) <= static_cast<float>(PermittedAngleForShooting);
}

Character::HitEntity* MechGunController::Driver() const
{
    return vehStatus ? vehStatus->GetVehicleDriver() : nullptr;
}

void MechGunController::Update()
{
    if (!rangeWeaponProjectile)
        return;
    if (GlobalComponent::Controls::GetButton(std::string(SecondWeaponShootStateName)))
        FireLauncher();
    if (GlobalComponent::Controls::GetButton(std::string(FirstWeaponShootStateName))) {
        // The lasers need no test of their own, since Init takes them along with the launcher and
        // DeInit drops them together.
        FireLaser(*rangedWeapon1);
        FireLaser(*rangedWeapon2);
    }
    if (RechargeIndicator)
        RechargeIndicator->SetFillAmount(rangeWeaponProjectile->GetRechargeStatus());
}

void MechGunController::FireLauncher()
{
    Character::ITargeting* aiming = Character::ITargeting::Find();
    if (!aiming)
        return;
    Weapons::RangeWeaponProjectile& launcher = *rangeWeaponProjectile;
    Character::HitEntity* driver = Driver();
    // One aim result serves the three branches below: the direction for a plain projectile, the
    // target for a homing one, and the hit position when the crosshair is on nobody.
    const Character::CrosshairShot shot =
        aiming->GunShotFromCamera(driver, launcher.GetScatterVector(), launcher.AttackDistance, &launcher);
    // The projectile is examined at each shot, so the choice follows whatever the launcher carries
    // now. A launcher with no projectile set takes the plain branch.
    if (!launcher.Projectile || !launcher.Projectile->GetComponent<Weapons::HomingProjectile>())
        launcher.Attack(driver, shot.Direction);
    else if (Character::HitEntity* target = shot.Target)
        launcher.HomingAttack(driver, target);
    else
        launcher.HomingAttack(driver, shot.HitPosition);
}

void MechGunController::FireLaser(Weapons::RangedWeapon& laser)
{
    Character::ITargeting* aiming = Character::ITargeting::Find();
    if (!aiming)
        return;
    Character::HitEntity* driver = Driver();
    // Each laser asks with its own scatter, so the two directions can differ and one may be
    // permitted while the other is held back.
    const engine::Vector3 direction =
        aiming->GunShotFromCamera(driver, laser.GetScatterVector(), laser.AttackDistance, &laser).Direction;
    if (DirectionPermittedForShooting(direction))
        laser.Attack(driver, direction);
}

void MechGunController::LaserAttack(Weapons::Weapon* weapon) { weapon->PlayAttackSound(audioSource.Get()); }

void MechGunController::LauncherAttackEvent(Weapons::Weapon*)
{
    // The launcher's sound goes through the point sound manager, not through audioSource, which
    // the laser sound uses.
    Vehicle::Guns::PlayShotAtPoint(*rangeWeaponProjectile);
    rangeWeaponProjectile->RechargeCall();
}

void MechGunController::Declare(engine::Declaration<MechGunController>& d)
{
    d.Field("LimitedShotDirections", &MechGunController::LimitedShotDirections)
        .Field("PermittedAngleForShooting", &MechGunController::PermittedAngleForShooting)
        .Field("RangedWeaponPrefab", &MechGunController::RangedWeaponPrefab)
        .Field("LauncherPrefab", &MechGunController::LauncherPrefab)
        .Field("RechargeIndicator", &MechGunController::RechargeIndicator);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::MechGunController);
