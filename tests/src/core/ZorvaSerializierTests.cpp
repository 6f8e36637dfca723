/*
 * Fixes the exact text the serializer writes and the values it reads back, for scalars, strings,
 * dates, enums, records, lists and dictionaries, and then the handling of bad input. Many cases
 * follow one path: write a value, compare the text with an expected string built by Wrapped or
 * Dictionary, read it back and compare. Reads come in two forms, one with a target type and one
 * that takes the type from the $type tag. Text that is not valid JSON raises JsonParseError, while
 * valid text that does not fit leaves a default.
 */
#include "src/core/ZorvaSerializier.h"

#include "tests/src/core/DateTimeTestZone.h"
#include "tests/src/core/ZorvaSerializierTestTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Game::GlobalComponent {
namespace {

using Serialization::JsonParseError;
using Serialization::Value;
using Serialization::ValueMap;
using Shop::Armor;
using Shop::DamageKinds;
using Shop::LanguageType;
using Shop::Kit;

// Follows the type name of both the key and the value in a dictionary tag; scalar and list tags go
// without it.
const std::string CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// For System.String and System.Boolean this gives a tag ending in [[System.String,
// mscorlib...],[System.Boolean, mscorlib...]], with the key and the value type each in their own
// brackets.
std::string Dictionary(const std::string& key, const std::string& value)
{
    return "System.Collections.Generic.Dictionary`2[[" + key + ", " + CoreLibrary + "],[" + value + ", " +
           CoreLibrary + "]]";
}

// Content goes in as raw JSON, so a string must bring its own quotes: 7 and System.Int32 give
// {"$content":7,"$type":"System.Int32"}.
std::string Wrapped(const std::string& content, const std::string& type)
{
    return "{\"$content\":" + content + ",\"$type\":\"" + type + "\"}";
}

// Floats are written with 7 significant digits and doubles with 15. So 16777216 becomes
// 16777220.0, and 0.3f widened to double becomes 0.300000011920929. A whole number in plain
// notation gets .0 to stay a fraction in the text, but one in exponent form does not: 1.0 against
// 1E+20. The long 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that the
// value does not pass through one. An empty Value is written as a bare null without a wrapper.
TEST(ZorvaSerializierTest, ScalarsAreWrappedWithTheirFixedTags)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::function<std::string()> write;
        std::string expected;
    } cases[] = {
        {"int 7", [] { return ZorvaSerializier::JSONSerialize(7); }, Wrapped("7", "System.Int32")},
        {"int -2147483648", [] { return ZorvaSerializier::JSONSerialize(std::numeric_limits<int>::min()); },
         Wrapped("-2147483648", "System.Int32")},
        {"long", [] { return ZorvaSerializier::JSONSerialize(std::int64_t{9007199254740993}); },
         Wrapped("9007199254740993", "System.Int64")},
        {"bool true", [] { return ZorvaSerializier::JSONSerialize(true); }, Wrapped("true", "System.Boolean")},
        {"float 0.5", [] { return ZorvaSerializier::JSONSerialize(0.5f); }, Wrapped("0.5", "System.Single")},
        {"float 0.1", [] { return ZorvaSerializier::JSONSerialize(0.1f); }, Wrapped("0.1", "System.Single")},
        {"float 0.3", [] { return ZorvaSerializier::JSONSerialize(0.3f); }, Wrapped("0.3", "System.Single")},
        {"float 1", [] { return ZorvaSerializier::JSONSerialize(1.0f); }, Wrapped("1.0", "System.Single")},
        {"float 16777216", [] { return ZorvaSerializier::JSONSerialize(16777216.0f); },
         Wrapped("16777220.0", "System.Single")},
        {"double 1", [] { return ZorvaSerializier::JSONSerialize(1.0); }, Wrapped("1.0", "System.Double")},
        {"double 0.75", [] { return ZorvaSerializier::JSONSerialize(0.75); }, Wrapped("0.75", "System.Double")},
        {"float 0.3 widened", [] { return ZorvaSerializier::JSONSerialize(static_cast<double>(0.3f)); },
         Wrapped("0.300000011920929", "System.Double")},
        {"double 1e20", [] { return ZorvaSerializier::JSONSerialize(1e20); }, Wrapped("1E+20", "System.Double")},
        {"double 1e-7", [] { return ZorvaSerializier::JSONSerialize(1e-7); }, Wrapped("1E-07", "System.Double")},
        {"double 0.0001", [] { return ZorvaSerializier::JSONSerialize(0.0001); }, Wrapped("0.0001", "System.Double")},
        {"double 15 digits", [] { return ZorvaSerializier::JSONSerialize(123456789012345678.0); },
         Wrapped("1.23456789012346E+17", "System.Double")},
        {"double -0", [] { return ZorvaSerializier::JSONSerialize(-0.0); }, Wrapped("-0.0", "System.Double")},
        {"double NaN", [] { return ZorvaSerializier::JSONSerialize(std::nan("")); }, Wrapped("NaN", "System.Double")},
        {"double infinity", [=] { return ZorvaSerializier::JSONSerialize(infinity); },
         Wrapped("Infinity", "System.Double")},
        {"double -infinity", [=] { return ZorvaSerializier::JSONSerialize(-infinity); },
         Wrapped("-Infinity", "System.Double")},
        {"float infinity", [] { return ZorvaSerializier::JSONSerialize(std::numeric_limits<float>::infinity()); },
         Wrapped("Infinity", "System.Single")},
        {"text", [] { return ZorvaSerializier::JSONSerialize("abc"); }, Wrapped("\"abc\"", "System.String")},
        {"none", [] { return ZorvaSerializier::JSONSerialize(Value()); }, "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), c.expected) << c.what;
    }
}

