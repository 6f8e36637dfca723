#include "src/vehicles/VehicleStatus.h"

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleStatus);
