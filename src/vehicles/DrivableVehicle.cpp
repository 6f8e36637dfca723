#include "src/vehicles/DrivableVehicle.h"

#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

bool DrivableVehicle::AddObstacle()
{
    if (hasObstacle)
        return false;
    hasObstacle = true;
    return true;
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() const { return gameObject().GetComponentInChildren<VehicleStatus>(); }

void DrivableVehicle::Declare(engine::Declaration<DrivableVehicle>& d)
{
    d.Field("CurrentDriver", &DrivableVehicle::CurrentDriver).Field("DriverIsVulnerable", &DrivableVehicle::DriverIsVulnerable);
}

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableVehicle);

} // namespace Game::Vehicle
