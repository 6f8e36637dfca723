#pragma once

#include "src/core/VehicleList.h"
#include "src/core/VehicleType.h"

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::GlobalComponent::Qwest {

// Whether a vehicle is the model asked for (None: any) and the kind asked for (Any: any); none never is.
bool ModelMatches(const Vehicle::DrivableVehicle* vehicle, Vehicle::VehicleList model);
bool VehicleMatches(const Vehicle::DrivableVehicle* vehicle, Vehicle::VehicleList model, Vehicle::VehicleType type);

} // namespace Game::GlobalComponent::Qwest
