#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "src/progress/GameItem.h"
#include "src/progress/ItemShop.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game {

class BuyButtonView;
class ExtendedExchangeController;
class ShopCategory;
class ShopDialogPanel;
class ShopInfoPanelManager;
class ShopInfoRequirementPanel;
class ShopItem;

// The parts of the shop's screen.
struct ShopLinks {
    engine::Ref<engine::GameObject> Categories; // the category tabs; the shop is open while they are shown
    engine::Ref<engine::GameObject> Elements;   // the categories' containers of item tiles
    engine::Ref<ShopInfoPanelManager> InfoPanelManager;
    engine::Ref<ShopInfoRequirementPanel> InfoRequirementPanel;
    engine::Ref<engine::GameObject> EquipButton;
    engine::Ref<engine::ui::Text> EquipButtonLabel;
    engine::Ref<BuyButtonView> BuySelectedItemButton;
    engine::Ref<BuyButtonView> BuySelectedItemAmmoButton;
    engine::Ref<engine::Transform> DialogPanelPlaceholder;
    std::vector<engine::Ref<ShopDialogPanel>> DialogPanelPrefabs;
    engine::Ref<engine::ui::Image> Background;
    engine::Ref<engine::GameObject> ResetVehicleButton;

    static void DeclareFields(engine::RecordFields<ShopLinks>& f);
};

// The shop's pictures, colours and labels.
struct ShopIcons {
    std::string Money;
    engine::Color MoneyColor = engine::Color::White();
    std::string Gems;
    engine::Color GemColor = engine::Color::White();
    std::string Equip = "EQUIP";
    std::string Unequip = "UNEQUIP";
    std::string LockedSlotSprite = "UI/LockedSlot";
    engine::Color ShopCategoryOn = engine::Color::White();
    engine::Color ShopCategoryOff = engine::Color::White();
    engine::Color IconCategoryOn = engine::Color::White();
    engine::Color IconCategoryOff = engine::Color::White();
    engine::Color ShopItemOn = engine::Color::White();
    engine::Vector3 ShopItemBackScaleOn = engine::Vector3::One();
    engine::Color ShopItemOff = engine::Color::White();
    engine::Vector3 ShopItemBackScaleOff = engine::Vector3::One();
    engine::Color AvailablePriceColor = engine::Color::White();
    engine::Color NotAvailablePriceColor = engine::Color::White();

    static void DeclareFields(engine::RecordFields<ShopIcons>& f);
};

// The game scene's shop: the catalogue as category tabs and item tiles, the selection, buying with money or
// gems, equipping, and the two bought-item tables that count every bought item and every consumable stock.
// The tables are kept in the profile as paired int arrays: the money table under "BoughtItemsKeys" /
// "BoughtItemsValues", the gem table under the same names prefixed "Gems".
class ShopManager : public engine::Component, public IItemShop {
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    using ShopOpened = engine::Event<>;
    using ShopClosed = engine::Event<>;
    using CategoryItems = std::vector<std::pair<engine::Ref<ShopCategory>, std::vector<engine::Ref<ShopItem>>>>;

    bool ShowDebug = false;
    ShopLinks Links;
    Game::ShopIcons ShopIcons;
    // Tile templates: an item's tile, a category's tab, a category's scrolling container (its item tiles go
    // under its "Viewport/Content").
    engine::Ref<engine::GameObject> BlankElement;
    engine::Ref<engine::GameObject> BlankCategory;
    engine::Ref<engine::GameObject> BlankContainer;
    engine::Ref<engine::GameObject> BuyGemsPanel;
    engine::Ref<ExtendedExchangeController> BuyMoneyPanel;
    engine::Ref<engine::GameObject> BuyVipPanel;
    engine::Ref<engine::GameObject> BuyLevelPanel;