TEST(ZorvaSerializierTest, UntypedReadsGiveTheTaggedScalarKinds)
{
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("7", "System.Int32")), Value(7));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("7", "System.Int64")), Value(std::int64_t{7}));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("0.1", "System.Single")), Value(0.1f));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("1.0", "System.Double")), Value(1.0));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("true", "System.Boolean")), Value(true));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("\"abc\"", "System.String")), Value("abc"));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize("null"), Value());
    // NaN is not equal to itself, so the value is taken out and tested with isnan.
    EXPECT_TRUE(std::isnan(*ZorvaSerializier::JSONDeserialize(Wrapped("NaN", "System.Double")).TryGet<double>()));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("-Infinity", "System.Double")),
              Value(-std::numeric_limits<double>::infinity()));
    // Untagged JSON reads as plain values: integers as 64-bit, fractions as doubles.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize("7"), Value(std::int64_t{7}));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize("7.0"), Value(7.0));
    // The exponent alone makes this a double, though the text has no decimal point.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize("1e3"), Value(1000.0));
}

TEST(ZorvaSerializierTest, TypedReadsNarrowAndWidenNumbers)
{
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>(Wrapped("7", "System.Int32")), 7);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<double>(Wrapped("7", "System.Int32")), 7.0);
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>(Wrapped("2.5", "System.Double")), 2);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>(Wrapped("3.5", "System.Double")), 4);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>(Wrapped("true", "System.Boolean")), 1);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<float>(Wrapped("0.300000011920929", "System.Double")), 0.3f);
    // 2^53 + 1 would come back as 9007199254740992 if it were read through a double.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::int64_t>("9007199254740993"), 9007199254740993);
    // A text that parses but does not fit gives what could be built: here nothing.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>("\"abc\""), 0);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>("[1]"), 0);
    // Above the int maximum of 2147483647, so the result is 0 and not a wrapped value.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<int>("3000000000"), 0);
}

TEST(ZorvaSerializierTest, StringsUseExactlyTheFormatsEscapes)
{
    // The explicit length 8 in the NUL case counts the zero byte and the text after it; without it
    // the string would end at "zero".
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"quote\" backslash\\ slash/", R"("quote\" backslash\\ slash/")"},
        {"\a\b\f\n\r\t", R"("\a\b\f\n\r\t")"},
        {std::string("zero\0end", 8), R"("zero\0end")"},
        {"\x01\x1f\x7f", "\"\x01\x1f\x7f\""},
        {"caf\xC3\xA9", R"("caf\u00e9")"},
        {"\xE2\x82\xAC", R"("\u20ac")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        const std::string stored = ZorvaSerializier::JSONSerialize(c.text);
        EXPECT_EQ(stored, Wrapped(c.written, "System.String")) << c.written;
        EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::string>(stored), c.text) << c.written;
    }
}

