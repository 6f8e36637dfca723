#include "src/shop/GarageManager.h"

#include "src/core/BaseProfile.h"

namespace Game {

void GarageManager::ClearGarageInfo() { BaseProfile::ClearValue(VehicleKey); }

} // namespace Game
