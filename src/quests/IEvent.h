#pragma once

#include "engine/math/Vector3.h"
#include "src/core/Faction.h"
#include "src/quests/QwestPickupType.h"

#include <string>

namespace Game {
class GameItem;
}

namespace Game::GlobalComponent::Qwest {

class BaseTask;
class IQuestDamageable;
class IQuestVehicle;

// How the hero died, as quests and achievements hear it.
enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };

// The game events that quests and achievements hear; every raiser calls them on the hub's sink. A listener
// hears nothing of the events it does not override.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void PlayerDeadEvent(DethType) {}
    // Any death of a damageable entity; the killer may be none.
    virtual void NpcKilledEvent(const engine::Vector3&, Faction, IQuestDamageable*, IQuestDamageable*) {}
    virtual void PickedQwestItemEvent(const engine::Vector3&, QwestPickupType, BaseTask*) {}
    virtual void PointReachedEvent(const engine::Vector3&, BaseTask*) {}
    virtual void PointReachedByVehicleEvent(const engine::Vector3&, BaseTask*, IQuestVehicle*) {}
    // The hero took a vehicle over, or its controller has finished shutting down after he left it.
    virtual void GetIntoVehicleEvent(IQuestVehicle*) {}
    virtual void GetOutVehicleEvent(IQuestVehicle*) {}
    // A whole collection of collectibles was picked up.
    virtual void PickUpCollectionEvent(const std::string&) {}
    virtual void GetLevelEvent(int) {}
    // Something was bought in the shop.
    virtual void GetShopEvent() {}
    // Every physics step while a driven vehicle is deep in water.
    virtual void VehicleDrawingEvent(IQuestVehicle*) {}
    virtual void BuyItemEvent(GameItem*) {}
};

} // namespace Game::GlobalComponent::Qwest
