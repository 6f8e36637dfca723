/*
 * Runs the shop: builds its tabs and tiles from the item catalogue, sells and gives items, and
 * keeps the bought counts, one table for coins and one for gems, in step with the profile. Init
 * loads the tables, then generates the tiles and indexes them in shopStuff for the lookups. A
 * purchase goes from Buy, which checks and charges, to Give, which counts, equips and saves.
 * UpdateInfo redraws the buttons and info panels from CurrentSelectedItem after a selection, a
 * gift or an equip. The table calls also work before Init, reading the profile afresh through
 * ReadUnlessLive.
 */
#include "src/shop/ShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"
#include "src/core/StringsUtility.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/PlayerAbilityManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/StuffManager.h"
#include "src/quests/GameEventManager.h"
#include "src/services/analytics/AdaptableParameter.h"
#include "src/services/analytics/AnalyticsEventHelper.h"
#include "src/services/analytics/AnalyticsEventPerformer.h"
#include "src/shop/BuyButtonView.h"
#include "src/shop/ExtendedExchangeController.h"
#include "src/shop/GarageManager.h"
#include "src/shop/SalesManager.h"
#include "src/shop/ShopDialogPanel.h"
#include "src/shop/ShopElement.h"
#include "src/shop/ShopInfoPanels.h"
#include "src/shop/StartingKit.h"
#include "src/ui/localization/LocalizationManager.h"
#include "src/ui/localization/LocalizationUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Game {

