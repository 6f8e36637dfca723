#include "src/vehicles/DrivableCar.h"

#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void DrivableCar::Declare(engine::Declaration<DrivableCar>& d)
{
    d.Inherit<DrivableVehicle>()
        .Field("HasEnterAnim", &DrivableCar::HasEnterAnim)
        .Field("HasExitAnim", &DrivableCar::HasExitAnim);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableCar);
