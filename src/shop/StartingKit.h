#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <vector>

namespace Game {

class GameItem;
class ShopManager;

// What a profile starts the city with: each item it does not own yet is given once (the hero's first
// weapons, which then take the free slots of their kind). Owned items are never given again, so after a new
// game the kit comes back, and a weapon the player took off stays off.
class StartingKit : public engine::Component {
public:
    std::vector<engine::Ref<GameItem>> Items;

    void GiveTo(ShopManager& shop) const;

    static void Declare(engine::Declaration<StartingKit>& d);
};

} // namespace Game