namespace {
constexpr std::string_view ShopRoomScene = "ShopRoom";

PlayerInfoType CurrencyOf(const GameItem& item) { return item.ShopVariables.gemPrice ? PlayerInfoType::Gems : PlayerInfoType::Money; }

int Balance(const GameItem& item)
{
    // Without player info the balance counts as 0, so anything with a price is out of reach.
    return PlayerInfoManager::InstanceExists() ? PlayerInfoManager::Instance().GetInfoValue(CurrencyOf(item)) : 0;
}

std::string Prefixed(std::string_view prefix, std::string_view name) { return std::string(prefix) + std::string(name); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

// The catalogue's divider above the item: the nearest divider among the item's ancestors.
const GameItem* DividerOf(const GameItem& item)
{
    // Starts at the parent, so a divider is never its own divider; with dividers nested, the
    // closest one wins. Null when no ancestor is a divider.
    for (const engine::Transform* t = item.transform().Parent(); t; t = t->Parent())
        for (const GameItem* above : t->gameObject().GetComponents<GameItem>())
            if (above->ShopVariables.isDivision)
                return above;
    return nullptr;
}

// The spending as the analytics hear it.
void ReportSpending(const GameItem& item, int price)
{
    using namespace Analytics;
    const AdaptableParameter currency(AnalyticsParameterName::virtual_currency_name,
                                      std::string(item.ShopVariables.gemPrice ? "gems" : "money"));
    const AdaptableParameter value(AnalyticsParameterName::currency_value, price);
    const AdaptableParameter name(AnalyticsParameterName::item_name, item.ShopVariables.Name);
    const IAdaptableParameter* parameters[] = {&currency, &value, &name};
    AnalyticsEventHelper::SendParameterizedEvent(AnalyticsEventName::spend_virtual_currency, parameters);
}

// The label a category's container raises when it is opened; none for the kinds the shop shows no tab of.
std::optional<Analytics::EventsLabels> CategoryLabel(ItemsTypes type)
{
    using Analytics::EventsLabels;
    switch (type) {
    case ItemsTypes::Weapon:
        return EventsLabels::Weapon;
    case ItemsTypes::PatronContainer:
        return EventsLabels::Patrons;
    case ItemsTypes::Clothes:
        return EventsLabels::Skins;
    case ItemsTypes::Ability:
        return EventsLabels::Superpowers;
    case ItemsTypes::Bonus:
        return EventsLabels::Bonuses;
    case ItemsTypes::Vehicle:
        return EventsLabels::Vehicles;
    case ItemsTypes::Money:
        return EventsLabels::Money;
    case ItemsTypes::HealthKit:
        return EventsLabels::HealthKits;
    case ItemsTypes::BodyArmor:
        return EventsLabels::BodyArmors;
    default:
        return std::nullopt;
    }
}

engine::Transform* ContentOf(const ShopCategory& category)
{
    // The tiles hang two levels down: the container's first child, then that child's first child.
    // GenerateUI adds tiles there and FillShopStuff reads them back, so a blank container without
    // these two levels gives a tab with no tiles.
    const engine::GameObject* container = category.Container.Get();
    if (!container || container->transform().ChildCount() == 0)
        return nullptr;
    engine::Transform* viewport = container->transform().GetChild(0);
    return viewport->ChildCount() > 0 ? viewport->GetChild(0) : nullptr;
}
} // namespace

void ShopLinks::DeclareFields(engine::RecordFields<ShopLinks>& f)
{
    f.Field("Categories", &ShopLinks::Categories)
        .Field("Elements", &ShopLinks::Elements)
        .Field("InfoPanelManager", &ShopLinks::InfoPanelManager)
        .Field("InfoRequirementPanel", &ShopLinks::InfoRequirementPanel)
        .Field("EquipButton", &ShopLinks::EquipButton)
        .Field("EquipButtonLabel", &ShopLinks::EquipButtonLabel)
        .Field("BuySelectedItemButton", &ShopLinks::BuySelectedItemButton)
        .Field("BuySelectedItemAmmoButton", &ShopLinks::BuySelectedItemAmmoButton)
        .Field("DialogPanelPlaceholder", &ShopLinks::DialogPanelPlaceholder)
        .Field("DialogPanelPrefabs", &ShopLinks::DialogPanelPrefabs)
        .Field("Background", &ShopLinks::Background)
        .Field("ResetVehicleButton", &ShopLinks::ResetVehicleButton);
}

void ShopIcons::DeclareFields(engine::RecordFields<ShopIcons>& f)
{
    f.Field("Money", &ShopIcons::Money)
        .Field("MoneyColor", &ShopIcons::MoneyColor)
        .Field("Gems", &ShopIcons::Gems)
        .Field("GemColor", &ShopIcons::GemColor)
        .Field("Equip", &ShopIcons::Equip)
        .Field("Unequip", &ShopIcons::Unequip)
        .Field("LockedSlotSprite", &ShopIcons::LockedSlotSprite)
        .Field("ShopCategoryOn", &ShopIcons::ShopCategoryOn)
        .Field("ShopCategoryOff", &ShopIcons::ShopCategoryOff)
        .Field("IconCategoryOn", &ShopIcons::IconCategoryOn)
        .Field("IconCategoryOff", &ShopIcons::IconCategoryOff)
        .Field("ShopItemOn", &ShopIcons::ShopItemOn)
        .Field("ShopItemBackScaleOn", &ShopIcons::ShopItemBackScaleOn)
        .Field("ShopItemOff", &ShopIcons::ShopItemOff)
        .Field("ShopItemBackScaleOff", &ShopIcons::ShopItemBackScaleOff)
        .Field("AvailablePriceColor", &ShopIcons::AvailablePriceColor)
        .Field("NotAvailablePriceColor", &ShopIcons::NotAvailablePriceColor);
}

ShopManager* ShopManager::Instance()
{
    // Awake and Init set the cache; the search serves callers that come earlier or after OnDestroy
    // has emptied it.
    if (!instance)
        instance = engine::FindObjectOfType<ShopManager>();
    return instance.Get();
}

bool ShopManager::IsOpen()
{
    const ShopManager* shop = Instance();
    return shop && shop->ScreenOpen();
}

bool ShopManager::ScreenOpen() const { return Links.Categories && Links.Categories->ActiveInHierarchy(); }

void ShopManager::SetMainVehicle(const GameItemVehicle& vehicle) { GarageManager::SetVehicle(vehicle); }

bool ShopManager::IsMainVehicle(const GameItemVehicle& vehicle) const { return GarageManager::IsMainVehicle(vehicle); }

void ShopManager::Awake()
{
    instance = this;
    SetCurrent(this);
}

// After every object of the city woke: the hero's weapon slots and outfit points are there to be equipped.
void ShopManager::Start() { Init(); }

void ShopManager::OnDestroy()
{
    // Clears the links only while they still point here, so a shop that has since registered
    // itself is not dropped.
    if (instance.Get() == this)
        instance = nullptr;
    if (Current() == this)
        SetCurrent(nullptr);
}

void ShopManager::Init()
{
    // Runs once: when something calls Init early, the later Start finds nothing to do.
    if (inited)
        return;
    instance = this;
    SetCurrent(this);
    // The preview room is loaded beside the current scene, and only if that scene exists and is
    // not there already.
    if (engine::SceneManager::SceneExists(std::string(ShopRoomScene)) &&
        !engine::SceneManager::GetSceneByName(std::string(ShopRoomScene)).IsValid())
        engine::SceneManager::LoadSceneAsync(std::string(ShopRoomScene), engine::LoadSceneMode::Additive);
    if (ItemsManager* catalogue = ItemsManager::Instance())
        catalogue->Init();
    if (StuffManager* stuff = StuffManager::Instance())
        stuff->Init();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
    if (ShopInfoPanelManager* info = Links.InfoPanelManager.Get())
        info->Init();
    // The tables have to be loaded before inited is set: from then on ReadUnlessLive trusts them
    // and no longer reads the profile.
    LoadBI();
    inited = true;
    // Tiles come before the index, since FillShopStuff reads the tabs that GenerateUI made. The
    // starting kit comes last, when tables and tiles are ready.
    GenerateUI();
    FillShopStuff();
    if (const StartingKit* kit = engine::FindObjectOfType<StartingKit>())
        kit->GiveTo(*this);
}

// Prices.

int ShopManager::PriceOf(const GameItem& item, int discount)
{
    // A discount of 0 means the item's current sale; another value replaces the sale. The clamp
    // keeps the result between 0 and the full price.
    const int percent = std::clamp(discount != 0 ? discount : SalesManager::GetSale(item.ID), 0, 100);
    const double price = item.ShopVariables.price;
    // A price of 250 at 15 percent gives 212.5, and nearbyint in the default rounding mode takes
    // halves to the even number, so 212; a price of 270 at 15 percent gives 229.5 and so 230.
    return static_cast<int>(std::nearbyint(price - price * percent / 100.0));
}

void ShopManager::Buy(GameItem* item, int discount)
{
    if (!item) {
        engine::Log::Error("ShopManager: Buy fail!");
        return;
    }
    if (ShowDebug)
        engine::Log::Info("try buy item {}", item->gameObject().Name());
    // Only what the shop offers is paid for: never an owned single item, a full stock or a locked item.
    if (!ItemAvailableForBuy(*item))
        return;
    const int price = PriceOf(*item, discount);
    // Too small a balance charges nothing and opens a panel instead. The money panel also gets the
    // item, to show the sum missing and buy it afterwards; the gems panel gets no item.
    if (Balance(*item) < price) {
        if (item->ShopVariables.gemPrice)
            ActivateGemsPanel(true);
        else
            ActivateMoneyPanel(true, item);
        return;
    }
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    // Payment, report and events all come before Give, so listeners to the buy event run while
    // this purchase is not yet counted in the tables.
    info.ChangeInfoValue(CurrencyOf(*item), -price, false);
    if (item->ShopVariables.gemPrice)
        info.AddSpendGems(-price);
    else
        info.AddSpendMoney(-price);
    ReportSpending(*item, price);
    if (GlobalComponent::Qwest::GameEventManager::InstanceExists()) {
        GlobalComponent::Qwest::IEvent& events = *GlobalComponent::Qwest::GameEventManager::Instance().Event;
        events.GetShopEvent();
        events.BuyItemEvent(item);
    }
    Give(*item, true);
}

void ShopManager::Give(GameItem& item, bool onBuy)
{
    BoughtItems& table = TableOf(item.ShopVariables.gemPrice);
    // Has to precede the find: loading clears the table, which would invalidate the iterator. The
    // table reference itself stays good.
    ReadUnlessLive();
    const auto owned = table.find(item.ID);
    // A single item that is already owned is not counted twice. The return comes before equipping,
    // OnBuy and the save.
    if (owned != table.end() && item.ShopVariables.MaxAmount == 1)
        return;
    // One purchase adds PerStackAmount: with 30 to a stack, a first purchase stores 30 and a
    // second makes it 60.
    if (owned != table.end())
        owned->second += item.ShopVariables.PerStackAmount;
    else
        table.emplace(item.ID, item.ShopVariables.PerStackAmount);
    const StuffManager* stuff = StuffManager::Instance();
    // Comes after the count, so that with the shop live, code asking BoughtAlredy while equipping
    // finds the item owned. Buy passes onBuy as true, SelectItem as false.
    if (item.ShopVariables.InstantEquip || (stuff && stuff->CanEquipInstantly(item, onBuy)))
        Equip(&item, true);
    item.OnBuy();
    SavePlayerInfo();
    UpdateInfo();
}

void ShopManager::Equip(GameItem* item, bool equipOnly)
{
    // A null item stands for the selected one; with none selected only UpdateInfo runs.
    if (!item)
        item = CurrentSelectedItem ? CurrentSelectedItem->GameItem.Get() : nullptr;
    if (StuffManager* stuff = StuffManager::Instance(); stuff && item)
        stuff->EquipItem(item, equipOnly);
    UpdateInfo();
}

void ShopManager::BuySelectedItem()
{
    Buy(CurrentSelectedItem ? CurrentSelectedItem->GameItem.Get() : nullptr, 0);
}

void ShopManager::BuyWeaponAmmoItem()
{
    Buy(CurrentSelectedAmmoItem ? CurrentSelectedAmmoItem->GameItem.Get() : nullptr, 0);
}

// The bought tables.

void ShopManager::ReadUnlessLive()
{
    // Before Init has loaded them, the tables are read from the profile at each call; afterwards
    // memory is the current copy. It looks at the cached instance, not Instance(), so no search
    // for a shop is made.
    const ShopManager* shop = instance.Get();
    if (!shop || !shop->inited)
        LoadBI();
}

int ShopManager::GetBIValue(int ID, bool inGems)
{
    ReadUnlessLive();
    const BoughtItems& table = TableOf(inGems);
    const auto it = table.find(ID);
    // 0 stands for not bought, and also for an entry stored with 0; HasBIValue tells the two
    // apart.
    return it == table.end() ? 0 : it->second;
}

bool ShopManager::HasBIValue(int ID, bool inGems)
{
    ReadUnlessLive();
    return TableOf(inGems).contains(ID);
}

bool ShopManager::BoughtAlredy(const GameItem& gameItem) { return HasBIValue(gameItem.ID, gameItem.ShopVariables.gemPrice); }

bool ShopManager::BoughtAlredy(int id)
{
    ItemsManager* catalogue = ItemsManager::Instance();
    const GameItem* item = catalogue ? catalogue->GetItem(id) : nullptr;
    return item && BoughtAlredy(*item);
}

void ShopManager::SetBIValue(int ID, int value, bool inGems)
{
    // Without this read a call before Init would save tables that were never filled and wipe the
    // stored purchases.
    ReadUnlessLive();
    TableOf(inGems)[ID] = value;
    SaveBI();
}

void ShopManager::DeleteFromBI(int ID, bool fromGems)
{
    ReadUnlessLive();
    TableOf(fromGems).erase(ID);
    SaveBI();
}

void ShopManager::ClearBI(bool coinsOnly)
{
    // Dropping the ids is enough: LoadTable keeps only counts that have an id.
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly)
        BaseProfile::ClearArray(Prefixed(GemsPrefix, BIKeysArrayName));
}

