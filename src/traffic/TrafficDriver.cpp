#include "src/traffic/TrafficDriver.h"

#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

void TrafficDriver::DestroyVehicle()
{
    if (!drivableVehicle)
        drivableVehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>(true);
    TrafficManager::Instance().TrafficVehicleOutOfRange(drivableVehicle.Get(), this);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficDriver);
