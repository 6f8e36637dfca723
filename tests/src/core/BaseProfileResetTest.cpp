/*
 * Fills the store with one key of each family, runs ClearBaseProfileWithoutSystemSettings once,
 * and checks which keys are gone, which are untouched and which are rewritten. Most keys are
 * planted as raw text from a table that also says whether they survive. Arrays that the reset
 * clears are then stored through StoreArray, so that they have a count as well as elements. The
 * raw checks come before the reads through BaseProfile, because such a read creates a missing key
 * with its default.
 */
#include "src/core/BaseProfile.h"

#include "tests/src/core/BaseProfileTestStore.h"

#include <string>
#include <vector>

namespace Game {
namespace {

class BaseProfileResetTest : public BaseProfileTestStore {
protected:
    // Builds the exact text BaseProfile stores for an int, so that it can serve both to plant a
    // value and to compare the result.
    static std::string Int(int value) { return R"({"$content":)" + std::to_string(value) + R"(,"$type":"System.Int32"})"; }
};

// One key of every family the game keeps, then the new-game reset: the player's progress goes, the settings,
// the language and the service keys stay.
TEST_F(BaseProfileResetTest, ANewGameKeepsOnlyTheSettingsAndServiceKeys)
{
    const std::string date = R"({"$content":"2019-07-01T10:20:30.0000000Z","$type":"System.DateTime"})";
    const std::string text = R"({"$content":"x","$type":"System.String"})";
    // A new key family needs a row here with its expected fate. The text of a surviving row must
    // come through unchanged, not just still be present.
    const struct {
        const char* key;
        std::string text;
        bool survives;
    } keys[] = {
        // Upgrade points per stat, weapons by name, quest state, training.
        {"v1_3_none", Int(1), false},
        {"v1_3_Health", Int(3), false},
        {"v1_3_BodyArmorPickupChance", Int(2), false},
        {"v1_3_SuperKick", Int(1), false},
        {"v1_3_Fists", Int(1), false},
        {"v1_3_PlasmaBlades", Int(1), false},
        {"v1_3_QwestStatus", R"({"Intro":true,"$type":"Dictionary"})", false},
        {"v1_3_QwestArrow", R"({"$content":false,"$type":"System.Boolean"})", false},
        {"v1_3_SkipTraining", R"({"$content":true,"$type":"System.Boolean"})", false},
        // Bought items: the key arrays go, the value arrays stay.
        {"v1_3_BoughtItemsKeys0", Int(11), false},
        {"v1_3_BoughtItemsValues0", Int(2), true},
        {"v1_3_GemsBoughtItemsKeys0", Int(12), false},
        {"v1_3_GemsBoughtItemsValues0", Int(1), true},
        {"v1_3_Loadout", R"({"Weapons":{},"$type":"Game.Shop.Loadout"})", false},
        {"v1_3_PlayerRelationsFactions0", Int(3), false},
        {"v1_3_PlayerRelationsValues0", R"({"$content":-4.0,"$type":"System.Single"})", false},
        // Player values: progress goes, lifetime totals stay.
        {"v1_3_MoneyPlayerInfo", Int(5000), false},
        {"v1_3_ExperiencePlayerInfo", Int(900), false},
        {"v1_3_LvLPlayerInfo", Int(7), false},
        {"v1_3_VipLvLPlayerInfo", Int(2), false},
        {"v1_3_UpgradePointsPlayerInfo", Int(4), false},
        {"v1_3_TotalExchangedGemsPlayerInfo", Int(-6), false},
        {"v1_3_AllReceivedGemsPlayerInfo", Int(40), true},
        {"v1_3_TotalReceivedMoneyPlayerInfo", Int(9000), true},
        {"v1_3_TotalSpentMoneyPlayerInfo", Int(-4000), true},
        {"v1_3_TotalTimeInGamePlayerInfo", Int(3600), true},
        {"v1_3_TotalSpentGemsPlayerInfo", Int(-2), true},
        {"v1_3_TotalTimeOnGameScenePlayerInfo", Int(100), true},
        {"v1_3_TotalTimeOnMenuScenePlayerInfo", Int(100), true},
        {"v1_3_TotalTimeOnShopScenePlayerInfo", Int(100), true},
        {"v1_3_MainVehicle", Int(31), false},
        {"v1_3_Harbor", text, false},
        // Settings, language, service keys and the direct preferences.
        {"v1_3_QualityLevel", Int(2), true},
        {"v1_3_FarClipPlane", R"({"$content":600.0,"$type":"System.Single"})", true},
        {"v1_3_SoundVolume", R"({"$content":0.5,"$type":"System.Double"})", true},
        {"v1_3_MusicVolume", R"({"$content":0.25,"$type":"System.Single"})", true},
        {"v1_3_PerformanceDetected", R"({"$content":true,"$type":"System.Boolean"})", true},
        {"v1_3_PPConfirmed", R"({"$content":true,"$type":"System.Boolean"})", true},
        {"v1_3_RetentionDateOfTheFirstGame", date, true},
        {"v1_3_Language", text, true},
        {"v1_3_BonusIndex", Int(3), true},
        {"BossMission1", Int(2), true},
    };
    for (const auto& k : keys) {
        SetRaw(k.key, k.text);
    }
    // Writes the Length key that the table leaves out, and element 0 again with the same text as
    // its row. The two BoughtItemsValues arrays get no count, as only their elements are expected
    // to stay.
    BaseProfile::StoreArray(std::vector<int>{11}, "BoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<int>{12}, "GemsBoughtItemsKeys");
    BaseProfile::StoreArray(std::vector<int>{3}, "PlayerRelationsFactions");
    BaseProfile::StoreArray(std::vector<float>{-4.0f}, "PlayerRelationsValues");
    // The element "Harbor" matches the v1_3_Harbor row of the table: after the reset both the
    // array element and the key of that name must be gone.
    BaseProfile::StoreArray(std::vector<std::string>{"Harbor"}, "SavedPropertyArray");
    // Differs from the 40 in AllReceivedGemsPlayerInfo on purpose: finding 40 afterwards shows
    // that the total was copied over the 3, where an untouched value would still read 3.
    BaseProfile::StoreValue(3, "GemsPlayerInfo");
    // Written straight to the store, without the "v1_3_" prefix, like the BossMission1 row; the
    // reset must leave such keys alone.
    store.SetInt("PrivacyPolicyAcceptedKey", 1);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    for (const auto& k : keys) {
        // A surviving key must hold its old text to the character, and a cleared one must be
        // missing altogether, not empty or reset to a default.
        EXPECT_EQ(Raw(k.key), k.survives ? std::optional<std::string>(k.text) : std::nullopt) << k.key;
    }
    // The cleared arrays keep their counts at 0; the gems in hand become the gems ever received.
    for (const char* count : {"v1_3_BoughtItemsKeysLength", "v1_3_GemsBoughtItemsKeysLength",
                              "v1_3_PlayerRelationsFactionsLength", "v1_3_PlayerRelationsValuesLength",
                              "v1_3_SavedPropertyArrayLength"}) {
        EXPECT_EQ(Raw(count), Int(0)) << count;
    }
    EXPECT_EQ(Raw("v1_3_SavedPropertyArray0"), std::nullopt);
    // The reset writes this key anew, which is why it is not a row of the table: it neither keeps
    // its text nor disappears.
    EXPECT_EQ(Raw("v1_3_GemsPlayerInfo"), Int(40));
    EXPECT_EQ(store.GetInt("PrivacyPolicyAcceptedKey"), 1);

    // The kept settings must still be readable, not just present. 0.5 and 0.25 are exact in
    // binary, so the sound volume, stored as a double, compares equal as a float.
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.5f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.25f);
    // The default is the opposite of the stored value, so a lost key would show; the empty
    // DateTime in the next check serves the same end.
    EXPECT_EQ(BaseProfile::ResolveValue("PPConfirmed", false), true);
    EXPECT_EQ(BaseProfile::ResolveValue("RetentionDateOfTheFirstGame", DateTime()),
              DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Utc));
    // The stored true was deleted, so this is the default. The read also stores false under the
    // key again, so it has to follow the loop that expects the key to be missing.
    EXPECT_FALSE(BaseProfile::SkipTraining());
}

} // namespace
} // namespace Game
