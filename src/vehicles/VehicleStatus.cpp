#include "src/vehicles/VehicleStatus.h"

#include "src/camera/collision/IgnoreCollision.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"

namespace Game::Vehicle {

Character::HitEntity* VehicleStatus::GetVehicleDriver() const
{
    const auto* vehicle = gameObject().GetComponentInParent<DrivableVehicle>();
    return vehicle ? vehicle->CurrentDriver.Get() : nullptr;
}

void VehicleStatus::SetCameraIgnoreCollision(bool ignore)
{
    auto* marker = GetComponent<Character::Collision::IgnoreCollision>();
    if (!marker && !ignore)
        return;
    if (!marker)
        marker = gameObject().AddComponent<Character::Collision::IgnoreCollision>();
    marker->SetEnabled(ignore);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleStatus);
