#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Game {

class GameItem;

// The shop's pictures shown outside the shop.
struct ShopIcons {
    std::string LockedSlotSprite = "UI/LockedSlot";
};

// Shop categories; so far those the equipment buttons open.
enum class ItemsTypes { HealthKit = 11, BodyArmor = 12 };

// The game scene's shop. The bought-item tables are kept in the profile as paired int arrays: the money
// table under "BoughtItemsKeys" / "BoughtItemsValues", the gem table under the same names prefixed "Gems".
class ShopManager {
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";
    static inline const Game::ShopIcons ShopIcons;

    // Clears the stored keys array of the money table and, unless `coinsOnly`, of the gem table. The value
    // arrays stay: without keys they load as empty tables. The tables in memory are not touched.
    static void ClearBI(bool coinsOnly);

    // The owned count of an item in the table of its currency, 0 when it is not there.
    static int GetBIValue(int ID, bool inGems);
    // Whether a count is stored for that id in the table of that currency.
    static bool HasBIValue(int ID, bool inGems);
    // Whether the item's id is in the table of its currency.
    static bool BoughtAlredy(const GameItem& gameItem);
    // Sets (or adds) the count and saves both tables at once.
    static void SetBIValue(int ID, int value, bool inGems);
    // Once per profile (remembered under `doneKey`): the count stored under `formerID` becomes the count of
    // `ID`, for an item whose id changed. The count under the former id stays, for the item that keeps it.
    static void CarryOverBIValue(int formerID, int ID, bool inGems, std::string_view doneKey);

    // Asks for the shop to open at a category; the shop's screen takes the request when it opens.
    static void JumpToCategory(ItemsTypes itemsTypes) { requestedCategory = itemsTypes; }
    // The category last asked for, once: taking it clears it.
    static std::optional<ItemsTypes> TakeRequestedCategory() { return std::exchange(requestedCategory, std::nullopt); }

private:
    using BoughtItems = std::unordered_map<int, int>;

    // Until the scene's shop reads the tables at its start, they are read from the profile on each access,
    // so what another owner stored is never overwritten by a stale copy.
    static void LoadBI();
    static void SaveBI();
    static void LoadTable(BoughtItems& table, std::string_view prefix);
    static void SaveTable(const BoughtItems& table, std::string_view prefix);

    static inline BoughtItems BoughtItemsCoins;
    static inline BoughtItems BoughtItemsGems;
    static inline std::optional<ItemsTypes> requestedCategory;
};

} // namespace Game
