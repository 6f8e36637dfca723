#include "src/shop/GarageManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"

namespace Game {

void GarageManager::ClearGarageInfo() { BaseProfile::ClearValue(VehicleKey); }

namespace {
const ProgressReset::Registration garageReset{ProgressResetStep::Garage, &GarageManager::ClearGarageInfo};
} // namespace

} // namespace Game
