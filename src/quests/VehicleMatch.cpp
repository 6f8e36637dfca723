#include "src/quests/VehicleMatch.h"

#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"

namespace Game::GlobalComponent::Qwest {

bool ModelMatches(const Vehicle::DrivableVehicle* vehicle, Vehicle::VehicleList model)
{
    if (!vehicle)
        return false;
    if (model == Vehicle::VehicleList::None)
        return true;
    const Vehicle::VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    return specific && specific->Name == model;
}

bool VehicleMatches(const Vehicle::DrivableVehicle* vehicle, Vehicle::VehicleList model, Vehicle::VehicleType type)
{
    return ModelMatches(vehicle, model) && (type == Vehicle::VehicleType::Any || vehicle->GetVehicleType() == type);
}

} // namespace Game::GlobalComponent::Qwest
