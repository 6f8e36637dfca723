/*
 * Checks that deleting the saved properties removes the stored value of each name in the saved
 * array and then the array itself, while keys outside the array survive.
 */
#include "src/shop/DataMaster.h"

#include "src/core/BaseProfile.h"
#include "tests/src/core/BaseProfileTestStore.h"

#include <string>
#include <vector>

namespace Game {
namespace {

class DataMasterTest : public BaseProfileTestStore {};

TEST_F(DataMasterTest, DeletesTheMomentOfEveryListedPropertyThenTheList)
{
    BaseProfile::StoreArray(std::vector<std::string>{"Harbor", "Casino"}, "SavedPropertyArray");
    BaseProfile::StoreValue(std::string("637000000000000000"), "Harbor");
    BaseProfile::StoreValue(std::string("637000000000000001"), "Casino");
    // Motel is stored but not listed, so it shows that deletion follows the list.
    BaseProfile::StoreValue(std::string("637000000000000002"), "Motel");

    DataMaster::DeleteAllPropertys();

    EXPECT_FALSE(BaseProfile::HasKey("Harbor"));
    EXPECT_FALSE(BaseProfile::HasKey("Casino"));
    EXPECT_TRUE(BaseProfile::HasKey("Motel"));
    EXPECT_EQ(BaseProfile::ResolveArray<std::string>("SavedPropertyArray"), std::nullopt);
    // The first element has a key of its own, the array's name plus an index, which must go as
    // well.
    EXPECT_FALSE(BaseProfile::HasKey("SavedPropertyArray0"));
}

TEST_F(DataMasterTest, NothingListedLeavesAnEmptyList)
{
    DataMaster::DeleteAllPropertys();
    EXPECT_EQ(BaseProfile::GetValue<int>("SavedPropertyArrayLength"), 0);
}

} // namespace
} // namespace Game