TEST(ZorvaSerializierTest, ReadsEscapesThatTheWriterDoesNotProduce)
{
    const struct {
        const char* json;
        std::string text;
    } cases[] = {
        {R"("\u00E9")", "\xC3\xA9"},
        {R"("\/")", "/"},
        {R"("\ud83d\ude00!")", "\xF0\x9F\x98\x80!"},
        {R"("\ud800x")", "\xEF\xBF\xBDx"},
        {R"("\ude00")", "\xEF\xBF\xBD"},
        {R"("\ud83d\u0041")", "\xEF\xBF\xBD"
                              "A"},
        {"\"raw \xC3\xA9\"", "raw \xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::string>(c.json), c.text) << c.json;
    }
    // Bytes that are not UTF-8 are written as the replacement character.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize("a\xFF"), Wrapped(R"("a\ufffd")", "System.String"));
}

TEST(ZorvaSerializierTest, DatesCarryTheirKind)
{
    // In this POSIX zone text the sign counts hours west of UTC, so -3 means three hours ahead,
    // the +03:00 that the local case expects.
    const DateTimeTestZone zone("<+03>-3");
    // One tick is 100 ns, so this is 0.1234567 s, a fraction that fills the seven digits of the
    // text.
    const std::int64_t fraction = 1'234'567;
    const struct {
        DateTime time;
        std::string content;
    } cases[] = {
        {DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Utc).AddTicks(fraction), "2019-07-01T10:20:30.1234567Z"},
        {DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Local).AddTicks(fraction),
         "2019-07-01T10:20:30.1234567+03:00"},
        {DateTime(2019, 7, 1, 10, 20, 30).AddTicks(fraction), "2019-07-01T10:20:30.1234567"},
    };
    for (const auto& c : cases) {
        const std::string stored = ZorvaSerializier::JSONSerialize(c.time);
        EXPECT_EQ(stored, Wrapped("\"" + c.content + "\"", "System.DateTime"));
        const Value read = ZorvaSerializier::JSONDeserialize(stored);
        ASSERT_NE(read.TryGet<DateTime>(), nullptr) << c.content;
        EXPECT_EQ(read.TryGet<DateTime>()->Ticks(), c.time.Ticks());
        // The tick count says nothing about the kind, so a lost kind shows up only here.
        EXPECT_EQ(read.TryGet<DateTime>()->Kind(), c.time.Kind());
    }
}

// Flags are joined with a comma: 5 is 1 + 4 and gives Fire,Poison. A value without a member name,
// like 9 for LanguageType, is written as its number in quotes.
TEST(ZorvaSerializierTest, EnumerationsAreWrittenByMemberName)
{
    using Death = Shop::SuicideAchievment::DethType;
    // The texts are written while the array is built, and the reads below pick entries by index,
    // so new cases belong at the end.
    const struct {
        std::string stored;
        std::string expected;
    } cases[] = {
        {ZorvaSerializier::JSONSerialize(LanguageType::Russian),
         Wrapped("\"Russian\"", "Managers.Localization.LanguageType")},
        {ZorvaSerializier::JSONSerialize(Death::Drown), Wrapped("\"Drown\"", "SuicideAchievment+DethType")},
        {ZorvaSerializier::JSONSerialize(static_cast<DamageKinds>(5)), Wrapped("\"Fire,Poison\"", "Game.Shop.DamageKinds")},
        {ZorvaSerializier::JSONSerialize(DamageKinds::None), Wrapped("\"None\"", "Game.Shop.DamageKinds")},
        {ZorvaSerializier::JSONSerialize(static_cast<LanguageType>(9)), Wrapped("\"9\"", "Managers.Localization.LanguageType")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stored, c.expected);
    }
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Death>(cases[1].stored), Death::Drown);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<DamageKinds>(cases[2].stored), static_cast<DamageKinds>(5));
    // Reading accepts a space after the comma and names out of member order; Ice (2) and Fire (1)
    // give 3.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<DamageKinds>("\"Ice, Fire\""), static_cast<DamageKinds>(3));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<LanguageType>("2"), LanguageType::German);
    // An unknown name gives English, the member with value 0.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<LanguageType>("\"Klingon\""), LanguageType::English);

    const Value read = ZorvaSerializier::JSONDeserialize(cases[0].stored);
    EXPECT_EQ(read, Value::FromEnum(LanguageType::Russian));
    EXPECT_EQ(Serialization::Convert::To<LanguageType>(read), LanguageType::Russian);
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(read), cases[0].expected);
}

