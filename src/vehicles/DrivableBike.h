#pragma once

#include "src/vehicles/DrivableVehicle.h"

namespace engine {
class Animator;
}

namespace Game::Vehicle {

class BikeTrigger;

// A bicycle: the hero mounts it without a climb-in, and its own animator pedals its rider skeleton, onto which
// the hero's skeleton is moved. Contacts do it no harm; a hard one throws the rider off.
class DrivableBike : public DrivableVehicle {
public:
    // The rider skeleton's root, and where the rider's hit box sits.
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> DriverStatPoint;
    engine::Ref<Vehicle::BikeTrigger> BikeTrigger;

    // The rider's animator: on the rider skeleton's parent.
    engine::Animator* animator() const;

    VehicleType GetVehicleType() const override { return VehicleType::Bicycle; }
    bool HasEnterAnimation() const override { return false; }
    bool HasExitAnimation() const override { return false; }
    bool IsControlsPlayerAnimations() const override { return true; }
    void Drive(Character::HitEntity* driver) override;
    void GetOut() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<DrivableBike>& d);
};

} // namespace Game::Vehicle
