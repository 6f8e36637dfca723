/*
 * Stores, compares and clears the id of the main vehicle in the profile, and clears it in the
 * Garage step of a progress reset.
 */
#include "src/shop/GarageManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"
#include "src/progress/GameItemKinds.h"

namespace Game {

void GarageManager::SetVehicle(const GameItemVehicle& vehicle) { BaseProfile::StoreValue(vehicle.ID, VehicleKey); }

bool GarageManager::IsMainVehicle(const GameItemVehicle& vehicle)
{
    // The key test keeps an item with id 0 from matching the default 0.
    return BaseProfile::HasKey(VehicleKey) && BaseProfile::ResolveValue(VehicleKey, 0) == vehicle.ID;
}

void GarageManager::ClearGarageInfo() { BaseProfile::ClearValue(VehicleKey); }

namespace {
const ProgressReset::Registration garageReset{ProgressResetStep::Garage, &GarageManager::ClearGarageInfo};
} // namespace

} // namespace Game
