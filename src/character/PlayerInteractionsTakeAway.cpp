/*
 * Removes a vehicle once the hero's transform is no longer below it, by a routine that checks
 * every frame and then pools or destroys it.
 */
#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"
#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableVehicle.h"

namespace Game::Character {

void PlayerInteractionsManager::TakeVehicleAway(Vehicle::DrivableVehicle& vehicle)
{
    StartRoutine(TakeAwayWhenLeft(&vehicle));
}

// The reference is a by-value parameter, so the suspended routine keeps its own copy.
engine::Routine PlayerInteractionsManager::TakeAwayWhenLeft(engine::Ref<Vehicle::DrivableVehicle> vehicle)
{
    // The hero's body is still on the seat until the get-out clip lets him go.
    while (vehicle && player && player->transform().IsChildOf(vehicle->transform()))
        co_await engine::NextFrame();
    // Read again after the wait, as the vehicle may have gone meanwhile.
    Vehicle::DrivableVehicle* left = vehicle.Get();
    if (!left || (player && player->IsTransformer))
        co_return;
    // Having no pool manager counts as a refusal.
    if (!GlobalComponent::PoolManager::InstanceExists() || !GlobalComponent::PoolManager::Instance().ReturnToPool(left))
        engine::Object::Destroy(&left->gameObject());
}

} // namespace Game::Character