void ShopManager::CarryOverBIValue(int formerID, int ID, bool inGems, std::string_view doneKey)
{
    const std::string key(doneKey);
    if (BaseProfile::ResolveValue(key, false))
        return;
    // Copies a count to a new id: with 3 stored for the former id and none for the new one, the
    // new id gets 3. An entry the new id already has wins, and the former entry is kept.
    if (HasBIValue(formerID, inGems) && !HasBIValue(ID, inGems))
        SetBIValue(ID, GetBIValue(formerID, inGems), inGems);
    // Set even when there was nothing to carry over, so the step is tried once for a doneKey and
    // an entry deleted later does not come back.
    BaseProfile::StoreValue(true, key);
}

void ShopManager::LoadBI()
{
    LoadTable(BoughtItemsCoins, "");
    // Both tables use the same two array names, with GemsPrefix in front for gems.
    LoadTable(BoughtItemsGems, GemsPrefix);
}

void ShopManager::SaveBI()
{
    SaveTable(BoughtItemsCoins, "");
    SaveTable(BoughtItemsGems, GemsPrefix);
}

void ShopManager::SavePlayerInfo() const
{
    if (ShowDebug)
        engine::Log::Info("Saving player info");
    SaveBI();
}

void ShopManager::LoadTable(BoughtItems& table, std::string_view prefix)
{
    // Emptied first, so ids no longer stored do not linger, and a profile without ids gives an
    // empty table.
    table.clear();
    const std::string keysName = Prefixed(prefix, BIKeysArrayName);
    const auto keys = BaseProfile::ResolveArray<int>(keysName);
    const auto values = BaseProfile::ResolveArray<int>(Prefixed(prefix, BIValuesArrayName));
    if (!keys)
        return;
    // Ids and counts are paired by position. With 5 ids and 4 counts, 4 pairs are loaded and the
    // fifth id is dropped with a warning.
    const std::size_t pairs = values ? std::min(keys->size(), values->size()) : 0;
    if (pairs != keys->size() || (values && pairs != values->size()))
        engine::Log::Warning("{}: {} ids and {} counts stored; the {} pairs that have both are kept", keysName,
                             keys->size(), values ? values->size() : 0, pairs);
    for (std::size_t i = 0; i < pairs; ++i)
        table[(*keys)[i]] = (*values)[i];
}

