#include "src/quests/QwestPoint.h"

#include "engine/physics/Collider.h"
#include "src/character/CharacterSensor.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PlayerPresence.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleAccessories.h"

namespace Game::GlobalComponent::Qwest {

void QwestPoint::OnTriggerEnter(engine::Collider& other)
{
    if (!Task || !other.gameObject().GetComponent<IPlayerSensor>() || !GameEventManager::InstanceExists())
        return;
    GameEventManager& hub = GameEventManager::Instance();
    if (!hub.ReachesTask(*Task))
        return;
    BaseTask* task = Task;
    Task = nullptr;
    hub.Event->PointReachedEvent(transform().Position(), task);
    PoolManager::Instance().ReturnToPool(this);
}

void QwestVehiclePoint::OnTriggerEnter(engine::Collider& other)
{
    if (!Task || !GameEventManager::InstanceExists())
        return;
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (!interactions || !interactions->IsDrivingAVehicle())
        return;
    // The hero's body collider is off while he sits in a vehicle, so the driven vehicle's own body counts too.
    Vehicle::VehicleSource* source = other.gameObject().GetComponent<Vehicle::VehicleSource>();
    const bool driven = source && source->RootVehicle() == interactions->LastDrivableVehicle.Get();
    if (!driven && !other.gameObject().GetComponent<Character::CharacterSource>())
        return;
    GameEventManager::Instance().Event->PointReachedByVehicleEvent(transform().Position(), Task,
                                                                   interactions->LastDrivableVehicle.Get());
}

void QwestVehiclePoint::SetRadius(float r)
{
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        sphere->SetRadius(r);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestPoint);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestVehiclePoint);

} // namespace Game::GlobalComponent::Qwest
