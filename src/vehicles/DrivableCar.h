#pragma once

#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace Game::Vehicle {

class SteeringWheels;

// A car: on its wheels (grounded while any wheel touches), held upright by anti-roll torque, its template
// says whether the hero climbs in and out with an animation; nobody gets into one that has sunk, nor while a
// door plays on it empty.
class DrivableCar : public DrivableVehicle {
public:
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool IsAbleToEnter() const override { return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater; }
    void CheckLocationOnGround() override;
    // Anti-roll: each wheel's compression times its lever about the centre of mass turns the body back about
    // its forward axis; nothing while no wheel touches.
    void ApplyStabilization(float force) override;
    // A door of the empty car (passengers leaving it): the model data borrowed from the pool plays it; the car
    // cannot be entered during its first half.
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;
    void Drive(Character::HitEntity* driver) override;
    void DeInit() override;
    // The rope pulls the car freely: its brakes are let go first.
    void Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source) override;

    const std::vector<engine::Ref<engine::WheelCollider>>& AllWheels() const { return wheels; }
    bool DoorLocked() const { return whileDoorOpenLock; }
    VehicleSpecific* BorrowedModel() const { return vehicleSpecific.Get(); }

    void Awake() override;

    static void Declare(engine::Declaration<DrivableCar>& d);

private:
    engine::Routine DoorAnimation(engine::Ref<VehicleSpecific> borrowed, float duration);
    void ReturnBorrowedModel();

    engine::Ref<SteeringWheels> steeringWheels;
    engine::Ref<VehicleSpecific> vehicleSpecific;
    bool whileDoorOpenLock = false;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
};

} // namespace Game::Vehicle