void ShopManager::SaveTable(const BoughtItems& table, std::string_view prefix)
{
    std::vector<int> keys;
    std::vector<int> values;
    // One pass fills both arrays, so position i holds an id and its own count, as LoadTable
    // expects.
    for (const auto& [id, count] : table) {
        keys.push_back(id);
        values.push_back(count);
    }
    BaseProfile::StoreArray(keys, Prefixed(prefix, BIKeysArrayName));
    BaseProfile::StoreArray(values, Prefixed(prefix, BIValuesArrayName));
}

// Availability.

bool ShopManager::ItemAvailableForBuy(const GameItem& item)
{
    const ShopVariables& shop = item.ShopVariables;
    // Level and VIP level are asked for the first purchase only; MaxAmount is looked at only for
    // items already bought.
    if (!BoughtAlredy(item)) {
        if (!PlayerInfoManager::InstanceExists() || PlayerInfoManager::Level() < shop.playerLvl ||
            PlayerInfoManager::VipLevel() < shop.VipLvl)
            return false;
        return item.CanBeBought();
    }
    // A MaxAmount of 0 sets no limit; 1 makes the item a single purchase.
    if (shop.MaxAmount == 0)
        return item.CanBeBought();
    if (shop.MaxAmount < 2)
        return false;
    // A purchase may fill the stock up to MaxAmount, never past it.
    const std::int64_t after = std::int64_t{GetBIValue(item.ID, shop.gemPrice)} + shop.PerStackAmount;
    // With a MaxAmount of 100 and 30 to a stack, an owner of 60 may buy, reaching 90, but not
    // again, as 120 would pass 100. The sum is 64-bit, so large counts cannot overflow it.
    return after <= shop.MaxAmount && item.CanBeBought();
}

bool ShopManager::EnoughMoneyToBuyItem(const GameItem& item) { return Balance(item) >= PriceOf(item); }

bool ShopManager::ItemAvailableForEquip(const GameItem& item)
{
    return (BoughtAlredy(item) || item.ShopVariables.InstantEquip) && item.CanBeEquiped();
}

// Selection and the screen.