// Members of a described record go in bare, since their types are known from the record: BodyArmor
// is a plain object without a tag of its own.
TEST(ZorvaSerializierTest, RecordsAreWrittenMemberByMemberWithTheTypeLast)
{
    Kit kit;
    kit.Weapon = 3;
    kit.Slots = {"Pistol", "Rifle"};
    kit.BodyArmor = {2, 0.5f};
    kit.Language = LanguageType::German;
    const std::string stored = ZorvaSerializier::JSONSerialize(kit);
    EXPECT_EQ(stored, R"({"Weapon":3,"Slots":["Pistol","Rifle"],"BodyArmor":{"Level":2,"Tint":0.5},)"
                      R"("Language":"German","$type":"Game.Shop.Kit"})");

    const auto read = ZorvaSerializier::JSONDeserialize<Kit>(stored);
    EXPECT_EQ(read.Weapon, 3);
    EXPECT_EQ(read.Slots, kit.Slots);
    EXPECT_EQ(read.BodyArmor.Level, 2);
    EXPECT_EQ(read.BodyArmor.Tint, 0.5f);
    EXPECT_EQ(read.Language, LanguageType::German);

    // The typed read above knows its target, but the next one has only the name in $type to go by,
    // so Kit is registered first.
    ZorvaSerializier::Register<Kit>();
    const Value untyped = ZorvaSerializier::JSONDeserialize(stored);
    ASSERT_NE(untyped.TryGet<Kit>(), nullptr);
    EXPECT_EQ(untyped.TryGet<Kit>()->Slots, kit.Slots);
    // The value holds a Kit, so asking for the Armor inside it gives null.
    EXPECT_EQ(untyped.TryGet<Armor>(), nullptr);
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(untyped), stored);
}

// A member that is missing or cannot be converted keeps what the new record holds: Weapon stays
// -1, where a plain read of an int would give 0, and Tint stays 1.0 beside the Level that was
// read. Unknown names are skipped. An array or null in place of the record leaves a default Kit.
TEST(ZorvaSerializierTest, RecordReadsKeepDefaultsForWhatDoesNotFit)
{
    const auto read = ZorvaSerializier::JSONDeserialize<Kit>(
        R"({"Weapon":"many","Unknown":1,"BodyArmor":{"Level":4},"Language":"Klingon"})");
    EXPECT_EQ(read.Weapon, -1);
    EXPECT_EQ(read.BodyArmor.Level, 4);
    EXPECT_EQ(read.BodyArmor.Tint, 1.0f);
    EXPECT_EQ(read.Language, LanguageType::English);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Kit>("[1,2]").Weapon, -1);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<Kit>("null").Weapon, -1);
}

// Coins has a declared type and is written bare. Extra can hold different types, so its value is
// wrapped with a tag; without it 0.5 would come back as a double.
TEST(ZorvaSerializierTest, MembersOfAnyTypeAndAccessorsCarryTheirOwnTags)
{
    Shop::Wallet wallet;
    wallet.SetCoins(12);
    wallet.Extra = Value(0.5f);
    const std::string stored = ZorvaSerializier::JSONSerialize(wallet);
    EXPECT_EQ(stored, R"({"Coins":12,"Extra":{"$content":0.5,"$type":"System.Single"},"$type":"Game.Shop.Wallet"})");
    const auto read = ZorvaSerializier::JSONDeserialize<Shop::Wallet>(stored);
    EXPECT_EQ(read.Coins(), 12);
    EXPECT_EQ(read.Extra, Value(0.5f));
}

