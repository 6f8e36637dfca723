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
// The shop button's own action, then the shop at the item's category.
void OpenShop(engine::ui::Button* shopButton, ItemsTypes category)
{
    if (shopButton)
        shopButton->Click();
    ShopManager::JumpToCategory(category);
}
} // namespace

void PlayerEquipmentItemDisplay::CallEvent(GameItem* gameItem, int amount)
{
    if (!OnAmountChanged.Empty())
        OnAmountChanged.Invoke(gameItem, amount);
}

int PlayerEquipmentItemDisplay::OwnedCount() const
{
    const GameItem* item = gameItem.Get();
    return item ? ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice) : 0;
}

bool PlayerEquipmentItemDisplay::IsBodyArmor() const
{
    return gameItem && PickUpManager::InstanceExists() && PickUpManager::Instance().BodyArmorGameItem.Get() == gameItem.Get();
}

bool PlayerEquipmentItemDisplay::IsHealthKit() const
{
    return gameItem && PickUpManager::InstanceExists() && PickUpManager::Instance().HealthKitGameItem.Get() == gameItem.Get();
}

void PlayerEquipmentItemDisplay::OnEnable()
{
    OnAmountChanged.Add({this, &PlayerEquipmentItemDisplay::ChangeText});
    const int owned = OwnedCount();
    ChangeText(gameItem.Get(), owned);
    // Coming back (the HUD shown again) with armour in stock puts a run-out armour back on.
    if (initialized && owned > 0 && IsBodyArmor())
        if (PowerShield::BodyArmorManager* armor = PowerShield::BodyArmorManager::Instance())
            armor->EnableSlider(true);
    initialized = true;
}

void PlayerEquipmentItemDisplay::OnDisable() { OnAmountChanged.Remove({this, &PlayerEquipmentItemDisplay::ChangeText}); }

void PlayerEquipmentItemDisplay::ChangeText(GameItem* item, int amount)
{
    if (!item || !gameItem || item->ID != gameItem->ID || !amountText)
        return;
    amountText->SetText(std::to_string(amount));
}

void PlayerEquipmentItemDisplay::UseEquipmentItem()
{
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
        .Field("amountText", &PlayerEquipmentItemDisplay::amountText)
        .Field("shopButton", &PlayerEquipmentItemDisplay::shopButton)
        .Operation("UseEquipmentItem", &PlayerEquipmentItemDisplay::UseEquipmentItem);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerEquipmentItemDisplay);

} // namespace Game::Character