void ShopManager::SelectItem(ShopItem& item)
{
    // The old tile is reset before the new one is lit, so tapping the selected tile again leaves
    // it lit.
    ShopItem* previous = CurrentSelectedItem.Get();
    if (previous && previous->Back) {
        previous->Back->SetColor(ShopIcons.ShopItemOff);
        previous->Back->transform().SetLocalScale(ShopIcons.ShopItemBackScaleOff);
    }
    if (item.Back) {
        item.Back->SetColor(ShopIcons.ShopItemOn);
        item.Back->transform().SetLocalScale(ShopIcons.ShopItemBackScaleOn);
    }
    // Has to be set before Give or UpdateInfo below, since the screen is redrawn from this
    // selection.
    CurrentSelectedItem = &item;
    GameItem* gameItem = item.GameItem.Get();
    if (!gameItem)
        return;
    gameItem->UpdateItem();
    // The preview room shows the selection once it is built; the flag keeps its first-skin rule.
    selected = !(selected && !previous && dynamic_cast<const GameItemSkin*>(gameItem));
    // Cleared first so that the ammo of a weapon selected earlier is not still offered. For a
    // weapon that uses ammo, the tile is then looked up by ammo type.
    CurrentSelectedAmmoItem = nullptr;
    if (const auto* weapon = dynamic_cast<const GameItemWeapon*>(gameItem))
        if (const Weapons::AmmoTypes ammo = weapon->AmmoType(); ammo != Weapons::AmmoTypes::None)
            CurrentSelectedAmmoItem = GetShopItemByType<GameItemAmmo>(ItemsTypes::PatronContainer, {ammo});
    if (ShowDebug)
        engine::Log::Info("item selected {}", gameItem->gameObject().Name());
    // A free item is given as soon as it is selected. Give refreshes the screen itself, and the
    // one case where it returns early, an owned single item, is already ruled out by
    // ItemAvailableForBuy. The test is on the base price, so a sale of 100 percent does not count
    // as free here.
    if (gameItem->ShopVariables.price == 0 && ItemAvailableForBuy(*gameItem))
        Give(*gameItem, false);
    else
        UpdateInfo();
}

void ShopManager::ManageBuyButton(BuyButtonView& button, const GameItem& item) const
{
    const ShopVariables& shop = item.ShopVariables;
    button.SetStack("+" + StringsUtility::FormatNumber(shop.PerStackAmount));
    button.SetActiveStack(shop.PerStackAmount > 1);
    button.SetIcon(shop.ItemIcon);
    button.SetPrice(StringsUtility::FormatNumber(PriceOf(item)));
    button.SetPriceColor(EnoughMoneyToBuyItem(item) ? ShopIcons.AvailablePriceColor : ShopIcons.NotAvailablePriceColor);
    button.SetCurrencyIcon(shop.gemPrice ? ShopIcons.Gems : ShopIcons.Money);
    button.SetCurrencyColor(shop.gemPrice ? ShopIcons.GemColor : ShopIcons.MoneyColor);
}

void ShopManager::UpdateInfo()
{
    // Hidden first, so it does not stay on when the selection moves from a vehicle to something
    // else or to nothing.
    SetActive(Links.ResetVehicleButton, false);
    const GameItem* item = CurrentSelectedItem ? CurrentSelectedItem->GameItem.Get() : nullptr;
    if (!item) {
        // Nothing selected offers nothing to do.
        for (BuyButtonView* button : {Links.BuySelectedItemButton.Get(), Links.BuySelectedItemAmmoButton.Get()})
            if (button)
                button->gameObject().SetActive(false);
        SetActive(Links.EquipButton, false);
        return;
    }
    const bool forBuy = ItemAvailableForBuy(*item);
    if (BuyButtonView* buy = Links.BuySelectedItemButton.Get()) {
        buy->gameObject().SetActive(forBuy);
        if (forBuy)
            ManageBuyButton(*buy, *item);
    }
    if (BuyButtonView* ammoButton = Links.BuySelectedItemAmmoButton.Get()) {
        const GameItem* ammo = CurrentSelectedAmmoItem ? CurrentSelectedAmmoItem->GameItem.Get() : nullptr;
        // Ammo is offered only for a weapon the player already owns.
        const bool showAmmo = ammo && ItemAvailableForBuy(*ammo) && BoughtAlredy(*item);
        ammoButton->gameObject().SetActive(showAmmo);
        if (showAmmo)
            ManageBuyButton(*ammoButton, *ammo);
    }
    // An item that can still be bought shows the buy button and no equip button. A stock of 60 out
    // of 100 in stacks of 30 offers buying; at 90 the next stack does not fit, and equipping is
    // offered if CanBeEquiped agrees.
    const bool usable = ItemAvailableForEquip(*item) && !forBuy;
    const StuffManager* stuff = StuffManager::Instance();
    const bool equipped = stuff && stuff->AlredyEquiped(*item);
    // A vehicle has two buttons: equip while it is not equipped, reset once it is. Other items
    // keep one button, whose label turns to unequip.
    if (item->Type == ItemsTypes::Vehicle) {
        SetActive(Links.EquipButton, usable && !equipped);
        if (Links.EquipButtonLabel)
            Links.EquipButtonLabel->SetText(ShopLabel(ShopIcons.Equip));
        SetActive(Links.ResetVehicleButton, equipped);
    } else {
        SetActive(Links.EquipButton, usable);
        if (engine::ui::Text* label = Links.EquipButtonLabel.Get()) {
            label->SetText(ShopLabel(equipped ? ShopIcons.Unequip : ShopIcons.Equip));
            if (Localization::LocalizationManager* localization = Localization::LocalizationManager::Instance())
                label->SetFont(localization->GetFontForCurrentLanguage());
        }
    }
    const bool bought = BoughtAlredy(*item);
    if (ShopInfoPanelManager* info = Links.InfoPanelManager.Get())
        info->ShowItemInfo(*item, bought);
    if (ShopInfoRequirementPanel* requirement = Links.InfoRequirementPanel.Get())
        requirement->ShowItemRequirement(*item, bought);
}

