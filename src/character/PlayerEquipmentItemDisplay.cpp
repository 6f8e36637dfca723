/*
 * Keeps the number on one consumable's HUD button current and turns a press into using the item or
 * opening the shop. OnAmountChanged is one static event shared by the displays: CallEvent raises
 * it, and an enabled display's ChangeText picks out its own item by ID. Item works out afresh on
 * each call which item that is, and the count, the kind tests and the press all build on it.
 * OnEnable subscribes and OnDisable unsubscribes, so the two must stay paired.
 */
#include "src/character/PlayerEquipmentItemDisplay.h"

#include "src/character/BodyArmorManager.h"
#include "src/progress/GameItem.h"
#include "src/progress/PickUpManager.h"
#include "src/shop/ShopManager.h"

#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Game::Character {

namespace {
// The shop button's own action (opening the shop), then the shop at the item's category.
void OpenShop(engine::ui::Button* shopButton, ItemsTypes category)
{
    if (shopButton)
        shopButton->Click();
    if (ShopManager* shop = ShopManager::Instance())
        shop->JumpToCategory<GameItem>(category);
}
} // namespace

void PlayerEquipmentItemDisplay::CallEvent(GameItem* gameItem, int amount)
{
    if (!OnAmountChanged.Empty())
        OnAmountChanged.Invoke(gameItem, amount);
}

GameItem* PlayerEquipmentItemDisplay::Item() const
{
    // A wired item wins; without one and without a pickup manager the result is null, which
    // callers must accept.
    if (gameItem || !PickUpManager::InstanceExists())
        return gameItem.Get();
    const PickUpManager& pickups = PickUpManager::Instance();
    switch (itemType) {
    case ItemsTypes::BodyArmor:
        return pickups.BodyArmorGameItem.Get();
    case ItemsTypes::HealthKit:
        return pickups.HealthKitGameItem.Get();
    default:
        return nullptr;
    }
}

int PlayerEquipmentItemDisplay::OwnedCount() const
{
    const GameItem* item = Item();
    // No item counts as zero owned.
    return item ? ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice) : 0;
}

bool PlayerEquipmentItemDisplay::IsBodyArmor() const
{
    const GameItem* item = Item();
    // Compares the object itself, not itemType, so a wired item is body armour only if the manager
    // names that same object.
    return item && PickUpManager::InstanceExists() && PickUpManager::Instance().BodyArmorGameItem.Get() == item;
}

bool PlayerEquipmentItemDisplay::IsHealthKit() const
{
    const GameItem* item = Item();
    return item && PickUpManager::InstanceExists() && PickUpManager::Instance().HealthKitGameItem.Get() == item;
}

void PlayerEquipmentItemDisplay::OnEnable()
{
    OnAmountChanged.Add({this, &PlayerEquipmentItemDisplay::ChangeText});
    // Changes raised while this display was disabled did not reach it, so the label is refreshed
    // from the current count.
    const int owned = OwnedCount();
    ChangeText(Item(), owned);
    // Coming back (the HUD shown again) with armour in stock puts a run-out armour back on.
    if (initialized && owned > 0 && IsBodyArmor())
        if (PowerShield::BodyArmorManager* armor = PowerShield::BodyArmorManager::Instance())
            armor->EnableSlider(true);
    // Set last, so the first enabling skips the step above.
    initialized = true;
}

// The static event outlives the component, so a display left subscribed would be called after its
// destruction.
void PlayerEquipmentItemDisplay::OnDisable() { OnAmountChanged.Remove({this, &PlayerEquipmentItemDisplay::ChangeText}); }

void PlayerEquipmentItemDisplay::ChangeText(GameItem* item, int amount)
{
    // IDs are compared, so a different object with the same ID still updates the label.
    const GameItem* own = Item();
    if (!item || !own || item->ID != own->ID || !amountText)
        return;
    amountText->SetText(std::to_string(amount));
}

void PlayerEquipmentItemDisplay::UseEquipmentItem()
{
    // An unresolved item matches neither kind below, so the press then does nothing.
    PowerShield::BodyArmorManager* armor = PowerShield::BodyArmorManager::Instance();
    const bool owned = OwnedCount() > 0;
    if (IsBodyArmor()) {
        if (!owned)
            OpenShop(shopButton.Get(), ItemsTypes::BodyArmor);
        else if (armor)
            armor->ResurrectBodyArmor();
    } else if (IsHealthKit()) {
        if (!owned)
            OpenShop(shopButton.Get(), ItemsTypes::HealthKit);
        else if (armor)
            armor->ResurrectHealth();
    }
}

void PlayerEquipmentItemDisplay::Declare(engine::Declaration<PlayerEquipmentItemDisplay>& d)
{
    d.Field("gameItem", &PlayerEquipmentItemDisplay::gameItem)
        .Field("itemType", &PlayerEquipmentItemDisplay::itemType)
        .Field("amountText", &PlayerEquipmentItemDisplay::amountText)
        .Field("shopButton", &PlayerEquipmentItemDisplay::shopButton)
        .Operation("UseEquipmentItem", &PlayerEquipmentItemDisplay::UseEquipmentItem);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerEquipmentItemDisplay);

} // namespace Game::Character
