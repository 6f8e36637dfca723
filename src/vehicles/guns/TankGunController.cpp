/*
 * Lets the player aim and fire a tank's gun: the fixed step turns the barrel and the turret, and
 * the frame update serves the fire button and the reload indicator. Both first ask Armed, which
 * needs a mounted turret and a running engine, so the gun takes no aim or fire input with the
 * engine off. Init mounts the turret and hooks the launcher's events; DeInit undoes that.
 */
#include "src/vehicles/guns/TankGunController.h"

#include "engine/math/Ray.h"
#include "src/character/ITargeting.h"
#include "src/input/Controls.h"
#include "src/input/TankControlPanel.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleController.h"
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace Game::Vehicle {

void TankGunController::Awake()
{
    // A source set through the declared field wins over the one on the gun's own object.
    if (!GunAudioSource)
        GunAudioSource = GetComponent<engine::AudioSource>();
}

void TankGunController::Init(DrivableVehicle& tank, Character::HitEntity* driver)
{
    currTankController = tank.Controller();
    // When mounting fails the controller is already stored, but Armed also asks for a mounted
    // turret, so the gun stays idle.
    if (!turret.Mount(gameObject(), tank, driver, *this))
        return;
    Weapons::RangeWeaponProjectile& launcher = *turret.Launcher();
    launcher.PerformAttackEvent.Set({this, &TankGunController::WeaponAttackEvent});
    launcher.RechargeStartedEvent.Set({this, &TankGunController::RechargeStarted});
}

void TankGunController::DeInit()
{
    // This hook was set here, not by the turret, so it is taken off here while the launcher is
    // still held.
    if (Weapons::RangeWeaponProjectile* launcher = turret.Launcher())
        launcher->RechargeStartedEvent.Clear();
    turret.Release(*this);
    currTankController = nullptr;
}

bool TankGunController::Armed() const
{
    return turret.Mounted() && currTankController && currTankController->EngineEnabled();
}

void TankGunController::FixedUpdate()
{
    Character::ITargeting* aiming = Character::ITargeting::Find();
    if (!Armed() || !aiming)
        return;
    const float deltaTime = engine::Time::DeltaTime();
    Weapons::RangeWeaponProjectile& launcher = *turret.Launcher();
    const Character::CrosshairShot shot =
        aiming->GunShotFromCamera(launcher.WeaponOwner(), launcher.GetScatterVector(), launcher.AimDistance(), &launcher);
    turret.AimBarrel(shot.HitPosition, deltaTime, *this);
    // The barrel follows the point the crosshair hits, while the turret follows a point at a fixed
    // distance on the camera's ray, so its aim does not jump when the hit moves between near and
    // far things.
    TurnTower(aiming->GetCameraScreenPointToRay().GetPoint(TowerAimDistance), deltaTime);
}

void TankGunController::TurnTower(const engine::Vector3& aimPoint, float deltaTime)
{
    engine::Transform& tower = turret.Tower()->transform();
    // The turret turns about its hinge only: the aim is taken in the hull's plane.
    const engine::Vector3 up = tower.Parent() ? tower.Parent()->Up() : engine::Vector3::Up();
    const engine::Vector3 toAim = engine::Vector3::ProjectOnPlane(aimPoint - tower.Position(), up).Normalized();
    // An aim straight along the hinge leaves no heading in the plane, so the turret stays where it
    // is.
    if (toAim.SqrMagnitude() == 0.0f)
        return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(toAim, up);
    const float angle = engine::Quaternion::Angle(tower.Rotation(), target);
    // Also keeps the division below from dividing by zero. If this step allows 2 degrees and 40
    // remain, the Slerp fraction is 0.05; with 1 degree left it is held at 1, so the turret does
    // not overshoot.
    if (angle <= 0.0f)
        return;
    // A fixed turn rate: the part of the way covered this step.
    tower.SetRotation(engine::Quaternion::Slerp(tower.Rotation(), target, std::min(1.0f, deltaTime * TowerTurnRate / angle)));
}

void TankGunController::Update()
{
    if (!Armed())
        return;
    UpdateIndicator();
    if (GlobalComponent::Controls::GetButton(std::string(ShootStateName))) {
        Weapons::RangeWeaponProjectile& launcher = *turret.Launcher();
        // The shot follows the launcher's own forward axis, not the crosshair, so a gun still
        // turning fires where it points now.
        launcher.Attack(launcher.WeaponOwner(), launcher.transform().Forward());
    }
}

void TankGunController::UpdateIndicator()
{
    if (!shootIndicator && GlobalComponent::TankControlPanel::Exists())
        shootIndicator = GlobalComponent::TankControlPanel::Instance().ReloadIndicator;
    // The status is taken from 1: a status of 0.25 fills three quarters of the indicator.
    if (shootIndicator)
        shootIndicator->SetFillAmount(1.0f - turret.Launcher()->GetRechargeStatus());
}

void TankGunController::WeaponAttackEvent(Weapons::Weapon*) { turret.Shot(*this); }

void TankGunController::RechargeStarted(Weapons::Weapon*) { turret.Launcher()->PlayRechargeSound(GunAudioSource.Get()); }

void TankGunController::Declare(engine::Declaration<TankGunController>& d)
{
    DeclareTurretFields(d);
    d.Field("GunAudioSource", &TankGunController::GunAudioSource);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::TankGunController);