void ShopManager::ChangeCategory(ShopCategory& category)
{
    // Closing comes before opening, so choosing the active category again leaves its container
    // shown and its tab lit.
    if (ShopCategory* active = ActiveCategory.Get()) {
        SetActive(active->Container, false);
        if (active->Back)
            active->Back->SetColor(ShopIcons.ShopCategoryOff);
        if (active->Icon)
            active->Icon->SetColor(ShopIcons.IconCategoryOff);
    }
    // Activating the container is what sends the category's analytics event, through the performer
    // GenerateUI put on it.
    SetActive(category.Container, true);
    if (category.Back)
        category.Back->SetColor(ShopIcons.ShopCategoryOn);
    if (category.Icon)
        category.Icon->SetColor(ShopIcons.IconCategoryOn);
    ActiveCategory = &category;
}

void ShopManager::JumpTo(ShopCategory& category, ShopItem& tile)
{
    ChangeCategory(category);
    SelectItem(tile);
}

void ShopManager::Enable()
{
    // The opening event goes out before a category is shown. The shop then returns to its first
    // tab, if it has one, while CurrentSelectedItem is not reset.
    ShopOpeningEvent.Invoke();
    const std::vector<ShopCategory*> categories = GetShopCategores();
    if (!categories.empty())
        ChangeCategory(*categories.front());
    UpdateInfo();
}

void ShopManager::Disable() { ShopCloseningEvent.Invoke(); }

void ShopManager::StepItem(int step)
{
    const ShopCategory* category = ActiveCategory.Get();
    if (!category)
        return;
    for (const auto& [type, categories] : shopStuff)
        for (const auto& [each, tiles] : categories) {
            // Looks for the active category's list of tiles; an empty list leaves the selection as
            // it is.
            if (each.Get() != category || tiles.empty())
                continue;
            const auto current = std::find(tiles.begin(), tiles.end(), CurrentSelectedItem.Get());
            const auto count = static_cast<int>(tiles.size());
            // Adding count before the second remainder wraps steps backwards: with 5 tiles, index
            // 0 and step -1, -1 % 5 is -1, plus 5 is 4, so the last tile is next. When the
            // selection is not in this category, a step forward starts at the first tile and a
            // step back at the last.
            const int index = current == tiles.end() ? (step > 0 ? 0 : count - 1)
                                                     : ((static_cast<int>(current - tiles.begin()) + step) % count + count) % count;
            if (ShopItem* tile = tiles[static_cast<std::size_t>(index)].Get())
                SelectItem(*tile);
            return;
        }
}

void ShopManager::StepCategory(int step)
{
    const std::vector<ShopCategory*> categories = GetShopCategores();
    if (categories.empty())
        return;
    const auto current = std::find(categories.begin(), categories.end(), ActiveCategory.Get());
    const auto count = static_cast<int>(categories.size());
    // Wraps as in StepItem: from the last of 4 tabs, index 3 and step 1 give 4 % 4, so the first.
    // With no active category, either direction opens the first tab.
    const int index = current == categories.end() ? 0 : ((static_cast<int>(current - categories.begin()) + step) % count + count) % count;
    ChangeCategory(*categories[static_cast<std::size_t>(index)]);
}

// Dialogs and panels.

bool ShopManager::OpenDialogPanel(GameItem& item)
{
    for (const engine::Ref<ShopDialogPanel>& panel : Links.DialogPanelPrefabs)
        if (panel && panel->Serves(item.Type)) {
            if (Links.DialogPanelPlaceholder)
                Links.DialogPanelPlaceholder->gameObject().SetActive(true);
            // Set before UpdateDialogPanel, which works on currDialogPanel.
            currDialogPanel = panel;
            panel->gameObject().SetActive(true);
            UpdateDialogPanel(item);
            return true;
        }
    return false;
}

void ShopManager::UpdateDialogPanel(GameItem& item)
{
    if (ShopDialogPanel* panel = currDialogPanel.Get())
        panel->UpdatePanel(item);
}

void ShopManager::CloseDialogPanel()
{
    if (ShopDialogPanel* panel = currDialogPanel.Get())
        panel->gameObject().SetActive(false);
    if (Links.DialogPanelPlaceholder)
        Links.DialogPanelPlaceholder->gameObject().SetActive(false);
}

