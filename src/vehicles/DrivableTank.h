#pragma once

#include "src/vehicles/DrivableTankRig.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/guns/GunMounts.h"

namespace Game::Vehicle {

// A tank: a hull on two tracks (its rig), each side a group of wheel colliders that its controller
// (TankController) drives against the other to turn, and a turret with its barrel. The hero climbs in through
// the hatch without an animation; a tank an autopilot drives opens only once its crew got out or was killed.
// Running into people crushes them. A template without its wheel groups or its controller's torque curve says
// so once at load and stays parked.
class TankGunController;

class DrivableTank : public DrivableVehicle, public DrivableTankRig, public ITankGunMount {
public:
    // The damage a crushed person takes.
    static constexpr float CrushDamage = 100.0f;

    // The turret's gun controller, taken from the pool on Drive.
    engine::Ref<engine::GameObject> GunController;
    // The turret on its hinge, the barrel and the barrel's mouth.
    engine::Ref<engine::GameObject> Tower;
    engine::Ref<engine::GameObject> MainGun;
    engine::Ref<engine::GameObject> MainGunOut;

    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return false; }
    // Not while its autopilot's crew sits in it, never when it cannot drive; else the base answer.
    bool IsAbleToEnter() const override;
    // Nothing for a tank that cannot drive; else the base, then the turret's gun comes from the pool.
    void Drive(Character::HitEntity* driver) override;
    // The base, then the gun goes back to the pool.
    void GetOut() override;
    void DeInit() override;
    TurretPoints GetTurretPoints() const override { return {Tower.Get(), MainGun.Get(), MainGunOut.Get()}; }
    // A person it runs into takes CrushDamage.
    void CollisionSpecific(const engine::Collision& collision) override;

    // Both wheel groups are there and its controller has a torque curve.
    bool CanDrive() const { return canDrive; }
    // The gun while the hero drives.
    TankGunController* Gun() const { return gunControll.Get(); }

    void Awake() override;

    static void Declare(engine::Declaration<DrivableTank>& d);

private:
    // Says once which part the template lacks; false when it lacks one.
    bool CheckRig() const;
    void HoldParked() const;
    void ReturnGun();

    engine::Ref<TankGunController> gunControll;
    bool canDrive = true;
};

} // namespace Game::Vehicle
