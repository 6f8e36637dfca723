#include "src/shop/ShopManager.h"

#include "src/core/BaseProfile.h"

#include <string>

namespace Game {

void ShopManager::ClearBI(bool coinsOnly)
{
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) {
        BaseProfile::ClearArray(std::string(GemsPrefix) + std::string(BIKeysArrayName));
    }
}

} // namespace Game
