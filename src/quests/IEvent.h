#pragma once

#include "engine/math/Vector3.h"
#include "src/core/Faction.h"
#include "src/quests/QwestPickupType.h"

#include <string>

namespace Game {
class GameItem;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// How the hero died, as quests and achievements hear it.
enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };

// The game events that quests and achievements hear; every raiser calls them on the hub's sink. A listener
// hears nothing of the events it does not override.
class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void PlayerDeadEvent(DethType) {}
    // Any death of a damageable entity; the killer may be none.
    virtual void NpcKilledEvent(const engine::Vector3&, Faction, Character::HitEntity*, Character::HitEntity*) {}
    virtual void PickedQwestItemEvent(const engine::Vector3&, QwestPickupType, BaseTask*) {}
    virtual void PointReachedEvent(const engine::Vector3&, BaseTask*) {}
    virtual void PointReachedByVehicleEvent(const engine::Vector3&, BaseTask*, Vehicle::DrivableVehicle*) {}
    // The hero took a vehicle over, or its controller has finished shutting down after he left it.
    virtual void GetIntoVehicleEvent(Vehicle::DrivableVehicle*) {}
    virtual void GetOutVehicleEvent(Vehicle::DrivableVehicle*) {}
    // A whole collection of collectibles was picked up.
    virtual void PickUpCollectionEvent(const std::string&) {}
    virtual void GetLevelEvent(int) {}
    // Something was bought in the shop.
    virtual void GetShopEvent() {}
    // Every physics step while a driven vehicle is deep in water.
    virtual void VehicleDrawingEvent(Vehicle::DrivableVehicle*) {}
    virtual void BuyItemEvent(GameItem*) {}
};

} // namespace Game::GlobalComponent::Qwest
