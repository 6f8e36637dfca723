/*
 * Exposes the list of steering wheels as the declared field Wheels and registers the component's
 * type with the engine.
 */
#include "src/vehicles/SteeringWheels.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Game::Vehicle {

void SteeringWheels::Declare(engine::Declaration<SteeringWheels>& d) { d.Field("Wheels", &SteeringWheels::Wheels); }

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::SteeringWheels);
