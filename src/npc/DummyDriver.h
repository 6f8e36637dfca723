#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {
class DrivableVehicle;
class DriverStatus;
} // namespace Game::Vehicle

namespace Game::NPC {

// The cheap seated driver of a traffic or police vehicle, pooled below the vehicle it drives: what shots at
// the driver hit is its hit box, until the driver has to leave the seat.
class DummyDriver : public engine::Component {
public:
    engine::Ref<Vehicle::DriverStatus> DriverStatus;
    engine::Ref<engine::GameObject> DriverModel; // the seated figure

    // Seats the model in the vehicle's seated pose and tells the vehicle its driver.
    void InitDriver(Vehicle::DrivableVehicle* drivableVehicle);
    // Gives the seated model back to the pool.
    void DeInitDriver();
    bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }

    // Throws the driver out of the vehicle as a body (into water at `waterHight` when isOnWater): the vehicle
    // stops and the dummy goes back to its pool, which frees the seat.
    void DropRagdoll(Character::HitEntity* disturber, const engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);

    static void Declare(engine::Declaration<DummyDriver>& d);

private:
    engine::Ref<engine::GameObject> initedDriverModel;
    engine::Ref<Vehicle::DrivableVehicle> localDrivableVehicle;
    bool driverOnVehicle = false;
};

} // namespace Game::NPC
