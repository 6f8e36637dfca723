/*
 * Keeps the hero's armour in step with the saved profile value, the stock of armour items in the
 * shop store and the HUD bar. OnEnable loads the saved amount, and Start then fits it to the
 * hero's maximum, so the order of the two matters. A hit goes through Change, which draws on the
 * stock once the armour has run out and hides the bar if nothing is left there. Both refills and
 * the health kit take their item through TakeOneFromStock, which lowers the count and tells the
 * equipment buttons.
 */
#include "src/character/BodyArmorManager.h"

#include "src/character/Player.h"
#include "src/character/PlayerEquipmentItemDisplay.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/CharacterStatDisplay.h"
#include "src/progress/PickUpManager.h"
#include "src/shop/ShopManager.h"

namespace Game::Character::PowerShield {

BodyArmorManager* BodyArmorManager::Instance()
{
    // Searches the scenes only while nothing is registered, which also covers calls made before
    // Awake.
    if (!instance)
        instance = engine::FindObjectOfType<BodyArmorManager>();
    return instance.Get();
}

void BodyArmorManager::Awake()
{
    // The first manager registered stays; a later one doesn't replace it.
    if (!instance)
        instance = this;
    CarryOverEquipmentCounts();
}

void BodyArmorManager::CarryOverEquipmentCounts()
{
    // The armour and the health kits once had the ids that the cap and the sunglasses have (1001, 1002); the
    // counts bought then are carried over to their own ids once.
    constexpr int FormerBodyArmorID = 1001, FormerHealthKitID = 1002;
    // Woken before the pickup manager, which holds the two items.
    const PickUpManager* pickups = engine::FindObjectOfType<PickUpManager>();
    if (!pickups)
        return;
    const struct {
        const GameItem* item;
        int formerID;
        std::string_view doneKey;
    } moves[] = {{pickups->BodyArmorGameItem.Get(), FormerBodyArmorID, "BodyArmorItemIdMoved"},
                 {pickups->HealthKitGameItem.Get(), FormerHealthKitID, "HealthKitItemIdMoved"}};
    // An item that still has its former ID is skipped, since its count would be moved onto itself.
    for (const auto& move : moves)
        if (move.item && move.item->ID != move.formerID)
            ShopManager::CarryOverBIValue(move.formerID, move.item->ID, move.item->ShopVariables.gemPrice, move.doneKey);
}

void BodyArmorManager::OnEnable() { BodyArmor.Current = BaseProfile::ResolveValue<float>(StoreKey, 0.0f); }

void BodyArmorManager::Start()
{
    // The armour's maximum follows the hero's.
    const CharacterController::Player* hero = PlayerInteractionsManager::Player();
    // Passes the loaded amount back in, so only the maximum changes. Without a hero the armour
    // keeps its own maximum, 100 by default.
    BodyArmor.Setup(BodyArmor.Current, hero ? hero->Health.Max : BodyArmor.Max);
    // The bar shows exactly while there is armour, as a run-out armour hides it.
    if (Combat::CharacterStatDisplay* bar = BodyArmor.StatDisplay.Get())
        bar->gameObject().SetActive(BodyArmor.Current > 0.0f);
}

void BodyArmorManager::OnDisable() { StoreArmor(); }

void BodyArmorManager::OnApplicationPause(bool paused)
{
    // Stores only on going into the background; coming back changes nothing.
    if (paused)
        StoreArmor();
}

void BodyArmorManager::StoreArmor() const { BaseProfile::StoreValue(BodyArmor.Current, StoreKey); }

void BodyArmorManager::Change(float amount)
{
    BodyArmor.Change(amount);
    // The stock is touched only once the armour is at 0 or below. With one item owned, a hit that
    // uses up the last 20 ends with full armour and the bar still showing; with none, the bar is
    // hidden.
    if (BodyArmor.Current <= 0.0f && !TakeFromStock())
        EnableSlider(false);
    StoreArmor();
}

void BodyArmorManager::ResurrectBodyArmor()
{
    // Taking the item comes last because it already spends it: with full armour or no pickup
    // manager the test ends earlier and the stock stays whole.
    if (BodyArmor.Current >= BodyArmor.Max || !PickUpManager::InstanceExists() ||
        !TakeOneFromStock(PickUpManager::Instance().BodyArmorGameItem.Get()))
        return;
    BodyArmor.SetAmount(BodyArmor.Current + BodyArmor.Max);
    // Armour put on from a run-out state shows its bar again (without taking a second item, as
    // EnableSlider would).
    if (Combat::CharacterStatDisplay* bar = BodyArmor.StatDisplay.Get())
        bar->gameObject().SetActive(true);
    StoreArmor();
}

void BodyArmorManager::ResurrectHealth()
{
    CharacterController::Player* hero = PlayerInteractionsManager::Player();
    // The same order protects the health kits: none is used for a missing or unhurt hero.
    if (!hero || hero->Health.Current >= hero->Health.Max || !PickUpManager::InstanceExists() ||
        !TakeOneFromStock(PickUpManager::Instance().HealthKitGameItem.Get()))
        return;
    hero->AddHealth(hero->Health.Max);
}

void BodyArmorManager::EnableSlider(bool value)
{
    Combat::CharacterStatDisplay* bar = BodyArmor.StatDisplay.Get();
    // Returning when the bar is already in the wanted state keeps repeated calls with true from
    // using up an item each time.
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
    // The count is read and written with the same ID and gem price. With 3 owned, 2 is stored and
    // 2 is sent to the buttons; at 0 nothing is written.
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
    // Sets the armour to its maximum whatever was left, where ResurrectBodyArmor adds to the
    // current amount.
    BodyArmor.Setup(BodyArmor.Max, BodyArmor.Max);
    StoreArmor();
    return true;
}

void BodyArmorManager::Declare(engine::Declaration<BodyArmorManager>& d) { d.Field("BodyArmor", &BodyArmorManager::BodyArmor); }

ENGINE_REGISTER_TYPE(Game::Character::PowerShield::BodyArmorManager);

} // namespace Game::Character::PowerShield
