/*
 * Pins the text format in which BaseProfile stores values, then checks that the same kinds of
 * value can be read back. The first test compares the raw stored text with literal strings, so a
 * change in spacing, member order, number format or type name fails it. The second test goes
 * through StoreValue and GetValue only and compares values, not text. Both reuse the single key
 * "V", which each store overwrites, so a value has to be checked before the next one is stored.
 */
#include "src/core/BaseProfile.h"

#include "tests/src/core/BaseProfileTestStore.h"
#include "tests/src/core/BaseProfileTestTypes.h"
#include "tests/src/core/DateTimeTestZone.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using ProfileTests::Checkpoint;
using ProfileTests::Difficulty;
using ProfileTests::Perks;

class BaseProfileGoldenTest : public BaseProfileTestStore {};

// The exact text stored for each kind of value; saved games depend on every character.
TEST_F(BaseProfileGoldenTest, StoredTextOfEveryValueKind)
{
    // The zone text is in POSIX form, where the sign counts hours west of UTC: "-3" is three hours
    // ahead. The local date case depends on it, since its expected text ends in "+03:00".
    const DateTimeTestZone zone("<+03>-3");
    // Scalars, lists and int-keyed dictionaries sit under "$content", while records and text-keyed
    // dictionaries put their members directly beside "$type", which comes last. An empty pointer
    // is a bare null with no type. Doubles lose digits beyond the fifteenth: 0.1 + 0.2 is
    // 0.30000000000000004 in memory and 0.3 in the text.
    const struct {
        const char* what;
        // A callable, because each case calls StoreValue with a different type and one table could
        // not hold the values themselves.
        std::function<void()> store;
        // In the raw literals a backslash is a stored character: the zero byte is expected as a
        // backslash and the digit 0. The "text" case uses an ordinary literal instead, since codes
        // 1 and 127 are stored as they are, without an escape.
        const char* text;
    } cases[] = {
        {"int", [] { BaseProfile::StoreValue(7, "V"); }, R"({"$content":7,"$type":"System.Int32"})"},
        {"long", [] { BaseProfile::StoreValue(std::int64_t{132000000000000000}, "V"); },
         R"({"$content":132000000000000000,"$type":"System.Int64"})"},
        {"bool", [] { BaseProfile::StoreValue(true, "V"); }, R"({"$content":true,"$type":"System.Boolean"})"},
        {"float", [] { BaseProfile::StoreValue(0.1f, "V"); }, R"({"$content":0.1,"$type":"System.Single"})"},
        {"whole double", [] { BaseProfile::StoreValue(1.0, "V"); }, R"({"$content":1.0,"$type":"System.Double"})"},
        {"double", [] { BaseProfile::StoreValue(0.75, "V"); }, R"({"$content":0.75,"$type":"System.Double"})"},
        {"double of 16 digits", [] { BaseProfile::StoreValue(0.1 + 0.2, "V"); },
         R"({"$content":0.3,"$type":"System.Double"})"},
        {"infinity", [] { BaseProfile::StoreValue(-std::numeric_limits<double>::infinity(), "V"); },
         R"({"$content":-Infinity,"$type":"System.Double"})"},
        {"not a number", [] { BaseProfile::StoreValue(std::nanf(""), "V"); },
         R"({"$content":NaN,"$type":"System.Single"})"},
        {"text", [] { BaseProfile::StoreValue(std::string("say \"hi\"\\\a\b\f\n\r\t\x01\x7f"), "V"); },
         "{\"$content\":\"say \\\"hi\\\"\\\\\\a\\b\\f\\n\\r\\t\x01\x7f\",\"$type\":\"System.String\"}"},
        {"text with a zero", [] { BaseProfile::StoreValue(std::string("a\0b", 3), "V"); },
         R"({"$content":"a\0b","$type":"System.String"})"},
        {"text beyond the basic plane", [] { BaseProfile::StoreValue(std::string("\xF0\x9F\x98\x80"), "V"); },
         R"({"$content":"\ud83d\ude00","$type":"System.String"})"},
        {"UTC date", [] { BaseProfile::StoreValue(DateTime(2019, 7, 1, 10, 20, 30, 123, DateTimeKind::Utc), "V"); },
         R"({"$content":"2019-07-01T10:20:30.1230000Z","$type":"System.DateTime"})"},
        {"local date", [] { BaseProfile::StoreValue(DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Local), "V"); },
         R"({"$content":"2019-07-01T10:20:30.0000000+03:00","$type":"System.DateTime"})"},
        {"date of no kind", [] { BaseProfile::StoreValue(DateTime(2019, 7, 1), "V"); },
         R"({"$content":"2019-07-01T00:00:00.0000000","$type":"System.DateTime"})"},
        {"enumeration", [] { BaseProfile::StoreValue(Difficulty::Hard, "V"); },
         R"({"$content":"Hard","$type":"Game.ProfileTests.Difficulty"})"},
        {"flags", [] { BaseProfile::StoreValue(static_cast<Perks>(3), "V"); },
         R"({"$content":"Armor,Speed","$type":"Game.ProfileTests.Perks"})"},
        {"record", [] { BaseProfile::StoreValue(Checkpoint{2, "pier", {0.5f}, {{"WeaponSlot0", 4}}}, "V"); },
         R"({"Level":2,"Name":"pier","Scores":[0.5],"Slots":{"WeaponSlot0":4},"$type":"Game.ProfileTests.Checkpoint"})"},
        {"list", [] { BaseProfile::StoreValue(std::vector<int>{1, 2}, "V"); },
         R"({"$content":[1,2],"$type":"System.Int32[]"})"},
        {"dictionary with text keys", [] { BaseProfile::StoreValue(std::map<std::string, bool>{{"Intro", true}}, "V"); },
         R"({"Intro":true,"$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]"})"},
        {"dictionary with int keys", [] { BaseProfile::StoreValue(std::map<int, int>{{5, 2}}, "V"); },
         R"({"$content":[{"Key":5,"Value":2}],"$type":"System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]"})"},
        {"none", [] { BaseProfile::StoreValue(std::shared_ptr<Checkpoint>(), "V"); }, "null"},
    };
    for (const auto& c : cases) {
        c.store();
        // Raw takes the full stored key, so the "v1_3_" prefix that BaseProfile puts before "V" is
        // part of what is checked.
        EXPECT_EQ(Raw("v1_3_V"), c.text) << c.what;
    }
}

