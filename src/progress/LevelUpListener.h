#pragma once

#include "src/core/CurrentProvider.h"

namespace Game {

// Who hears of a level the hero reaches, before the level-up's own listeners: the quests' game-event hub, which
// sets itself as the current one when it wakes.
class ILevelUpListener : public CurrentProvider<ILevelUpListener> {
public:
    virtual void LevelReached(int level) = 0;

protected:
    ~ILevelUpListener() = default;
};

} // namespace Game
