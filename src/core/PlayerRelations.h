#pragma once

#include "src/core/CurrentProvider.h"
#include "src/core/Faction.h"

namespace Game {

// The hero's standing with each faction as the subsystems below the factions' own read and change it (quest
// tasks and rewards). The factions manager sets itself as the current one when it wakes.
class IPlayerRelations : public CurrentProvider<IPlayerRelations> {
public:
    virtual float GetPlayerRelationsValue(Faction faction) = 0;
    virtual void ChangePlayerRelations(Faction faction, float delta) = 0;
    virtual void SavePlayerRelations() = 0;

protected:
    ~IPlayerRelations() = default;
};

} // namespace Game
