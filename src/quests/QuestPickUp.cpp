/*
 * Turns a player sensor's touch on a quest item into a feed line and a game event carrying
 * RelatedTask, then gives the item back.
 */
#include "src/quests/QuestPickUp.h"

#include "engine/physics/Collider.h"
#include "src/core/PlayerPresence.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/QwestFeed.h"

namespace Game::GlobalComponent::Qwest {

void QuestPickUp::OnTriggerEnter(engine::Collider& other)
{
    if (other.gameObject().GetComponent<IPlayerSensor>())
        TakePickUp();
}

void QuestPickUp::TakePickUp()
{
    QwestFeed(UI::MessageType::QuestItem, std::string(engine::EnumName(PickupType)));
    // The event goes out before the return, while the position and RelatedTask still belong to
    // this drop; DeInit clears the task.
    if (GameEventManager::InstanceExists())
        GameEventManager::Instance().Event->PickedQwestItemEvent(transform().Position(), PickupType, RelatedTask);
    ReturnPickup();
}

void QuestPickUp::Declare(engine::Declaration<QuestPickUp>& d)
{
    d.Inherit<PickUp>().Field("type", &QuestPickUp::PickupType);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::QuestPickUp);

} // namespace Game::GlobalComponent::Qwest