TEST(ZorvaSerializierTest, EngineVectorsAreObjectsOfTheirFields)
{
    const std::vector<engine::Vector3> points{{1.0f, 2.5f, -3.0f}};
    const std::string stored = ZorvaSerializier::JSONSerialize(points);
    // Elements are written without tags because the list tag names their type.
    EXPECT_EQ(stored, Wrapped(R"([{"x":1.0,"y":2.5,"z":-3.0}])", "engine.Vector3[]"));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::vector<engine::Vector3>>(stored).at(0).y, 2.5f);
    const auto rotation = ZorvaSerializier::JSONDeserialize<engine::Quaternion>(R"({"x":0,"y":0.5,"z":0})");
    EXPECT_EQ(rotation.y, 0.5f);
    // The text has no w, so the default 1.0 stays.
    EXPECT_EQ(rotation.w, 1.0f);
}

TEST(ZorvaSerializierTest, ListsAreArraysTaggedByElementType)
{
    const std::string ints = ZorvaSerializier::JSONSerialize(std::vector<int>{1, 2, 3});
    EXPECT_EQ(ints, Wrapped("[1,2,3]", "System.Int32[]"));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::vector<int>>(ints), (std::vector<int>{1, 2, 3}));

    const Value::List mixed{Value(1), Value("a"), Value()};
    const std::string anyValues = ZorvaSerializier::JSONSerialize(mixed);
    EXPECT_EQ(anyValues, Wrapped(R"([{"$content":1,"$type":"System.Int32"},{"$content":"a","$type":"System.String"},null])",
                                 "System.Object[]"));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(anyValues), Value(mixed));

    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // is checked separately.
    const std::vector<bool> flags{true, false};
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<std::vector<bool>>(ZorvaSerializier::JSONSerialize(flags)), flags);
}

TEST(ZorvaSerializierTest, KeysThatWouldBreakTheTextAreEscapedAndReadBack)
{
    // Plain keys stay as they were always written; a quote or backslash in a key is escaped so that the
    // stored text still reads back instead of being lost to the default.
    const std::map<std::string, bool> keys{{"plain \xC3\xA9", true}, {"say \"hi\"", false}, {"back\\slash", true}};
    const std::string stored = ZorvaSerializier::JSONSerialize(keys);
    EXPECT_NE(stored.find("\"plain \xC3\xA9\":true"), std::string::npos);
    EXPECT_NE(stored.find(R"("say \"hi\"":false)"), std::string::npos);
    EXPECT_EQ((ZorvaSerializier::JSONDeserialize<std::map<std::string, bool>>(stored)), keys);
}

TEST(ZorvaSerializierTest, DictionariesWithTextKeysAreObjects)
{
    const std::map<std::string, bool> unlocked{{"Bike", true}, {"Tank", false}};
    const std::string stored = ZorvaSerializier::JSONSerialize(unlocked);
    EXPECT_EQ(stored, R"({"Bike":true,"Tank":false,"$type":")" + Dictionary("System.String", "System.Boolean") + "\"}");
    EXPECT_EQ((ZorvaSerializier::JSONDeserialize<std::map<std::string, bool>>(stored)), unlocked);

    const Value untyped = ZorvaSerializier::JSONDeserialize(stored);
    // The extra parentheses keep the comma of the template arguments from splitting the macro
    // arguments.
    ASSERT_NE((untyped.TryGet<std::map<std::string, bool>>()), nullptr);
    EXPECT_EQ((*untyped.TryGet<std::map<std::string, bool>>()), unlocked);

    const std::map<std::string, float> volumes{{"Music", 0.3f}};
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(volumes),
              R"({"Music":0.3,"$type":")" + Dictionary("System.String", "System.Single") + "\"}");
}

TEST(ZorvaSerializierTest, DictionariesWithOtherKeysAreKeyValueArrays)
{
    // JSON object keys must be strings, so a map with int keys becomes an array of Key and Value
    // pairs inside a wrapper.
    const std::map<int, int> counts{{1, 10}, {2, 20}};
    const std::string stored = ZorvaSerializier::JSONSerialize(counts);
    EXPECT_EQ(stored, Wrapped(R"([{"Key":1,"Value":10},{"Key":2,"Value":20}])", Dictionary("System.Int32", "System.Int32")));
    EXPECT_EQ((ZorvaSerializier::JSONDeserialize<std::map<int, int>>(stored)), counts);

    // An empty map of this kind has no $content at all, only the tag.
    const std::string empty = ZorvaSerializier::JSONSerialize(std::map<int, int>{});
    EXPECT_EQ(empty, "{\"$type\":\"" + Dictionary("System.Int32", "System.Int32") + "\"}");
    EXPECT_TRUE((ZorvaSerializier::JSONDeserialize<std::map<int, int>>(empty)).empty());

    const std::map<LanguageType, int> byLanguage{{LanguageType::German, 1}};
    using ByLanguage = std::map<LanguageType, int>;
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<ByLanguage>(ZorvaSerializier::JSONSerialize(byLanguage)), byLanguage);
}

