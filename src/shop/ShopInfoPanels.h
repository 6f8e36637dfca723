#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace engine::ui {
class Text;
}

namespace Game {

class GameItem;

// The selected item's name and description.
class ShopInfoPanelManager : public engine::Component {
public:
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> DescriptionText;

    // Shows nothing until an item is selected.
    void Init();
    void ShowItemInfo(const GameItem& item, bool bought);

    static void Declare(engine::Declaration<ShopInfoPanelManager>& d);
};

// What the selected item still asks of the player before it can be bought: a level or a VIP level. Hidden when
// it asks nothing more, or once it is bought.
class ShopInfoRequirementPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> RequirementText;

    void ShowItemRequirement(const GameItem& item, bool bought);

    static void Declare(engine::Declaration<ShopInfoRequirementPanel>& d);
};

} // namespace Game
