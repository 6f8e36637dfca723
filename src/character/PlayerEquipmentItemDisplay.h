#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Game {
class GameItem;
}

namespace Game::Character {

// The HUD button of one consumable equipment item; so far the count-changed broadcast the buttons hear.
class PlayerEquipmentItemDisplay : public engine::Component {
public:
    using AmountChanged = engine::Event<GameItem*, int>;

    static inline AmountChanged OnAmountChanged;

    static void CallEvent(GameItem* gameItem, int amount);

    static void Declare(engine::Declaration<PlayerEquipmentItemDisplay>&) {}
};

} // namespace Game::Character