// Whatever the writer writes the reader reads back: every value kind, and texts holding every character the
// writer escapes or leaves as it is (control characters and code 127 included).
TEST_F(BaseProfileGoldenTest, EveryValueKindRoundTrips)
{
    // Starts at code 0, so the string holds a zero byte in front; it must be handled by its
    // length, never as a C string.
    std::string everyCharacter;
    for (int c = 0; c < 128; ++c) {
        everyCharacter += static_cast<char>(c);
    }
    everyCharacter += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

    // T is the plain value type, without the const and reference of the parameter, because
    // GetValue is asked for a value of that type.
    const auto expectRoundTrip = [](const auto& value, const char* what) {
        using T = std::remove_cvref_t<decltype(value)>;
        BaseProfile::StoreValue(value, "V");
        // The strict read is used because it throws when nothing is readable, so no default can
        // pass for the stored value.
        EXPECT_EQ(BaseProfile::GetValue<T>("V"), value) << what;
    };
    expectRoundTrip(std::numeric_limits<int>::min(), "int");
    expectRoundTrip(std::numeric_limits<std::int64_t>::max(), "long");
    expectRoundTrip(false, "bool");
    expectRoundTrip(-1.5e-30f, "float");
    expectRoundTrip(std::numeric_limits<float>::infinity(), "float infinity");
    // The smallest positive double; a reader that took underflow for an error or rounded to 0
    // would fail here. The doubles in this list all survive the shortened text, which 0.1 + 0.2
    // would not.
    expectRoundTrip(4.9e-324, "smallest double");
    expectRoundTrip(-0.0625, "double");
    expectRoundTrip(everyCharacter, "text");
    expectRoundTrip(std::string(), "empty text");
    expectRoundTrip(DateTime(2001, 2, 3, 4, 5, 6, 7, DateTimeKind::Utc), "date");
    expectRoundTrip(Difficulty::Hard, "enumeration");
    expectRoundTrip(static_cast<Perks>(3), "flags");
    expectRoundTrip(Checkpoint{9, everyCharacter, {0.25f, -3.0f}, {{"WeaponSlot0", 1}}}, "record");
    expectRoundTrip(std::vector<std::string>{everyCharacter, ""}, "list");
    expectRoundTrip(std::map<std::string, bool>{{"Intro", false}}, "dictionary with text keys");
    expectRoundTrip(std::map<int, int>{{-1, 7}}, "dictionary with int keys");
    expectRoundTrip(std::map<std::string, float>{{"a", 0.5f}}, "dictionary to float");

    // NaN is not equal to itself, so it cannot go through expectRoundTrip and needs isnan.
    BaseProfile::StoreValue(std::nan(""), "V");
    EXPECT_TRUE(std::isnan(BaseProfile::GetValue<double>("V")));
}

} // namespace
} // namespace Game
