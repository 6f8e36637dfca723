#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "src/progress/GameItem.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Game::Character {

// The HUD button of one consumable equipment item (body armour or health kit): shows how many the player
// owns, uses one when pressed, or opens the shop at the item's category when there are none.
class PlayerEquipmentItemDisplay : public engine::Component {
public:
    using AmountChanged = engine::Event<GameItem*, int>;

    static inline AmountChanged OnAmountChanged;

    engine::Ref<GameItem> gameItem;
    // Without a wired item, the catalogue's equipment item of this kind (HealthKit or BodyArmor) that the
    // pickup manager names.
    ItemsTypes itemType = ItemsTypes::None;
    engine::Ref<engine::ui::Text> amountText;
    engine::Ref<engine::ui::Button> shopButton;

    static void CallEvent(GameItem* gameItem, int amount);

    // The button's action.
    void UseEquipmentItem();
    void ChangeText(GameItem* item, int amount);

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<PlayerEquipmentItemDisplay>& d);

private:
    GameItem* Item() const;
    int OwnedCount() const;
    bool IsBodyArmor() const;
    bool IsHealthKit() const;

    bool initialized = false;
};

} // namespace Game::Character
