#include "src/traffic/TrafficManager.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/Time.h"

#include <stdexcept>

namespace Game::Traffic {

TrafficManager& TrafficManager::Instance()
{
    if (!instance)
        throw std::runtime_error("TrafficManager is not initialized");
    return *instance;
}

void TrafficManager::Awake()
{
    if (!instance)
        instance = this;
}

void TrafficManager::TrafficVehicleOutOfRange(Vehicle::DrivableVehicle* vehicle, TrafficDriver*)
{
    if (vehicle && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(vehicle);
}

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = engine::Time::Now(); }

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficManager);

} // namespace Game::Traffic
