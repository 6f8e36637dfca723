#pragma once

#include "src/vehicles/DrivableVehicle.h"

namespace engine {
class CapsuleCollider;
}

namespace Game::Mech {

class MechAnimationController;

// A walking machine: walked by its animator's root motion rather than by forces, so while driven its body
// may only turn about its up axis. A machine whose template has no animator stays parked: nobody gets in.
class DrivableMech : public Vehicle::DrivableVehicle {
public:
    engine::Ref<MechAnimationController> AnimationController;
    engine::Ref<engine::GameObject> mainTarget;
    engine::Ref<engine::CapsuleCollider> mainCollider;
    // The upper part the spider turns towards where the camera looks.
    engine::Ref<engine::GameObject> rotatedPart;
    engine::Ref<engine::Transform> fixCameraTarget;
    engine::Ref<engine::GameObject> LasergunPoint1;
    engine::Ref<engine::GameObject> LasergunPoint2;
    engine::Ref<engine::GameObject> LauncherPoint1;
    engine::Ref<engine::GameObject> testObject;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Mech; }
    bool HasExitAnimation() const override { return false; }
    bool HasEnterAnimation() const override { return false; }
    bool IsAbleToEnter() const override;
    void Init() override;
    void DeInit() override;
    void Drive(Character::HitEntity* driver) override;
    void GetOut() override;
    void FreezeRotation(bool freeze);
    // Whether the guns may fire along the world direction.
    bool DirectionPermittedForShooting(const engine::Vector3& direction) const;

    void Awake() override;

    static void Declare(engine::Declaration<DrivableMech>& d);

private:
    // The machine can walk: its animation controller has an animator to play.
    bool Walkable() const;
    void ResetInertia();
};

} // namespace Game::Mech
