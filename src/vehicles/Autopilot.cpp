#include "src/vehicles/Autopilot.h"

#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Vehicle {

void Autopilot::InitChase(engine::Rigidbody* body)
{
    rootBody = body;
    drivableVehicle = gameObject().GetComponentInParent<DrivableVehicle>(true);
    DriverExit = false;
    DriverWasKilled = false;
    isWorking = true;
    if (drivableVehicle)
        drivableVehicle->StopVehicle();
}

void Autopilot::DeInit()
{
    isWorking = false;
    rootBody = nullptr;
    drivableVehicle = nullptr;
}

void Autopilot::Declare(engine::Declaration<Autopilot>& d)
{
    d.Field("DriverExit", &Autopilot::DriverExit).Field("DriverWasKilled", &Autopilot::DriverWasKilled);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::Autopilot);
ENGINE_REGISTER_TYPE(Game::Vehicle::TransformerAutopilot);
