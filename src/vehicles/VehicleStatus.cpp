#include "src/vehicles/VehicleStatus.h"

#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"

namespace Game::Vehicle {

Character::HitEntity* VehicleStatus::GetVehicleDriver() const
{
    const auto* vehicle = gameObject().GetComponentInParent<DrivableVehicle>();
    return vehicle ? vehicle->CurrentDriver.Get() : nullptr;
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleStatus);
