/*
 * Walks the item list in order and has the shop give each item that is set and that BoughtAlredy
 * does not report as bought.
 */
#include "src/shop/StartingKit.h"

#include "engine/core/TypeInfo.h"
#include "src/progress/GameItem.h"
#include "src/shop/ShopManager.h"

namespace Game {

void StartingKit::GiveTo(ShopManager& shop) const
{
    for (const engine::Ref<GameItem>& item : Items)
        if (item && !ShopManager::BoughtAlredy(*item))
            shop.Give(*item, false);
}

void StartingKit::Declare(engine::Declaration<StartingKit>& d) { d.Field("Items", &StartingKit::Items); }

ENGINE_REGISTER_TYPE(Game::StartingKit);

} // namespace Game
