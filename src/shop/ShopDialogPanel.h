#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "src/progress/GameItem.h"

#include <vector>

namespace Game {

// A dialog the shop opens over its screen for the item kinds it serves (a slot to put the item in).
class ShopDialogPanel : public engine::Component {
public:
    std::vector<ItemsTypes> DialogPanelTypes;

    bool Serves(ItemsTypes type) const;
    virtual void UpdatePanel(GameItem&) {}

    static void Declare(engine::Declaration<ShopDialogPanel>& d);
};

} // namespace Game
