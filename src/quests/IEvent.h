#pragma once

#include "engine/math/Vector3.h"
#include "src/npc/Faction.h"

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

// How the hero died, as quests and achievements hear it.
enum class DethType { None = 0, Drowing = 1, Falling = 2, Explosion = 3, CarAccident = 4, Shooting = 5 };

// The game events that quests and achievements hear; every raiser calls them on the hub's sink.
class IEvent {
public:
    virtual ~IEvent() = default;
    // Any death of a damageable entity; the killer may be none.
    virtual void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, Character::HitEntity* victim,
                                Character::HitEntity* killer) = 0;
    virtual void GetLevelEvent(int level) = 0;
    virtual void PlayerDeadEvent(DethType type) = 0;
    // The hero took a vehicle over, or its controller has finished shutting down after he left it. Sinks
    // that do not follow vehicles hear nothing.
    virtual void GetIntoVehicleEvent(Vehicle::DrivableVehicle*) {}
    virtual void GetOutVehicleEvent(Vehicle::DrivableVehicle*) {}
    // Something was bought in the shop.
    virtual void GetShopEvent() {}
    virtual void BuyItemEvent(GameItem*) {}
};

} // namespace Game::GlobalComponent::Qwest
