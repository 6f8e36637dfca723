/*
 * Reports to the hub's events that the hero has reached a task's point, on foot or driving. Both
 * kinds stay silent without a Task or a hub.
 */
#include "src/quests/QwestPoint.h"

#include "engine/physics/Collider.h"
#include "src/core/PlayerPresence.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/IQuestHero.h"

namespace Game::GlobalComponent::Qwest {

void QwestPoint::OnTriggerEnter(engine::Collider& other)
{
    if (!Task || !other.gameObject().GetComponent<IPlayerSensor>() || !GameEventManager::InstanceExists())
        return;
    GameEventManager& hub = GameEventManager::Instance();
    if (!hub.ReachesTask(*Task))
        return;
    // Task is cleared before the event, so another touch during its handling stops at the first
    // check; the local copy still carries the task.
    BaseTask* task = Task;
    Task = nullptr;
    hub.Event->PointReachedEvent(transform().Position(), task);
    PoolManager::Instance().ReturnToPool(this);
}

void QwestVehiclePoint::OnTriggerEnter(engine::Collider& other)
{
    if (!Task || !GameEventManager::InstanceExists())
        return;
    const IQuestHero* hero = IQuestHero::Find();
    // The hero's body collider is off while he sits in a vehicle, so the driven vehicle's own body counts too.
    if (!hero || !hero->IsDrivingAVehicle() || !hero->IsHeroBody(other.gameObject()))
        return;
    // Task is kept, so entering again reports again.
    GameEventManager::Instance().Event->PointReachedByVehicleEvent(transform().Position(), Task, hero->LastVehicle());
}

// A point without a sphere collider is left unchanged.
void QwestVehiclePoint::SetRadius(float r)
{
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        sphere->SetRadius(r);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestPoint);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestVehiclePoint);

} // namespace Game::GlobalComponent::Qwest
