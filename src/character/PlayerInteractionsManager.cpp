#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"
#include "src/vehicles/DrivableVehicle.h"

#include <algorithm>

namespace Game::Character {

CharacterController::Player* PlayerInteractionsManager::Player()
{
    PlayerInteractionsManager* manager = instance.Get();
    return manager ? manager->player.Get() : nullptr;
}

void PlayerInteractionsManager::NewNearestVehicle(Vehicle::DrivableVehicle* vehicle)
{
    if (vehicle && std::find(nearestVehicles.begin(), nearestVehicles.end(), vehicle) == nearestVehicles.end())
        nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::AddObstacle(Vehicle::DrivableVehicle* vehicle)
{
    if (!vehicle)
        return;
    vehicle->AddObstacle();
    if (std::find(vehiclesWithObstacles.begin(), vehiclesWithObstacles.end(), vehicle) == vehiclesWithObstacles.end())
        vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles()
{
    for (const auto& vehicle : vehiclesWithObstacles)
        if (vehicle)
            vehicle->RemoveObstacle();
    vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::Awake() { instance = this; }

void PlayerInteractionsManager::Declare(engine::Declaration<PlayerInteractionsManager>& d)
{
    d.Field("Player", &PlayerInteractionsManager::player)
        .Field("inVehicle", &PlayerInteractionsManager::inVehicle)
        .Field("GetInMetroButton", &PlayerInteractionsManager::GetInMetroButton);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerInteractionsManager);

} // namespace Game::Character
