#include "src/core/serialization/JsonReader.h"
#include "src/core/serialization/JsonWriter.h"
#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/Value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace Game::Serialization {
namespace {

std::string Key(int i)
{
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Small maps are searched in order and large ones through an index: both must behave alike either side of the
// size where one turns into the other, and across copies, erasures and insertions that cross it.
TEST(ValueMapTest, MapsOfAnySizeFindReplaceEraseAndInsertInOrder)
{
    for (const int size : {3, 15, 16, 17, 40}) {
        SCOPED_TRACE(size);
        ValueMap map;
        for (int i = 0; i < size; ++i) {
            map.Set(Key(i), Value(i));
        }
        map.Set(Key(1), Value("replaced"));
        ASSERT_EQ(map.Size(), static_cast<std::size_t>(size));
        EXPECT_EQ(*map.Find(Key(1)), Value("replaced"));
        EXPECT_EQ((map.begin() + 1)->first, Key(1)); // replaced where it stood
        EXPECT_FALSE(map.Contains("missing"));

        ValueMap copy = map;
        EXPECT_EQ(copy, map);
        EXPECT_TRUE(map.Erase(Key(0)));
        EXPECT_FALSE(map.Erase(Key(0)));
        EXPECT_EQ(map.Find(Key(0)), nullptr);
        EXPECT_EQ(*copy.Find(Key(0)), Value(0)); // the copy keeps its own

        map.Insert(0, "first", Value(true));
        map.Insert(0, Key(2), Value(2.5)); // an existing key: its value changes where it is
        EXPECT_EQ(map.begin()->first, "first");
        EXPECT_EQ(*map.Find(Key(2)), Value(2.5));
        for (int i = 1; i < size; ++i) {
            EXPECT_NE(map.Find(Key(i)), nullptr) << Key(i);
        }
        EXPECT_EQ(map.Size(), static_cast<std::size_t>(size));

        ValueMap taken = map.TakeExact();
        EXPECT_TRUE(map.Empty());
        EXPECT_EQ(*taken.Find("first"), Value(true));
        map.Set("again", Value(1)); // the emptied map fills again
        EXPECT_EQ(map.Size(), 1u);
        EXPECT_EQ(map.Find("first"), nullptr);
    }
}

// The reader fills one container per depth and moves it out; nested and sibling containers keep their own items.
TEST(ValueMapTest, NestedAndSiblingContainersReadBackAsWritten)
{
    const std::string text = R"({"a":[1,[2,3],{"b":[4],"c":{}}],"d":{"a":[],"e":[5,6]},"f":[{"g":7},{"g":8}]})";
    EXPECT_EQ(JsonWriter::Write(JsonReader::Parse(text)), text);
    EXPECT_EQ(*JsonReader::Parse(R"({"x":1,"y":2,"x":3})").AsMap()->Find("x"), Value(std::int64_t{3}));
}

// Member names are written byte for byte (only a quote or a backslash escaped): names that differ only in bytes
// that are not UTF-8 stay apart, so a written text reads back with every member, and writing it again changes
// nothing.
TEST(ValueMapTest, MemberNamesThatDifferOnlyInStrayBytesStayApart)
{
    for (const std::string quoteOrBackslash : {"\\\\", "\\\""}) {
        SCOPED_TRACE(quoteOrBackslash);
        const std::string text = "{\"a\x90" + quoteOrBackslash + "\":1,\"a\x94" + quoteOrBackslash + "\":2,\"b\xff\":3}";
        const Value read = JsonReader::Parse(text);
        ASSERT_EQ(read.AsMap()->Size(), 3u);
        const std::string written = JsonWriter::Write(read);
        const Value again = JsonReader::Parse(written);
        ASSERT_EQ(again.AsMap()->Size(), 3u);
        EXPECT_EQ(*again.AsMap()->Find(std::string("a\x94") + quoteOrBackslash.back()), Value(std::int64_t{2}));
        EXPECT_EQ(JsonWriter::Write(again), written);
    }
}

// Numbers are written from their shortest digits when those are few enough; the text must still be exactly the
// 15-digit form of a double and the 7-digit-then-double form of a float.
TEST(NumberTextTest, StoredFormsAreTheFifteenAndSevenDigitForms)
{
    auto fifteen = [](double value) {
        std::string text = NumberText::General(value, 15);
        if (text.find_first_of(".E") == std::string::npos) {
            text += ".0";
        }
        return text;
    };
    std::mt19937_64 random(40);
    std::uniform_real_distribution<double> decimal(-1e6, 1e6);
    std::uniform_int_distribution<int> places(0, 9);
    for (int i = 0; i < 20000; ++i) {
        const double anyBits = std::bit_cast<double>(random());
        const double rounded = std::round(decimal(random) * std::pow(10.0, places(random))) / std::pow(10.0, places(random));
        for (const double value : {anyBits, rounded, i * 0.25 + 0.1, 1e15 - i, std::pow(10.0, i % 40 - 20)}) {
            if (std::isfinite(value)) {
                ASSERT_EQ(NumberText::Double(value), fifteen(value)) << std::bit_cast<std::uint64_t>(value);
            }
        }
        const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(single)) {
            ASSERT_EQ(NumberText::Float(single), fifteen(*NumberText::ParseDouble(NumberText::General(single, 7))))
                << std::bit_cast<std::uint32_t>(single);
        }
    }
}

} // namespace
} // namespace Game::Serialization