TEST(ZorvaSerializierTest, DictionariesOfAnyValueTagEveryMember)
{
    ValueMap settings;
    settings.Set("Level", Value(3));
    settings.Set("Name", Value("Ann"));
    // The nested map carries its own dictionary tag, unlike a record member, because a ValueMap
    // slot has no declared type.
    settings.Set("Nested", Value(ValueMap{{"On", Value(true)}}));
    const std::string stored = ZorvaSerializier::JSONSerialize(settings);
    EXPECT_EQ(stored, R"({"Level":{"$content":3,"$type":"System.Int32"},"Name":{"$content":"Ann","$type":"System.String"},)"
                      R"("Nested":{"On":{"$content":true,"$type":"System.Boolean"},"$type":")" +
                          Dictionary("System.String", "System.Object") + R"("},"$type":")" +
                          Dictionary("System.String", "System.Object") + "\"}");
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(stored), Value(settings));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<ValueMap>(stored), settings);
}

TEST(ZorvaSerializierTest, UnknownOrIncompatibleTypesReadAsPlainValues)
{
    // The unknown tag is dropped and the object becomes a map of plain values; 1 reads as 64-bit
    // because it is untagged.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(R"({"a":1,"$type":"Nowhere.Thing"})"),
              Value(ValueMap{{"a", Value(std::int64_t{1})}}));
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(R"({"$content":[5],"$type":"Nowhere.Thing[]"})"),
              Value(Value::List{Value(std::int64_t{5})}));
    // The tag says int but the content is text, so the content wins.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize(Wrapped("\"abc\"", "System.Int32")), Value("abc"));
    // A record read as another record takes the members both have.
    const auto armor = ZorvaSerializier::JSONDeserialize<Armor>(R"({"Level":5,"$type":"Game.Shop.Kit"})");
    EXPECT_EQ(armor.Level, 5);
    // A member of any type tagged with an unknown type keeps the plain value.
    const auto wallet = ZorvaSerializier::JSONDeserialize<Shop::Wallet>(R"({"Extra":{"x":1.5,"$type":"Nowhere.Thing"}})");
    EXPECT_EQ(wallet.Extra, Value(ValueMap{{"x", Value(1.5)}}));
}

TEST(ZorvaSerializierTest, RoundTripsKeepValuesAndTypes)
{
    // The values sit at the edges: the smallest 64-bit integer is built by subtraction because
    // 9223372036854775808 does not fit a signed literal, and 4.9e-324 is the smallest positive
    // double. Nested lists, an empty map inside a map and an enum check that inner values keep
    // their types.
    const Value values[] = {
        Value(0),
        Value(-17),
        Value(std::int64_t{-9223372036854775807 - 1}),
        Value(true),
        Value(3.25f),
        Value(-1.5e-30f),
        Value(0.1),
        Value(1.5e300),
        Value(4.9e-324),
        Value(-std::numeric_limits<double>::infinity()),
        Value("line\nbreak \xC3\xA9 \xF0\x9F\x98\x80"),
        Value(DateTime(2001, 2, 3, 4, 5, 6, 7, DateTimeKind::Utc)),
        Value(Value::List{Value(1), Value(Value::List{Value(2.5)})}),
        Value(ValueMap{{"k", Value(ValueMap{})}}),
        Value::FromEnum(DamageKinds::Ice),
    };
    for (const Value& value : values) {
        const std::string stored = ZorvaSerializier::JSONSerialize(value);
        EXPECT_EQ(ZorvaSerializier::JSONDeserialize(stored), value) << stored;
    }
    // Floats keep 7 significant digits and doubles 15, so values that need more come back rounded.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<double>(ZorvaSerializier::JSONSerialize(0.1 + 0.2)), 0.3);
    // A float cannot hold 16777217 and stores 16777216, whose 7-digit text is 16777220.0.
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<float>(ZorvaSerializier::JSONSerialize(16777217.0f)), 16777220.0f);
}

