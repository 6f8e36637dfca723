#include "src/character/BodyArmorManager.h"

#include "src/character/PlayerEquipmentItemDisplay.h"
#include "src/combat/CharacterStatDisplay.h"
#include "src/progress/PickUpManager.h"
#include "src/shop/ShopManager.h"

namespace Game::Character::PowerShield {

BodyArmorManager* BodyArmorManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<BodyArmorManager>();
    return instance.Get();
}

void BodyArmorManager::Awake()
{
    if (!instance)
        instance = this;
}

void BodyArmorManager::Change(float amount)
{
    BodyArmor.Change(amount);
    if (BodyArmor.Current > 0.0f)
        return;
    if (!TakeFromStock())
        EnableSlider(false);
}

void BodyArmorManager::EnableSlider(bool value)
{
    Combat::CharacterStatDisplay* bar = BodyArmor.StatDisplay.Get();
    if (!bar || bar->gameObject().ActiveSelf() == value)
        return;
    bar->gameObject().SetActive(value);
    if (value)
        TakeFromStock();
}

bool BodyArmorManager::TakeOneFromStock(GameItem* item)
{
    if (!item)
        return false;
    const int count = ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice);
    if (count <= 0)
        return false;
    ShopManager::SetBIValue(item->ID, count - 1, item->ShopVariables.gemPrice);
    PlayerEquipmentItemDisplay::CallEvent(item, count - 1);
    return true;
}

bool BodyArmorManager::TakeFromStock()
{
    if (!PickUpManager::InstanceExists() || !TakeOneFromStock(PickUpManager::Instance().BodyArmorGameItem.Get()))
        return false;
    BodyArmor.Setup(BodyArmor.Max, BodyArmor.Max);
    return true;
}

void BodyArmorManager::Declare(engine::Declaration<BodyArmorManager>& d) { d.Field("BodyArmor", &BodyArmorManager::BodyArmor); }

ENGINE_REGISTER_TYPE(Game::Character::PowerShield::BodyArmorManager);

} // namespace Game::Character::PowerShield
