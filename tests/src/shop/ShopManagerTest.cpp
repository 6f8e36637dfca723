#include "src/shop/ShopManager.h"

#include "src/core/BaseProfile.h"
#include "tests/src/core/BaseProfileTestStore.h"

#include <optional>
#include <vector>

namespace Game {
namespace {

class ShopManagerTest : public BaseProfileTestStore {
protected:
    void SetUp() override
    {
        BaseProfileTestStore::SetUp();
        BaseProfile::StoreArray(std::vector<int>{4, 9}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1, 30}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{5}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{2}, "GemsBoughtItemsValues");
    }
};

// Only the key arrays are cleared; the value arrays stay.
TEST_F(ShopManagerTest, ClearingTheBoughtItems)
{
    const struct {
        bool coinsOnly;
        bool gemKeysStay;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinsOnly);
        SetUp();
        ShopManager::ClearBI(c.coinsOnly);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys").has_value(), c.gemKeysStay);
        EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 30}));
        EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{2});
    }
}

} // namespace
} // namespace Game
