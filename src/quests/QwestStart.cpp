/*
 * Starts the marker's quest through the hub when a player sensor touches it, then returns the
 * marker to the pool.
 */
#include "src/quests/QwestStart.h"

#include "engine/physics/Collider.h"
#include "src/core/PlayerPresence.h"
#include "src/core/PoolManager.h"
#include "src/quests/GameEventManager.h"

namespace Game::GlobalComponent::Qwest {

void QwestStart::OnTriggerEnter(engine::Collider& other)
{
    if (!other.gameObject().GetComponent<IPlayerSensor>() || !GameEventManager::InstanceExists())
        return;
    GameEventManager& hub = GameEventManager::Instance();
    // The marker stays in place during a timed quest and can be entered again later.
    if (hub.TimeQwestActive())
        return;
    hub.StartQwest(Qwest);
    PoolManager::Instance().ReturnToPool(this);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QwestStart);

} // namespace Game::GlobalComponent::Qwest
