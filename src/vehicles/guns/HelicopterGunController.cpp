/*
 * Fires a helicopter's minigun and rockets in the fixed step while their buttons are held and it
 * is off the ground. Init borrows both weapons, hangs them on the body's points and hooks their
 * events; DeInit has to run before another Init, which would overwrite the references to the
 * borrowed pair. For a shot, Fire takes the camera's aim, LimitShotDirection bends it into the
 * weapon's limits, and the weapon's attack event comes back here for the sound and, for rockets,
 * the step to the next launch point.
 */
#include "src/vehicles/guns/HelicopterGunController.h"

#include "src/character/ITargeting.h"
#include "src/input/Controls.h"
#include "src/input/HelicopterControlPanel.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/vehicles/guns/GunMounts.h"
#include "src/vehicles/guns/GunWeapons.h"
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Vehicle {

void HelicopterGunController::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void HelicopterGunController::Init(DrivableVehicle& helicopter, Character::HitEntity* driver)
{
    const auto* mount = dynamic_cast<const IHelicopterGunMount*>(&helicopter);
    engine::GameObject* minigunPoint = mount ? mount->GetMinigunPoint() : nullptr;
    // Both refusals come before any member is set, so a gun that reports one holds no weapon and
    // Flying keeps it idle.
    if (!mount || mount->GetRocketsPoints().empty() || !mount->GetRocketsPoints().front() || !minigunPoint) {
        Guns::ReportSilent(gameObject(), "the helicopter has no minigun point or launch points");
        return;
    }
    if (!MinigunPrefab || !LauncherPrefab) {
        Guns::ReportSilent(gameObject(), "no minigun or launcher template");
        return;
    }
    currentHelicopter = &helicopter;
    launcherPoints = mount->GetRocketsPoints();
    helicopterController = helicopter.Controller();
    vehStatus = helicopter.GetVehicleStatus();

    minigunInstance =
        Guns::TakeWeapon<Weapons::RangedWeapon>(MinigunPrefab->gameObject(), minigunPoint->transform(), driver);
    minigunInstance->Muzzle = &minigunPoint->transform();
    minigunInstance->PerformAttackEvent.Set({this, &HelicopterGunController::MinigunAttack});
    minigunInstance->InflictDamageEvent.Set(&Guns::InflictDamage);
    minigunInstance->SetScatterCalculateFromMuzzle(true);

    // The launcher itself stays at the first point; later only its Muzzle moves from point to
    // point.
    engine::Transform& firstPoint = launcherPoints.front()->transform();
    launcherInstance = Guns::TakeWeapon<Weapons::RangeWeaponProjectile>(LauncherPrefab->gameObject(), firstPoint, driver);
    launcherInstance->Muzzle = &firstPoint;
    launcherInstance->BaseRigidbody = helicopter.MainRigidbody();
    launcherInstance->PerformAttackEvent.Set({this, &HelicopterGunController::LauncherAttack});
    launcherInstance->RechargeStartedEvent.Set({this, &HelicopterGunController::RechargeStarted});
    launcherInstance->SetScatterCalculateFromMuzzle(true);
}

void HelicopterGunController::DeInit()
{
    Guns::ReturnWeapon(minigunInstance.Get());
    // ReturnWeapon leaves this hook alone. It points at this gun, so it is taken off before the
    // launcher can serve someone else.
    if (launcherInstance)
        launcherInstance->RechargeStartedEvent.Clear();
    Guns::ReturnWeapon(launcherInstance.Get());
    minigunInstance = nullptr;
    launcherInstance = nullptr;
    currentHelicopter = nullptr;
    helicopterController = nullptr;
    vehStatus = nullptr;
}

bool HelicopterGunController::Flying() const
{
    // The body is asked again on each call because IsGrounded changes during the drive. Init takes
    // both weapons or neither, so testing the minigun answers for the launcher too.
    const auto* mount = dynamic_cast<const IHelicopterGunMount*>(currentHelicopter.Get());
    return mount && minigunInstance && helicopterController && helicopterController->IsInitialized &&
           !mount->IsGrounded();
}

void HelicopterGunController::FixedUpdate()
{
    if (!Flying())
        return;
    UpdateIndicator();
    if (GlobalComponent::Controls::GetButton(std::string(MinigunShootStateName)))
        Fire(*minigunInstance, MinigunXMaxAngle, MinigunYMaxAngle);
    if (GlobalComponent::Controls::GetButton(std::string(LauncherShootStateName))) {
        // Set before Fire, so that the shot uses the current point. The index moves only in
        // LauncherAttack, so holding the button does not by itself skip points.
        launcherInstance->Muzzle = &launcherPoints[static_cast<std::size_t>(currentLauncherPointIndex)]->transform();
        Fire(*launcherInstance, LauncherXMaxAngle, LauncherYMaxAngle);
    }
}

void HelicopterGunController::UpdateIndicator()
{
    // The panel may appear after Init, so it is looked up until an indicator is found.
    if (!shootIndicator && HelicopterControlPanel::Exists())
        shootIndicator = HelicopterControlPanel::Instance().ReloadIndicator;
    if (shootIndicator)
        shootIndicator->SetFillAmount(1.0f - launcherInstance->GetRechargeStatus());
}

void HelicopterGunController::Fire(Weapons::RangedWeapon& weapon, float xMaxAngle, float yMaxAngle)
{
    Character::ITargeting* aiming = Character::ITargeting::Find();
    if (!aiming)
        return;
    // The attack is made in the name of whoever drives now; with no driver in the status, the
    // owner set at Init stands in.
    Character::HitEntity* driver = vehStatus ? vehStatus->GetVehicleDriver() : nullptr;
    if (!driver)
        driver = weapon.WeaponOwner();
    const engine::Vector3 direction =
        aiming->GunShotFromCamera(weapon.WeaponOwner(), weapon.GetScatterVector(), weapon.AttackDistance, &weapon).Direction;
    weapon.Attack(driver, LimitShotDirection(currentHelicopter->transform(), direction, xMaxAngle, yMaxAngle));
}

// Works in the frame's own axes, where z is forward: the aim becomes a yaw and a pitch, each is
// clamped, and a unit vector built from the two is turned back to world space. A level aim 60
// degrees to one side leaves the minigun at 45 degrees and the launcher at 10.
engine::Vector3 HelicopterGunController::LimitShotDirection(const engine::Transform& frame,
                                                            const engine::Vector3& aimed, float xMaxAngle,
                                                            float yMaxAngle)
{
    engine::Vector3 local = frame.InverseTransformDirection(aimed).Normalized();
    // A zero aim has no angles to limit, so the shot goes straight ahead.
    if (local.SqrMagnitude() == 0.0f)
        return frame.Forward();
    local.z = std::abs(local.z); // never backwards
    // With z made non-negative, the yaw lies between -90 and 90 before the clamp. An aim of (0.6,
    // 0, -0.8) is mirrored to (0.6, 0, 0.8), about 36.9 degrees, which the minigun keeps and the
    // launcher cuts to 10.
    const float yaw = std::clamp(std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg, -xMaxAngle, xMaxAngle);
    // Pitch is measured against the length in the x-z plane, not against z alone, so an aim to the
    // side does not read as steeper than it is. Straight up gives 90 degrees and is cut to 70.
    const float pitch = std::clamp(std::atan2(local.y, std::hypot(local.x, local.z)) * engine::Mathf::Rad2Deg,
                                   -yMaxAngle, yMaxAngle);
    const float yawRad = yaw * engine::Mathf::Deg2Rad;
    const float pitchRad = pitch * engine::Mathf::Deg2Rad;
    const engine::Vector3 limited{std::sin(yawRad) * std::cos(pitchRad), std::sin(pitchRad),
                                  std::cos(yawRad) * std::cos(pitchRad)};
    return frame.TransformDirection(limited);
}

void HelicopterGunController::MinigunAttack(Weapons::Weapon* weapon) { weapon->PlayAttackSound(audioSource.Get()); }

// Runs after the shot has used its Muzzle, so the new index counts for the next rocket. With three
// points it goes 0, 1, 2, 0; with one it stays at 0.
void HelicopterGunController::LauncherAttack(Weapons::Weapon* weapon)
{
    // Rockets leave the launch points in turn.
    if (++currentLauncherPointIndex >= static_cast<int>(launcherPoints.size()))
        currentLauncherPointIndex = 0;
    weapon->PlayAttackSound(audioSource.Get());
}

void HelicopterGunController::RechargeStarted(Weapons::Weapon*)
{
    launcherInstance->PlayRechargeSound(audioSource.Get());
}

void HelicopterGunController::Declare(engine::Declaration<HelicopterGunController>& d)
{
    d.Field("MinigunPrefab", &HelicopterGunController::MinigunPrefab)
        .Field("LauncherPrefab", &HelicopterGunController::LauncherPrefab);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::HelicopterGunController);
