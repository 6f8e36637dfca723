#pragma once

#include "engine/core/GameObject.h"

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

// Drives a civilian traffic vehicle along the road map; pooled, below the vehicle it drives.
class TrafficDriver : public engine::Component {
public:
    // Hands the vehicle back to the traffic manager, which returns it to its pool.
    void DestroyVehicle();

    static void Declare(engine::Declaration<TrafficDriver>&) {}

private:
    engine::Ref<Vehicle::DrivableVehicle> drivableVehicle;
};

} // namespace Game::Traffic