    engine::Ref<ShopCategory> ActiveCategory;
    engine::Ref<ShopItem> CurrentSelectedItem;
    engine::Ref<ShopItem> CurrentSelectedAmmoItem;
    ShopOpened ShopOpeningEvent;
    ShopClosed ShopCloseningEvent;

    // The registered shop, else the one in the open scenes; none when there is none.
    static ShopManager* Instance();
    // The shop's screen is shown.
    static bool IsOpen();
    bool ScreenOpen() const override;
    // The garage's main vehicle.
    void SetMainVehicle(const GameItemVehicle& vehicle) override;
    bool IsMainVehicle(const GameItemVehicle& vehicle) const override;

    // The price after the item's sale, or after an offer's `discount` (a whole percentage, held to 0..100)
    // when one is given, rounded to the nearest whole number with halves to even: the one price that is shown,
    // compared with the balance and charged.
    static int PriceOf(const GameItem& item, int discount = 0);

    // Pays for an item available for buy and gives it; too little money or gems opens the exchange or gems
    // panel instead.
    void Buy(GameItem* item, int discount);
    // Counts the item (a stack more of a consumable) in its table, equips it when it goes on at once, runs its
    // OnBuy and saves. An owned single item is left as it is.
    void Give(GameItem& item, bool onBuy) override;
    void Equip(GameItem* item, bool equipOnly);
    void Equip() { Equip(nullptr, false); }
    void BuySelectedItem();
    void BuyWeaponAmmoItem();

    // The owned count of an item in the table of its currency, 0 when it is not there.
    static int GetBIValue(int ID, bool inGems);
    // Whether a count is stored for that id in the table of that currency.
    static bool HasBIValue(int ID, bool inGems);
    // Whether the item's id is in the table of its currency.
    static bool BoughtAlredy(const GameItem& gameItem);
    static bool BoughtAlredy(int id);
    bool Bought(const GameItem& item) const override { return BoughtAlredy(item); }
    // Sets (or adds) the count and saves both tables at once.
    static void SetBIValue(int ID, int value, bool inGems);
    static void DeleteFromBI(int ID, bool fromGems);
    // Clears the stored keys array of the money table and, unless `coinsOnly`, of the gem table. The value
    // arrays stay: without keys they load as empty tables. The tables in memory are not touched.
    static void ClearBI(bool coinsOnly);
    static void SaveBI();
    // Reads both tables anew; a keys array and its values array of unequal lengths keep the pairs that have
    // both, with one line.
    static void LoadBI();
    void SavePlayerInfo() const;
    // Once per profile (remembered under `doneKey`): the count stored under `formerID` becomes the count of
    // `ID`, for an item whose id changed. The count under the former id stays, for the item that keeps it.
    static void CarryOverBIValue(int formerID, int ID, bool inGems, std::string_view doneKey);

    static bool ItemAvailableForBuy(const GameItem& item);
    static bool EnoughMoneyToBuyItem(const GameItem& item);
    static bool ItemAvailableForEquip(const GameItem& item);

    void SelectItem(ShopItem& item);
    void ChangeCategory(ShopCategory& category);
    // Opens the category of the first tile whose item is a T of that type, and selects the tile.
    template <typename T>
    void JumpToCategory(ItemsTypes type)
    {
        ShopCategory* category = nullptr;
        if (ShopItem* tile = GetShopItemByType<T>(type, {}, category, true))
            JumpTo(*category, *tile);
    }
    void UpdateInfo() override;
    // The screen opened: raises ShopOpeningEvent and shows the first category.
    void Enable();
    // The screen closed: raises ShopCloseningEvent.
    void Disable();
    // The screen's arrows and the keys: the neighbouring tile of the open category, the neighbouring category.
    void SelectNextItem() { StepItem(1); }
    void SelectPreviousItem() { StepItem(-1); }
    void NextCategory() { StepCategory(1); }
    void PreviousCategory() { StepCategory(-1); }

