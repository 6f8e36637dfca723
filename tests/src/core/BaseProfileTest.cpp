/*
 * Covers the behaviour of BaseProfile over a real preferences store: reads with a default, reads
 * without one, strict reads, arrays, conversions, volumes and clearing. ResolveValue repairs what
 * it cannot read by storing the default, ResolveValueWitoutDefault logs and returns the empty
 * value, and GetValue throws; the last two leave the store as it was. An array is a Length key
 * plus one numbered key per element, and the count decides how many elements are read. Tests plant
 * and inspect raw text under the "v1_3_" prefix and call BaseProfile with the bare key.
 */
#include "src/core/BaseProfile.h"

#include "engine/core/Log.h"
#include "tests/src/core/BaseProfileTestStore.h"
#include "tests/src/core/BaseProfileTestTypes.h"

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

using ProfileTests::Checkpoint;
using ProfileTests::Medal;

class BaseProfileTest : public BaseProfileTestStore {};

// The store's contents before and after one operation: nullopt in `after` means the key must be missing.
struct EdgeCase {
    const char* what;
    // Full stored keys and raw texts, planted without BaseProfile so that damaged or foreign
    // values can be set up too.
    std::map<std::string, std::string> before;
    std::function<void()> run;
    // Only the keys listed are compared; a case that must prove a key absent has to list it with
    // nullopt.
    std::map<std::string, std::optional<std::string>> after;
};

