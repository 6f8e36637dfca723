/*
 * Declares by name the model data that MotorcycleController reads when a ride starts, on top of
 * the fields of CarSpecific.
 */
#include "src/vehicles/MotorcycleModel.h"

#include "src/vehicles/MotorcicleHandsPositionController.h"

#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void MotorcycleSpecific::Declare(engine::Declaration<MotorcycleSpecific>& d)
{
    // IKDriverUpdateTime is a compile-time constant, not a per-object value, so it has no field
    // here.
    d.Inherit<CarSpecific>()
        .Field("DriverModel", &MotorcycleSpecific::DriverModel)
        .Field("Helm", &MotorcycleSpecific::Helm)
        .Field("HelmAngle", &MotorcycleSpecific::HelmAngle)
        .Field("FrontWheelPoint", &MotorcycleSpecific::FrontWheelPoint)
        .Field("HandsController", &MotorcycleSpecific::HandsController)
        .Field("MaxLeanAngle", &MotorcycleSpecific::MaxLeanAngle);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::MotorcycleSpecific);