    // A dialog for the item's kind, when the screen has one; false when none serves it.
    bool OpenDialogPanel(GameItem& item) override;
    void UpdateDialogPanel(GameItem& item);
    void CloseDialogPanel();

    void ActivateGemsPanel(bool value);
    // The exchange panel, set to the money the item still needs and to buy it once exchanged.
    void ActivateMoneyPanel(bool value, GameItem* itemToBuy);
    void ActivateVipPanel(bool value);
    void ActivateLevelPanel(bool value);
    // The panels' close buttons: hides the gems, exchange, VIP and level panels.
    void ClosePanels();

    bool GetShopItem(int id, ShopItem*& shopItem, ShopCategory*& category) const;
    std::vector<ShopCategory*> GetShopCategores() const;
    void GetShopItemsByLevel(std::vector<ShopItem*>& list, int playerLvl) const;
    void GetShopItemsByVip(std::vector<ShopItem*>& list, int vipLevel) const;
    // The first tile of that type whose item is a T answering the parameters (any T with `anyParameters`).
    template <typename T>
    ShopItem* GetShopItemByType(ItemsTypes type, const ItemParameters& parametrs, bool anyParameters = false) const
    {
        ShopCategory* category = nullptr;
        return GetShopItemByType<T>(type, parametrs, category, anyParameters);
    }
    template <typename T>
    ShopItem* GetShopItemByType(ItemsTypes type, const ItemParameters& parametrs, ShopCategory*& category,
                                bool anyParameters = false) const
    {
        return FindShopItem(type, category, [&](const GameItem& item) {
            const T* typed = dynamic_cast<const T*>(&item);
            return typed && (anyParameters || typed->SameParametrWithOther(parametrs));
        });
    }
    const std::map<ItemsTypes, CategoryItems>& ShopStuff() const { return shopStuff; }
    bool Inited() const { return inited; }

    // A shop label: the key in the player's language, upper-cased.
    static std::string ShopLabel(const std::string& key);
    // The key in the player's language; the key itself without a localization manager.
    static std::string Translated(const std::string& key);

    // Sets itself up: the catalogue, the saved loadout and abilities, the bought tables, the tiles.
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<ShopManager>& d);

private:
    using BoughtItems = std::unordered_map<int, int>;
    using ItemMatch = std::function<bool(const GameItem&)>;

    static BoughtItems& TableOf(bool inGems) { return inGems ? BoughtItemsGems : BoughtItemsCoins; }
    // Until the scene's shop reads the tables at its start, they are read from the profile on each access,
    // so what another owner stored is never overwritten by a stale copy.
    static void ReadUnlessLive();
    static void LoadTable(BoughtItems& table, std::string_view prefix);
    static void SaveTable(const BoughtItems& table, std::string_view prefix);

    // Tabs and tiles from the catalogue: a tab and a container per visible divider item (its container raises
    // the analytics label of the divider's kind when opened), a tile per other visible item under the divider
    // above it in the catalogue. A divider of a kind the shop has no tab for ends the tabs, with an error.
    void GenerateUI();
    void FillShopStuff();
    ShopItem* FindShopItem(ItemsTypes type, ShopCategory*& category, const ItemMatch& match) const;
    // Every tile with an item, with its category, until `visit` answers false.
    void ForEachTile(const std::function<bool(ShopCategory*, ShopItem&)>& visit) const;
    void JumpTo(ShopCategory& category, ShopItem& tile);
    void ManageBuyButton(BuyButtonView& button, const GameItem& item) const;
    void StepItem(int step);
    void StepCategory(int step);

    static inline engine::Ref<ShopManager> instance;
    static inline BoughtItems BoughtItemsCoins;
    static inline BoughtItems BoughtItemsGems;

    bool inited = false;
    bool selected = false;
    engine::Ref<ShopDialogPanel> currDialogPanel;
    std::map<ItemsTypes, CategoryItems> shopStuff;
};

} // namespace Game