void ShopManager::ActivateGemsPanel(bool value)
{
    SetActive(BuyGemsPanel, value);
    UpdateInfo();
}

void ShopManager::ActivateMoneyPanel(bool value, GameItem* itemToBuy)
{
    if (ExtendedExchangeController* panel = BuyMoneyPanel.Get()) {
        // Shown before it is filled, because the panel's OnDisable drops the cost and callback;
        // hiding it is therefore enough to forget them.
        panel->gameObject().SetActive(value);
        if (value && itemToBuy) {
            // At a price of 500 and 320 money, the panel shows 180.
            panel->SetTargetCost(PriceOf(*itemToBuy) - PlayerInfoManager::Money());
            // The callback may run much later, so it holds a Ref and tests it instead of keeping a
            // raw pointer. It passes discount 0, so the price is then worked out anew.
            const engine::Ref<GameItem> item = itemToBuy;
            panel->SetOnExchangeEvent([this, item] {
                if (item)
                    Buy(item.Get(), 0);
            });
        }
    }
    UpdateInfo();
}

void ShopManager::ActivateVipPanel(bool value)
{
    SetActive(BuyVipPanel, value);
    UpdateInfo();
}

void ShopManager::ActivateLevelPanel(bool value)
{
    SetActive(BuyLevelPanel, value);
    UpdateInfo();
}

void ShopManager::ClosePanels()
{
    SetActive(BuyGemsPanel, false);
    if (BuyMoneyPanel)
        BuyMoneyPanel->gameObject().SetActive(false);
    SetActive(BuyVipPanel, false);
    SetActive(BuyLevelPanel, false);
    UpdateInfo();
}

// Lookups.

ShopItem* ShopManager::FindShopItem(ItemsTypes type, ShopCategory*& category, const ItemMatch& match) const
{
    const auto found = shopStuff.find(type);
    if (found == shopStuff.end())
        return nullptr;
    // Returns the first match in tab and tile order, and writes category only then.
    for (const auto& [each, tiles] : found->second)
        for (const engine::Ref<ShopItem>& tile : tiles)
            if (tile && tile->GameItem && match(*tile->GameItem)) {
                category = each.Get();
                return tile.Get();
            }
    return nullptr;
}

void ShopManager::ForEachTile(const std::function<bool(ShopCategory*, ShopItem&)>& visit) const
{
    // The visitor returns false to stop the whole walk, not just the current category. Empty
    // references and tiles without an item are skipped, so visitors may use GameItem without a
    // test.
    for (const auto& [type, categories] : shopStuff)
        for (const auto& [each, tiles] : categories)
            for (const engine::Ref<ShopItem>& tile : tiles)
                if (tile && tile->GameItem && !visit(each.Get(), *tile))
                    return;
}

bool ShopManager::GetShopItem(int id, ShopItem*& shopItem, ShopCategory*& category) const
{
    bool found = false;
    // The outputs are written only on a match; on false they keep what the caller put there.
    ForEachTile([&](ShopCategory* each, ShopItem& tile) {
        if (tile.GameItem->ID != id)
            return true;
        shopItem = &tile;
        category = each;
        found = true;
        return false;
    });
    return found;
}

std::vector<ShopCategory*> ShopManager::GetShopCategores() const
{
    std::vector<ShopCategory*> categories;
    if (const engine::GameObject* tabs = Links.Categories.Get())
        for (const engine::Transform* child : tabs->transform().Children())
            if (ShopCategory* category = child->gameObject().GetComponent<ShopCategory>())
                categories.push_back(category);
    return categories;
}

void ShopManager::GetShopItemsByLevel(std::vector<ShopItem*>& list, int playerLvl) const
{
    ForEachTile([&](ShopCategory*, ShopItem& tile) {
        if (tile.GameItem->ShopVariables.playerLvl == playerLvl)
            list.push_back(&tile);
        return true;
    });
}

void ShopManager::GetShopItemsByVip(std::vector<ShopItem*>& list, int vipLevel) const
{
    ForEachTile([&](ShopCategory*, ShopItem& tile) {
        if (tile.GameItem->ShopVariables.VipLvl == vipLevel)
            list.push_back(&tile);
        return true;
    });
}

// Tiles.

