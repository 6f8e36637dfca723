#pragma once

#include "src/core/Faction.h"

namespace Game::GlobalComponent::Qwest {

// An NPC as a quest's search marks it: by its faction. The NPC statuses answer.
class IQuestNpc {
public:
    virtual Faction QuestFaction() const = 0;

protected:
    ~IQuestNpc() = default;
};

} // namespace Game::GlobalComponent::Qwest