TEST_F(BaseProfileTest, EdgeCases)
{
    // The spelled-out stored form of the ints that several cases share; the comparison is by text,
    // so these must match the writer exactly.
    const std::string int0 = R"({"$content":0,"$type":"System.Int32"})";
    const std::string int1 = R"({"$content":1,"$type":"System.Int32"})";
    const std::string int3 = R"({"$content":3,"$type":"System.Int32"})";
    const std::string int7 = R"({"$content":7,"$type":"System.Int32"})";
    // Each case starts from an empty store, so names such as "A" and "N" can be used again and the
    // order of the cases does not matter.
    const EdgeCase cases[] = {
        {"a first read creates the key with its default",
         {},
         [] { EXPECT_EQ(BaseProfile::ResolveValue("Kills", 7), 7); },
         {{"v1_3_Kills", int7}}},
        {"a text that is not JSON is replaced by the default",
         {{"v1_3_Flag", "abc"}},
         [] { EXPECT_FALSE(BaseProfile::ResolveValue("Flag", false)); },
         {{"v1_3_Flag", R"({"$content":false,"$type":"System.Boolean"})"}}},
        {"a boolean reads as an int, doubles round half to even",
         {{"v1_3_B", R"({"$content":true,"$type":"System.Boolean"})"},
          {"v1_3_D2", R"({"$content":2.5,"$type":"System.Double"})"},
          {"v1_3_D3", R"({"$content":3.5,"$type":"System.Double"})"}},
         [] {
             // A readable value of another scalar type is converted, and the stored text stays as
             // it was: "B" is still a Boolean afterwards.
             EXPECT_EQ(BaseProfile::ResolveValue("B", 0), 1);
             // Both halves are needed: 2.5 giving 2 rules out rounding half up, and 3.5 giving 4
             // rules out cutting off the fraction.
             EXPECT_EQ(BaseProfile::ResolveValue("D2", 0), 2);
             EXPECT_EQ(BaseProfile::ResolveValue("D3", 0), 4);
         },
         {{"v1_3_B", R"({"$content":true,"$type":"System.Boolean"})"}}},
        {"an array never stored reads as none and leaves the count 0",
         {},
         [] { EXPECT_EQ(BaseProfile::ResolveArray<int>("Collections"), std::nullopt); },
         {{"v1_3_CollectionsLength", int0}, {"v1_3_Collections", std::nullopt}}},
        {"a shorter array leaves the old elements unread",
         {},
         [] {
             BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "A");
             // Storing one element over three sets the count to 1 and rewrites A0 only. A1 and A2
             // remain in the store with their old values 2 and 3, and the count alone keeps them
             // out of the result.
             BaseProfile::StoreArray(std::vector<int>{7}, "A");
             EXPECT_EQ(BaseProfile::ResolveArray<int>("A"), std::vector<int>{7});
         },
         {{"v1_3_ALength", int1},
          {"v1_3_A0", int7},
          {"v1_3_A1", R"({"$content":2,"$type":"System.Int32"})"},
          {"v1_3_A2", int3}}},
        {"clearing an array deletes its elements and keeps the count at 0",
         {},
         [] {
             BaseProfile::StoreArray(std::vector<int>{1, 2, 3}, "A");
             BaseProfile::ClearArray("A");
             // A count of 0 reads as no array, not as an empty vector.
             EXPECT_EQ(BaseProfile::ResolveArray<int>("A"), std::nullopt);
         },
         {{"v1_3_ALength", int0}, {"v1_3_A0", std::nullopt}, {"v1_3_A1", std::nullopt}, {"v1_3_A2", std::nullopt}}},
        {"clearing a missing array only stores its count",
         {},
         [] { BaseProfile::ClearArray("A"); },
         {{"v1_3_ALength", int0}}},
        {"appending to a missing array makes element 0",
         {},
         [] { BaseProfile::StoreLastElementOfArray(std::string("first"), "Names"); },
         {{"v1_3_NamesLength", int1}, {"v1_3_Names0", R"({"$content":"first","$type":"System.String"})"}}},
        {"appending after stored elements",
         {},
         [] {
             BaseProfile::StoreArray(std::vector<int>{1, 2}, "A");
             // The old count is the index of the new element: with 2 stored, the 3 goes to A2 and
             // the count becomes 3.
             BaseProfile::StoreLastElementOfArray(3, "A");
             EXPECT_EQ(BaseProfile::ResolveArray<int>("A"), (std::vector<int>{1, 2, 3}));
         },
         {{"v1_3_ALength", int3}, {"v1_3_A2", int3}}},
        {"the float 1 and the integer 1",
         {},
         [] {
             // The float must keep its ".0" and its own type name, so that the two stored texts
             // differ although the values are equal.
             BaseProfile::StoreValue(1.0f, "F");
             BaseProfile::StoreValue(1, "I");
         },
         {{"v1_3_F", R"({"$content":1.0,"$type":"System.Single"})"}, {"v1_3_I", int1}}},
        {"a character above code 127 is a \\u escape",
         {},
         [] { BaseProfile::StoreValue(std::string("caf\xC3\xA9"), "T"); },
         {{"v1_3_T", R"({"$content":"caf\u00e9","$type":"System.String"})"}}},
        {"a value of another type is replaced by the default",
         {{"v1_3_N", R"({"$content":"seven","$type":"System.String"})"}},
         [] { EXPECT_EQ(BaseProfile::ResolveValue("N", 5), 5); },
         {{"v1_3_N", R"({"$content":5,"$type":"System.Int32"})"}}},
        {"a stored null is replaced by the default",
         {{"v1_3_N", "null"}},
         [] { EXPECT_EQ(BaseProfile::ResolveValue(std::string("N"), std::string("x")), "x"); },
         {{"v1_3_N", R"({"$content":"x","$type":"System.String"})"}}},
        {"a number out of the requested range is replaced by the default",
         {{"v1_3_N", R"({"$content":3000000000,"$type":"System.Int64"})"}},
         [] { EXPECT_EQ(BaseProfile::ResolveValue("N", 5), 5); },
         {{"v1_3_N", R"({"$content":5,"$type":"System.Int32"})"}}},
        {"a record of another type is replaced by the default",
         {{"v1_3_R", R"({"Rank":2,"$type":"Game.ProfileTests.Medal"})"}},
         [] {
             // The stored Medal is sound JSON, but its "$type" names another record, so it must
             // not be read as a Checkpoint with blank members. The fallback has a level and a name
             // of its own to make the source of the result visible.
             const Checkpoint fallback{4, "start", {}, {}};
             EXPECT_EQ(BaseProfile::ResolveValue("R", fallback), fallback);
         },
         {{"v1_3_R", R"({"Level":4,"Name":"start","Scores":[],"Slots":{},"$type":"Game.ProfileTests.Checkpoint"})"}}},
        {"clearing a value deletes only its key",
         {{"v1_3_K", int1}, {"v1_3_L", int1}},
         [] {
             EXPECT_TRUE(BaseProfile::HasKey("K"));
             BaseProfile::ClearValue("K");
             EXPECT_FALSE(BaseProfile::HasKey("K"));
             EXPECT_TRUE(BaseProfile::HasKey("L"));
         },
         {{"v1_3_K", std::nullopt}, {"v1_3_L", int1}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left behind; without it, a case with an empty `before`
        // could find old keys.
        store.DeleteAll();
        for (const auto& [key, text] : c.before) {
            SetRaw(key, text);
        }
        c.run();
        for (const auto& [key, text] : c.after) {
            // Compares optional texts, so a missing key and a key holding an empty text are told
            // apart.
            EXPECT_EQ(Raw(key), text) << key;
        }
    }
}

TEST_F(BaseProfileTest, TheLargestDoubleIsKeptNotReplacedByTheDefault)
{
    // Cut to 15 digits, the largest double, 1.7976931348623157e308, would become
    // 1.79769313486232e308, which is above the range of a double. Reading must still give the
    // original value, for the negative end as well.
    for (const double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        BaseProfile::StoreValue(value, "Far");
        // The default 1.0 is far from both values, so falling back to it cannot go unnoticed.
        EXPECT_EQ(BaseProfile::ResolveValue("Far", 1.0), value);
        EXPECT_EQ(BaseProfile::GetValue<double>("Far"), value);
    }
}

TEST_F(BaseProfileTest, StoresReachTheDeviceAtOnce)
{
    BaseProfile::StoreValue(12, "Kills");
    // The first store is closed and a second object opens the same file, so the text that is read
    // comes from the file and not from the memory of the first.
    store.Close();
    engine::PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(dir.Path() / "preferences.sqlite").Ok());
    EXPECT_EQ(reopened.GetString("v1_3_Kills"), R"({"$content":12,"$type":"System.Int32"})");
}