void ShopManager::GenerateUI()
{
    ItemsManager* catalogue = ItemsManager::Instance();
    engine::GameObject* tabs = Links.Categories.Get();
    engine::GameObject* elements = Links.Elements.Get();
    // Tabs that already exist are kept: with any child under the tabs' object nothing is built,
    // and FillShopStuff indexes what is there.
    if (!catalogue || !tabs || !elements || !BlankCategory || !BlankContainer || !BlankElement || tabs->transform().ChildCount() > 0)
        return;
    catalogue->Init();
    std::map<const GameItem*, ShopCategory*> categoryOf;
    for (GameItem* item : catalogue->gameObject().GetComponentsInChildren<GameItem>()) {
        // Skips an item when the catalogue resolves its id to a different one, so two items
        // sharing an id do not both get tiles.
        if (catalogue->GetItem(item->ID) != item || item->ShopVariables.HideInShop)
            continue;
        if (item->ShopVariables.isDivision) {
            const std::optional<Analytics::EventsLabels> label = CategoryLabel(item->Type);
            if (!label) {
                engine::Log::Error("ItemsTypes: the shop has no tab for {} (the divider {}); the tabs end here",
                                   engine::EnumName(item->Type), item->gameObject().Name());
                // Ends the whole loop, so items and dividers after this one get no tile either.
                break;
            }
            engine::GameObject* container = engine::GameObject::Instantiate(*BlankContainer, &elements->transform());
            container->SetName(item->gameObject().Name());
            container->SetActive(false);
            engine::GameObject* tab = engine::GameObject::Instantiate(*BlankCategory, &tabs->transform());
            tab->SetName(item->gameObject().Name());
            auto* category = tab->GetComponent<ShopCategory>();
            if (!category)
                continue;
            category->GameItem = item;
            category->Container = container;
            category->SetUP();
            // SetUP has just shown the container; tabs start closed until ChangeCategory opens
            // one.
            container->SetActive(false);
            // Opening the category tells the analytics.
            if (!container->GetComponent<Analytics::AnalyticsEventPerformer>()) {
                auto* performer = container->AddComponent<Analytics::AnalyticsEventPerformer>();
                performer->ActionType = Analytics::AnalyticEventActionType::AS;
                performer->Label = *label;
                performer->SendEventOnEnable = true;
            }
            // Items find their tab through this map, so a divider has to come before its items in
            // the list.
            categoryOf[item] = category;
            continue;
        }
        // An item with no divider above it, or one whose divider is hidden and so has no tab,
        // finds nothing here and gets no tile.
        const auto divider = categoryOf.find(DividerOf(*item));
        engine::Transform* content = divider == categoryOf.end() ? nullptr : ContentOf(*divider->second);
        if (!content)
            continue;
        engine::GameObject* element = engine::GameObject::Instantiate(*BlankElement, content);
        element->SetName(item->gameObject().Name());
        if (auto* tile = element->GetComponent<ShopItem>()) {
            tile->GameItem = item;
            tile->SetUP();
        }
    }
    if (ShowDebug)
        engine::Log::Info("Shop UI is generated");
}

void ShopManager::FillShopStuff()
{
    shopStuff.clear();
    for (ShopCategory* category : GetShopCategores()) {
        if (!category->GameItem)
            continue;
        std::vector<engine::Ref<ShopItem>> tiles;
        if (const engine::Transform* content = ContentOf(*category))
            for (const engine::Transform* child : content->Children())
                if (ShopItem* tile = child->gameObject().GetComponent<ShopItem>())
                    tiles.emplace_back(tile);
        shopStuff[category->GameItem->Type].emplace_back(category, std::move(tiles));
    }
}

// Labels.

std::string ShopManager::Translated(const std::string& key)
{
    Localization::LocalizationManager* localization = Localization::LocalizationManager::Instance();
    // With no localization or an empty key, the key itself is returned.
    return localization && !key.empty() ? localization->Translate(key) : key;
}

std::string ShopManager::ShopLabel(const std::string& key) { return Localization::LocalizationUtils::ToUpper(Translated(key)); }

void ShopManager::Declare(engine::Declaration<ShopManager>& d)
{
    // Equip is overloaded, so the cast below picks the version without parameters.
    d.Field("ShowDebug", &ShopManager::ShowDebug)
        .Field("Links", &ShopManager::Links)
        .Field("ShopIcons", &ShopManager::ShopIcons)
        .Field("BlankElement", &ShopManager::BlankElement)
        .Field("BlankCategory", &ShopManager::BlankCategory)
        .Field("BlankContainer", &ShopManager::BlankContainer)
        .Field("BuyGemsPanel", &ShopManager::BuyGemsPanel)
        .Field("BuyMoneyPanel", &ShopManager::BuyMoneyPanel)
        .Field("BuyVipPanel", &ShopManager::BuyVipPanel)
        .Field("BuyLevelPanel", &ShopManager::BuyLevelPanel)
        .Operation("BuySelectedItem", &ShopManager::BuySelectedItem)
        .Operation("BuyWeaponAmmoItem", &ShopManager::BuyWeaponAmmoItem)
        .Operation("Equip", static_cast<void (ShopManager::*)()>(&ShopManager::Equip))
        .Operation("SelectNextItem", &ShopManager::SelectNextItem)
        .Operation("SelectPreviousItem", &ShopManager::SelectPreviousItem)
        .Operation("NextCategory", &ShopManager::NextCategory)
        .Operation("PreviousCategory", &ShopManager::PreviousCategory)
        .Operation("CloseDialogPanel", &ShopManager::CloseDialogPanel)
        .Operation("ClosePanels", &ShopManager::ClosePanels);
}

ENGINE_REGISTER_TYPE(Game::ShopManager);

namespace {
// False clears the coin and the gem table alike.
const ProgressReset::Registration boughtItemsReset{ProgressResetStep::BoughtItems, [] { ShopManager::ClearBI(false); }};
} // namespace

} // namespace Game
