#include "src/shop/ShopManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"
#include "src/progress/GameItem.h"

#include <string>
#include <vector>

namespace Game {

void ShopManager::ClearBI(bool coinsOnly)
{
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) {
        BaseProfile::ClearArray(std::string(GemsPrefix) + std::string(BIKeysArrayName));
    }
}

int ShopManager::GetBIValue(int ID, bool inGems)
{
    LoadBI();
    const BoughtItems& table = inGems ? BoughtItemsGems : BoughtItemsCoins;
    const auto it = table.find(ID);
    return it == table.end() ? 0 : it->second;
}

bool ShopManager::HasBIValue(int ID, bool inGems)
{
    LoadBI();
    return (inGems ? BoughtItemsGems : BoughtItemsCoins).contains(ID);
}

bool ShopManager::BoughtAlredy(const GameItem& gameItem) { return HasBIValue(gameItem.ID, gameItem.ShopVariables.gemPrice); }

void ShopManager::SetBIValue(int ID, int value, bool inGems)
{
    LoadBI();
    (inGems ? BoughtItemsGems : BoughtItemsCoins)[ID] = value;
    SaveBI();
}

void ShopManager::CarryOverBIValue(int formerID, int ID, bool inGems, std::string_view doneKey)
{
    const std::string key(doneKey);
    if (BaseProfile::ResolveValue(key, false))
        return;
    if (HasBIValue(formerID, inGems) && !HasBIValue(ID, inGems))
        SetBIValue(ID, GetBIValue(formerID, inGems), inGems);
    BaseProfile::StoreValue(true, key);
}

void ShopManager::LoadBI()
{
    LoadTable(BoughtItemsCoins, "");
    LoadTable(BoughtItemsGems, GemsPrefix);
}

void ShopManager::SaveBI()
{
    SaveTable(BoughtItemsCoins, "");
    SaveTable(BoughtItemsGems, GemsPrefix);
}

void ShopManager::LoadTable(BoughtItems& table, std::string_view prefix)
{
    table.clear();
    const std::string p(prefix);
    const auto keys = BaseProfile::ResolveArray<int>(p + std::string(BIKeysArrayName));
    const auto values = BaseProfile::ResolveArray<int>(p + std::string(BIValuesArrayName));
    if (!keys)
        return;
    for (std::size_t i = 0; i < keys->size(); ++i)
        table[(*keys)[i]] = values && i < values->size() ? (*values)[i] : 0;
}

void ShopManager::SaveTable(const BoughtItems& table, std::string_view prefix)
{
    std::vector<int> keys;
    std::vector<int> values;
    for (const auto& [id, count] : table) {
        keys.push_back(id);
        values.push_back(count);
    }
    const std::string p(prefix);
    BaseProfile::StoreArray(keys, p + std::string(BIKeysArrayName));
    BaseProfile::StoreArray(values, p + std::string(BIValuesArrayName));
}

namespace {
const ProgressReset::Registration boughtItemsReset{ProgressResetStep::BoughtItems, [] { ShopManager::ClearBI(false); }};
} // namespace

} // namespace Game
