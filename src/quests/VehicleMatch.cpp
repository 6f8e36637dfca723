/*
 * Tests a vehicle against the model and kind a task wants, the second test building on the first.
 */
#include "src/quests/VehicleMatch.h"

#include "src/quests/IQuestVehicle.h"

namespace Game::GlobalComponent::Qwest {

bool ModelMatches(const IQuestVehicle* vehicle, Vehicle::VehicleList model)
{
    // Checked before the wildcard, so a missing vehicle fails even when any model would do.
    if (!vehicle)
        return false;
    return model == Vehicle::VehicleList::None || vehicle->QuestModel() == model;
}

bool VehicleMatches(const IQuestVehicle* vehicle, Vehicle::VehicleList model, Vehicle::VehicleType type)
{
    // ModelMatches has to come first: its null check guards the use of the vehicle after it.
    return ModelMatches(vehicle, model) && (type == Vehicle::VehicleType::Any || vehicle->GetVehicleType() == type);
}

} // namespace Game::GlobalComponent::Qwest
