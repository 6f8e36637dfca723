/*
 * Initialises the car through InitVehicle instead of the inherited Init, and hurts a player driver
 * while the car is deep under water before running the ordinary car step.
 */
#include "src/vehicles/DrivableCarForTransformer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"

namespace Game::Vehicle {

void DrivableCarForTransformer::Init() { InitVehicle(false, false); }

void DrivableCarForTransformer::FixedUpdate()
{
    DriverStatus* driver = CurrentDriver.Get();
    const VehicleSpecific* model = VehicleSpecificPrefab.Get();
    // With a MaxHeight of 2 a car at -15.5 counts as -14.5 and drowns him, while one at -14.5
    // counts as -13.5 and does not. Without a model the bare position is compared.
    const float halfHeight = model ? model->MaxHeight / 2.0f : 0.0f;
    if (driver && driver->IsPlayer() && transform().Position().y + halfHeight < DrowningHeight)
        driver->OnHit(Character::DamageType::Water, nullptr, DrowningDamagePerSecond * engine::Time::DeltaTime(),
                      engine::Vector3::Zero(), engine::Vector3::Zero(), 0.0f);
    DrivableCar::FixedUpdate();
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableCarForTransformer);
