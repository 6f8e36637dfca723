/*
 * Adds to the common vehicle a rig check at load, a turret gun borrowed from the pool and the
 * crushing of people. Awake settles whether the tank can drive, and both entry and Drive obey that
 * answer. The gun is taken after the base Drive and handed back after the base GetOut or DeInit.
 */
#include "src/vehicles/DrivableTank.h"

#include "src/core/PoolManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/TankController.h"
#include "src/vehicles/guns/GunControllerPool.h"
#include "src/vehicles/guns/TankGunController.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <string>

namespace Game::Vehicle {

void DrivableTank::Awake()
{
    DrivableVehicle::Awake();
    canDrive = CheckRig();
    if (!canDrive)
        HoldParked();
}

// Reads the torque curve from the controller's prefab, as no controller has been taken from the
// pool at load. Both sides need a non-empty wheel list; unset entries inside a list are not looked
// for. The error names the template's path if there is one, else the object's name.
bool DrivableTank::CheckRig() const
{
    const TankController* controller =
        VehicleControllerPrefab ? VehicleControllerPrefab->GetComponent<TankController>() : nullptr;
    const bool curve = controller && controller->EngineTorqueCurve.Length() > 0;
    const bool wheels = !WheelCollidersLeft.empty() && !WheelCollidersRight.empty();
    if (curve && wheels)
        return true;
    const engine::Template* source = gameObject().SourceTemplate();
    const std::string name = source ? source->Path() : gameObject().Name();
    const char* missing = !curve && !wheels ? "no torque curve and no wheel groups"
                          : !curve          ? "no torque curve"
                                            : "not both wheel groups";
    engine::Log::Error("Tank template '{}' has {}: it stays parked and nobody can get in", name, missing);
    return false;
}

// Brakes whatever wheels exist, as one side's list may be empty and entries may be unset.
void DrivableTank::HoldParked() const
{
    for (const auto* side : {&WheelCollidersLeft, &WheelCollidersRight})
        for (const auto& wheel : *side)
            if (wheel)
                wheel->SetBrakeTorque(BrakeTorqueOnStart);
}

bool DrivableTank::IsAbleToEnter() const
{
    if (!canDrive)
        return false;
    // An autopilot closes the tank until one of its two flags is set; without an autopilot the
    // base check alone decides.
    if (const Autopilot* autopilot = gameObject().GetComponentInChildren<Autopilot>())
        if (!autopilot->DriverExit && !autopilot->DriverWasKilled)
            return false;
    return DrivableVehicle::IsAbleToEnter();
}

void DrivableTank::Drive(Character::HitEntity* driver)
{
    if (!canDrive)
        return;
    DrivableVehicle::Drive(driver);
    // A gun already held is kept, so a second Drive takes no other from the pool. If the pool
    // gives none, the tank drives without a gun.
    if (GunController && !gunControll)
        if ((gunControll = TakeGunController<TankGunController>(*GunController, *this)))
            gunControll->Init(*this, driver);
}

void DrivableTank::GetOut()
{
    DrivableVehicle::GetOut();
    ReturnGun();
}

void DrivableTank::DeInit()
{
    DrivableVehicle::DeInit();
    ReturnGun();
}

// May run twice, from GetOut and then from DeInit: the first call clears the reference, so the
// second returns nothing. The reference is dropped even if the pool manager is already gone.
void DrivableTank::ReturnGun()
{
    if (gunControll && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(gunControll.Get());
    gunControll = nullptr;
}

// The base calls this after its own damage, and only for contacts at SpeedForImpact or faster, so
// a slow touch crushes nobody.
void DrivableTank::CollisionSpecific(const engine::Collision& collision)
{
    // The person may have fallen as a ragdoll in this very contact, his own object switched off already.
    auto* status = collision.gameObject().GetComponentInParent<NPC::BaseStatusNPC>(true);
    if (!status || collision.contacts.empty())
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    // The tank's current driver is named as the attacker, which may be null.
    status->OnHit(Character::DamageType::Collision, CurrentDriver.Get(), CrushDamage, contact.point, contact.normal,
                  0.0f);
}

void DrivableTank::Declare(engine::Declaration<DrivableTank>& d)
{
    d.Inherit<DrivableVehicle>();
    // The rig's fields come from a second base class that Inherit does not cover, so they are
    // declared separately.
    DeclareRig(d);
    d.Field("GunController", &DrivableTank::GunController)
        .Field("Tower", &DrivableTank::Tower)
        .Field("MainGun", &DrivableTank::MainGun)
        .Field("MainGunOut", &DrivableTank::MainGunOut);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableTank);