// Too large a number reads as the largest finite double of its sign, too small a one as zero, and
// neither raises an error. Digits and exponent count together: 123456e304 is 1.23456e309 and too
// large, although 304 alone is in range, and 0.000001e-330 is 1e-336 and too small. The last
// exponent has 21 digits, more than a 64-bit integer holds.
TEST(ZorvaSerializierTest, NumbersRoundedBeyondTheDoubleRangeReadAsTheNearestFiniteDouble)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // The largest double's 15-digit text, 1.79769313486232E+308, rounds up past it.
    EXPECT_EQ(ZorvaSerializier::JSONSerialize(largest).find("1.79769313486232E+308") != std::string::npos, true);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<double>(ZorvaSerializier::JSONSerialize(largest)), largest);
    EXPECT_EQ(ZorvaSerializier::JSONDeserialize<double>(ZorvaSerializier::JSONSerialize(-largest)), -largest);
    struct Case {
        const char* text;
        double value;
    };
    for (const Case c : {Case{"1.8E+308", largest}, Case{"-9e999", -largest}, Case{"123456e304", largest},
                         Case{"1E-400", 0.0}, Case{"0.000001e-330", 0.0}, Case{"-1e-999999999999999999999", -0.0}}) {
        const double read = ZorvaSerializier::JSONDeserialize<double>(c.text);
        EXPECT_EQ(read, c.value) << c.text;
        // -0.0 equals 0.0, so the sign is checked apart from the value.
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text;
    }
}

// Covers empty and blank text, unfinished texts, trailing commas, unquoted keys, bad escapes, text
// after the end and near misses such as tru and nulls.
TEST(ZorvaSerializierTest, MalformedTextsRaiseAnError)
{
    const char* texts[] = {"",         "   ",        "abc",          "{",          "[1,",      "[1,]",
                           "{\"a\" 1}", "{\"a\":1,}", "{a:1}",        "\"open",      "\"\\q\"",  "\"\\u12\"",
                           "\"\\u12g4\"", "1 2",      "[1]]",         "tru",         "nulls",    "'a'",
                           "{\"a\":}",  "\"\\",       "[\"a\" \"b\"]", "Infinityx",  "-",        "{\"$content\":}"};
    for (const char* text : texts) {
        EXPECT_THROW(ZorvaSerializier::JSONDeserialize(text), JsonParseError) << text;
        // A target type does not soften the error: broken text raises, while valid text of the
        // wrong shape gives a default Kit.
        EXPECT_THROW(ZorvaSerializier::JSONDeserialize<Kit>(text), JsonParseError) << text;
    }
}

// The message tells which parse was tried: a text with a decimal point is reported as a double,
// the others here as Int64. 99999999999999999999 is above the 64-bit maximum of
// 9223372036854775807 and raises instead of turning into a double. Inside a list or object only
// the number itself is quoted, without brackets.
TEST(ZorvaSerializierTest, NumbersThatDoNotParseNameTheirText)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"12abc", "Bad Int64 format with 12abc"},
        {"99999999999999999999", "Bad Int64 format with 99999999999999999999"},
        {"0x10", "Bad Int64 format with 0x10"},
        {"[1.2.3]", "Bad double format with 1.2.3"},
        {"{\"a\":1.5f}", "Bad double format with 1.5f"},
    };
    for (const auto& c : cases) {
        try {
            ZorvaSerializier::JSONDeserialize(c.text);
            // Reached only if the read did not raise, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.text << " was read";
        } catch (const JsonParseError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Following 100,000 open brackets by recursion could exhaust the stack, which ends the process
// instead of raising an error, so the reader has to refuse. 200 levels must still be read, so a
// new limit has to stay between the two.
TEST(ZorvaSerializierTest, DeepNestingIsRefusedNotFollowed)
{
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(ZorvaSerializier::JSONDeserialize(deep), JsonParseError);
    const std::string allowed = std::string(200, '[') + std::string(200, ']');
    EXPECT_NO_THROW(ZorvaSerializier::JSONDeserialize(allowed));
}

} // namespace
} // namespace Game::GlobalComponent
