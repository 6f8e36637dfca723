#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game {

class GameItem;

// A tile of the shop: the item it stands for, its background and icon, and its caption (the item's name in
// the player's language). A tap is its OnClick.
class ShopElement : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<Game::GameItem> GameItem;
    engine::Ref<engine::ui::Image> Back;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> Label;

    virtual void OnClick() {}
    // Shows the item: its icon and caption.
    virtual void SetUP();

    void OnPointerClick(engine::ui::PointerEventData&) override { OnClick(); }

    static void Declare(engine::Declaration<ShopElement>& d);
};

// A category's tab: opening it shows its container of item tiles.
class ShopCategory : public ShopElement {
public:
    engine::Ref<engine::GameObject> Container;

    void OnClick() override;
    void SetUP() override;

    static void Declare(engine::Declaration<ShopCategory>& d);
};

// An item's tile: a tap selects the item; a sale on the item shows its mark.
class ShopItem : public ShopElement {
public:
    engine::Ref<engine::GameObject> SaleImage;
    engine::Ref<engine::ui::Text> SaleLabel;

    void OnClick() override;
    void SetUP() override;

    static void Declare(engine::Declaration<ShopItem>& d);
};

} // namespace Game
