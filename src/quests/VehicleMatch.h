#pragma once

#include "src/core/VehicleList.h"
#include "src/core/VehicleType.h"

namespace Game::GlobalComponent::Qwest {

class IQuestVehicle;

// Whether a vehicle is the model asked for (None: any) and the kind asked for (Any: any); none never is.
bool ModelMatches(const IQuestVehicle* vehicle, Vehicle::VehicleList model);
bool VehicleMatches(const IQuestVehicle* vehicle, Vehicle::VehicleList model, Vehicle::VehicleType type);

} // namespace Game::GlobalComponent::Qwest