TEST_F(BaseProfileTest, ReadsWithoutADefaultLogAndGiveTheEmptyValue)
{
    SetRaw("v1_3_Broken", "{");
    SetRaw("v1_3_Null", "null");
    SetRaw("v1_3_Seven", R"({"$content":7,"$type":"System.Int32"})");
    // One capture serves the whole test, so the counts add up: the 0 after the null reads covers
    // the reads before them too.
    engine::LogCapture log;
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Seven"), 7);
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<int>>("Seven"), 7);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // A stored null is a valid empty value: it gives an empty string or nullopt and logs nothing,
    // unlike a missing key.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::string>("Null"), "");
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<int>>("Null"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Unreadable text gives the zero value and an error that names the full stored key, prefix
    // included.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<int>("Broken"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BaseProfile: Error loading value with key = v1_3_Broken"));
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<Checkpoint>("Missing"), Checkpoint{});
    // With an optional type the caller can tell "nothing stored" from a stored value that happens
    // to equal the empty one.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<std::optional<Checkpoint>>("Missing"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BaseProfile: Error loading value with key = v1_3_Missing"));
    // Nothing is written back.
    EXPECT_EQ(Raw("v1_3_Missing"), std::nullopt);
    // ResolveValue would have put a default in place of this text.
    EXPECT_EQ(Raw("v1_3_Broken"), "{");
}

TEST_F(BaseProfileTest, StrictReadsRaiseForNothingReadable)
{
    SetRaw("v1_3_Empty", "");
    SetRaw("v1_3_Broken", "[1,");
    SetRaw("v1_3_Null", "null");
    SetRaw("v1_3_Text", R"({"$content":"abc","$type":"System.String"})");
    // Five different causes, from no key at all to a text where a number is wanted, end in the
    // same exception, so a caller cannot tell them apart by its type.
    for (const char* key : {"Missing", "Empty", "Broken", "Null", "Text"}) {
        EXPECT_THROW(BaseProfile::GetValue<int>(key), BaseProfile::NullValueStoredExeption) << key;
    }
    // The same key reads well as a string, so the throw above was due to the requested type and
    // not to the stored text.
    EXPECT_EQ(BaseProfile::GetValue<std::string>("Text"), "abc");
    EXPECT_EQ(Raw("v1_3_Missing"), std::nullopt);
}

