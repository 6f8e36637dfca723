#pragma once

#include "engine/math/Vector3.h"
#include "src/npc/Faction.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent::Qwest {

// The game events that quests and achievements hear; every raiser calls them on the hub's sink.
class IEvent {
public:
    virtual ~IEvent() = default;
    // Any death of a damageable entity; the killer may be none.
    virtual void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, Character::HitEntity* victim,
                                Character::HitEntity* killer) = 0;
    virtual void GetLevelEvent(int level) = 0;
};

} // namespace Game::GlobalComponent::Qwest
