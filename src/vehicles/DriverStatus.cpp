#include "src/vehicles/DriverStatus.h"

namespace Game::Vehicle {

ENGINE_REGISTER_TYPE(Game::Vehicle::DriverStatus);

} // namespace Game::Vehicle