TEST_F(BaseProfileTest, RecordsListsAndDictionariesComeBackWhole)
{
    const Checkpoint checkpoint{3, "dock", {0.5f, 2.0f}, {{"WeaponSlot0", 12}}};
    BaseProfile::StoreValue(checkpoint, "Checkpoint");
    BaseProfile::StoreValue(std::map<std::string, bool>{{"Intro", true}}, "QwestStatus");
    BaseProfile::StoreValue(std::map<int, int>{{5, 2}, {9, 1}}, "Bought");
    // StoreValue puts the whole vector under one key, unlike StoreArray, which spreads it over a
    // count and numbered keys; it therefore has to be read with GetValue and not with
    // ResolveArray.
    BaseProfile::StoreValue(std::vector<int>{4, 5}, "Pair");

    // The default is an empty Checkpoint, so a failed read would differ from the stored one.
    EXPECT_EQ(BaseProfile::ResolveValue("Checkpoint", Checkpoint{}), checkpoint);
    EXPECT_EQ(BaseProfile::GetValue<Checkpoint>("Checkpoint"), checkpoint);
    EXPECT_EQ(BaseProfile::ResolveValue("QwestStatus", std::map<std::string, bool>{}),
              (std::map<std::string, bool>{{"Intro", true}}));
    using IntMap = std::map<int, int>;
    // The alias keeps the comma of the template arguments out of the macro, which would take it as
    // a separator; the parentheses around the expected values do the same.
    EXPECT_EQ(BaseProfile::ResolveValueWitoutDefault<IntMap>("Bought"), (IntMap{{5, 2}, {9, 1}}));
    EXPECT_EQ(BaseProfile::GetValue<std::vector<int>>("Pair"), (std::vector<int>{4, 5}));
}

TEST_F(BaseProfileTest, ToConvertsScalars)
{
    // To works on a value in memory, without the store. It rounds half to even like the reads,
    // parses numbers out of text, and maps an empty value to nullopt for an optional type.
    EXPECT_EQ(BaseProfile::To<int>(Serialization::Value(2.5)), 2);
    EXPECT_EQ(BaseProfile::To<double>(Serialization::Value("0.25")), 0.25);
    EXPECT_EQ(BaseProfile::To<std::optional<int>>(Serialization::Value()), std::nullopt);
    // A failed conversion surfaces here as ValueConversionError, whereas the strict read GetValue
    // reports NullValueStoredExeption.
    EXPECT_THROW(BaseProfile::To<int>(Serialization::Value("many")), Serialization::ValueConversionError);
}

TEST_F(BaseProfileTest, VolumesAndTrainingFlag)
{
    // The first read of each setting stores its default, which the raw checks then look at. The
    // sound volume is kept as a Double and the music volume as a Single, though both are handed
    // out as floats.
    EXPECT_EQ(BaseProfile::SoundVolume(), 1.0f);
    EXPECT_EQ(Raw("v1_3_SoundVolume"), R"({"$content":1.0,"$type":"System.Double"})");
    EXPECT_EQ(BaseProfile::MusicVolume(), 1.0f);
    EXPECT_EQ(Raw("v1_3_MusicVolume"), R"({"$content":1.0,"$type":"System.Single"})");
    EXPECT_FALSE(BaseProfile::SkipTraining());
    EXPECT_EQ(Raw("v1_3_SkipTraining"), R"({"$content":false,"$type":"System.Boolean"})");

    BaseProfile::SoundVolume(0.3f);
    BaseProfile::MusicVolume(0.3f);
    BaseProfile::SkipTraining(true);
    // Widened to a double, 0.3f is 0.30000001192092896, which is stored with 15 digits; narrowing
    // it on the way back gives the same float. The music volume stays a float and keeps the short
    // text 0.3.
    EXPECT_EQ(Raw("v1_3_SoundVolume"), R"({"$content":0.300000011920929,"$type":"System.Double"})");
    EXPECT_EQ(Raw("v1_3_MusicVolume"), R"({"$content":0.3,"$type":"System.Single"})");
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.3f);
    EXPECT_EQ(BaseProfile::MusicVolume(), 0.3f);
    EXPECT_TRUE(BaseProfile::SkipTraining());
}

TEST_F(BaseProfileTest, ClearProfileDeletesTheDirectPreferencesToo)
{
    BaseProfile::StoreValue(1, "Kills");
    // A key without the prefix, set directly in the store. ClearProfile removes it too, whereas
    // ClearBaseProfileWithoutSystemSettings keeps it.
    store.SetInt("PrivacyPolicyAcceptedKey", 1);
    BaseProfile::ClearProfile();
    // Counts the keys of the whole store, so not even a rewritten default or an array count may be
    // left.
    EXPECT_EQ(store.KeyCount(), 0);
}

} // namespace
} // namespace Game
