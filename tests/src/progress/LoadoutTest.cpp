// The saved loadout: a fresh one, its keys, its queries and the mending of one that was saved with faults.
#include "src/progress/Loadout.h"

#include "support/TestProfile.h"

#include "engine/core/Log.h"
#include "src/core/BaseProfile.h"
#include "src/progress/PlayerStoreProfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Game::BaseProfile;
using Game::PlayerStoreProfile;
using Game::SkinSlot;
using Game::Shop::Loadout;

namespace {

TEST(LoadoutTest, AFreshProfileGetsAnEmptyLoadoutWithAWarning)
{
    TestProfile profile;
    // CurrentLoadout is static and outlives a test. The weapon put in here shows that loading
    // replaces what was in memory and does not add to it.
    PlayerStoreProfile::CurrentLoadout.Weapons["WeaponSlot2"] = 5;
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cant find saved loadout. Creating new one."));
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    EXPECT_TRUE(loadout.Weapons.empty());
    EXPECT_EQ(loadout.Skin.size(), 23u);
    for (const auto& [key, id] : loadout.Skin)
        EXPECT_EQ(id, 0) << key;
    EXPECT_EQ(loadout.ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(loadout.PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(LoadoutTest, ASavedLoadoutReadsBackWhole)
{
    TestProfile profile;
    // Starts from a new loadout, since the static one may still hold what another test left there.
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout = Loadout{};
    loadout.Weapons["WeaponSlot3"] = 115;
    loadout.Skin["HatID"] = 1001;
    loadout.ActiveSuperpowers = {401, 0, 0};
    PlayerStoreProfile::SaveLoadout();
    // Wiping the copy in memory means the values checked below can only have come from the
    // profile.
    PlayerStoreProfile::CurrentLoadout = Loadout{};
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    // A sound loadout loads without a word; the mending speaks up only when it had something to
    // change.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Weapons.at("WeaponSlot3"), 115);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.at("HatID"), 1001);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers, (std::vector<int>{401, 0, 0}));
    PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
}

// What a damaged save may hold is mended, with one line: missing wearable slots come back empty, unknown ones
// go, ability arrays get their lengths, a weapon in two slots stays in the first.
TEST(LoadoutTest, ALoadoutSavedWithFaultsIsMendedWithOneLine)
{
    // Each case spoils a default loadout in one way and stores it directly under the "Loadout"
    // key, so the fault reaches LoadLoadout as it is. Arrays that are too long lose their tail and
    // short ones are filled with zeros: {1, 2, 3, 4} becomes {1, 2, 3}, and {7} becomes {7, 0, 0,
    // 0, 0}.
    const struct {
        const char* fault;
        void (*damage)(Loadout&);
        void (*check)(const Loadout&);
    } cases[] = {
        {"missing slot", [](Loadout& l) { l.Skin.erase("HatID"); }, [](const Loadout& l) { EXPECT_EQ(l.Skin.at("HatID"), 0); }},
        {"unknown slot", [](Loadout& l) { l.Skin["TailID"] = 4; }, [](const Loadout& l) { EXPECT_FALSE(l.Skin.contains("TailID")); }},
        {"long active", [](Loadout& l) { l.ActiveSuperpowers = {1, 2, 3, 4}; },
         [](const Loadout& l) { EXPECT_EQ(l.ActiveSuperpowers, (std::vector<int>{1, 2, 3})); }},
        {"short passive", [](Loadout& l) { l.PasiveSuperpowers = {7}; },
         [](const Loadout& l) { EXPECT_EQ(l.PasiveSuperpowers, (std::vector<int>{7, 0, 0, 0, 0})); }},
        {"weapon twice",
         [](Loadout& l) {
             // "First" goes by slot number, not by key text: as strings "WeaponSlot10" sorts
             // before "WeaponSlot3", yet slot 3 keeps weapon 115. Slot 10 stays in the map with 0,
             // and weapon 111, held once, is left alone.
             l.Weapons["WeaponSlot10"] = 115;
             l.Weapons["WeaponSlot3"] = 115;
             l.Weapons["WeaponSlot2"] = 111;
         },
         [](const Loadout& l) {
             EXPECT_EQ(l.Weapons.at("WeaponSlot3"), 115);
             EXPECT_EQ(l.Weapons.at("WeaponSlot10"), 0);
             EXPECT_EQ(l.Weapons.at("WeaponSlot2"), 111);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new profile for each case keeps one case's saved loadout from reaching the next.
        TestProfile profile;
        Loadout saved;
        c.damage(saved);
        BaseProfile::StoreValue(saved, "Loadout");
        engine::LogCapture log;
        PlayerStoreProfile::LoadLoadout();
        c.check(PlayerStoreProfile::CurrentLoadout);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

// The stored value is a plain string where a loadout is expected. Loading must still end with a
// usable loadout, all 23 wearable slots present, and the weapon set beforehand must not survive
// the failed read.
TEST(LoadoutTest, ALoadoutThatDoesNotReadIsReplacedByAnEmptyOne)
{
    TestProfile profile;
    BaseProfile::StoreValue(std::string("not a loadout"), "Loadout");
    PlayerStoreProfile::CurrentLoadout.Weapons["WeaponSlot1"] = 3;
    engine::LogCapture log;
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout.Weapons.empty());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout.Skin.size(), 23u);
    // Only that something was logged is checked, not how many lines or at which level.
    EXPECT_GE(log.Entries().size(), 1u);
}

TEST(LoadoutTest, KeysAndQueries)
{
    EXPECT_EQ(Loadout::KeyFromWeaponSlot(12), "WeaponSlot12");
    EXPECT_EQ(Loadout::WeaponSlotFromKey("WeaponSlot12"), 12);
    // The part after the prefix must be a whole number of digits alone: nothing, a letter, a
    // trailing "x" or a minus sign gives no slot, not slot 0 or a partly read number.
    for (const char* bad : {"WeaponSlot", "WeaponSlotX", "Slot1", "WeaponSlot1x", "WeaponSlot-1"})
        EXPECT_EQ(Loadout::WeaponSlotFromKey(bad), std::nullopt) << bad;
    // Key and enumerator names differ: Thighs is saved as "UpperLegsID" and Shins as
    // "LowerLegsID". A key built from the enumerator's name, such as "ShinsID", is unknown.
    EXPECT_EQ(Loadout::KeyFromSkinSlot(SkinSlot::Thighs), "UpperLegsID");
    EXPECT_EQ(Loadout::SkinSlotFromKey("LowerLegsID"), SkinSlot::Shins);
    EXPECT_EQ(Loadout::SkinSlotFromKey("ShinsID"), std::nullopt);

    Loadout loadout;
    loadout.Skin["BodyID"] = 301;
    loadout.Skin["ArmsID"] = 301;
    loadout.Skin["HatID"] = 1001;
    loadout.Weapons["WeaponSlot1"] = 102;
    // Item 301 fills both "ArmsID" and "BodyID" but is listed once, ahead of 1001 because those
    // keys sort before "HatID". Slots holding 0 are left out.
    EXPECT_EQ(loadout.GetEquipedSkinIDs(), (std::vector<int>{301, 1001})) << "in key order, once each";
    const std::vector<int> all = loadout.AllValues();
    // Unlike the query above, AllValues keeps zeros and repeats: 23 wearable slots and one weapon
    // make 24.
    ASSERT_EQ(all.size(), 24u);
    EXPECT_EQ(all.back(), 102) << "the weapons after the skin";
}

} // namespace
