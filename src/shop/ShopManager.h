#pragma once

#include <string_view>

namespace Game {

// The game scene's shop. The bought-item tables are kept in the profile as paired int arrays: the money
// table under "BoughtItemsKeys" / "BoughtItemsValues", the gem table under the same names prefixed "Gems".
class ShopManager {
public:
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    // Clears the stored keys array of the money table and, unless `coinsOnly`, of the gem table. The value
    // arrays stay: without keys they load as empty tables. The tables in memory are not touched.
    static void ClearBI(bool coinsOnly);
};

} // namespace Game
