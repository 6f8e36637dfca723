// What the data reader shows of its input in messages, and how deep it lets data go.
#include "engine/core/Data.h"
#include "engine/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The limit of 80 applies to the compact JSON, opening quote included: a million x's are shown as
// the quote, 79 x's and the dots, with no closing quote.
TEST(DataTextTest, ValuesAreShownCompactAndCutToOneLine)
{
    struct Case {
        std::string json;
        std::string shown;
    };
    const std::string longText(1'000'000, 'x');
    // Writes the numbers 0 to 99 without spaces, 291 characters in all, so it is already compact
    // and its first 80 characters are the expected text.
    std::string numbers = "[0";
    for (int i = 1; i < 100; ++i) {
        numbers += ',';
        numbers += std::to_string(i);
    }
    numbers += "]";
    const Case cases[] = {
        {R"({"a": [1, 2.5, true, null], "b": "c"})", R"({"a":[1,2.5,true,null],"b":"c"})"},
        {R"("line\nbreak \"quoted\"")", R"("line\nbreak \"quoted\"")"},
        {std::string("\"") + longText + "\"", std::string("\"") + std::string(79, 'x') + "..."},
        {numbers, numbers.substr(0, 80) + "..."},
        {std::string(200, '[') + std::string(200, ']'), std::string(80, '[') + "..."},
        {R"({"é": "ü"})", R"({"é":"ü"})"},
    };
    for (const Case& c : cases) {
        // Shortened because one input is a million characters long.
        SCOPED_TRACE(c.json.substr(0, 40));
        const auto document = DataDocument::Parse(c.json);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->Root().Shown(), c.shown);
    }
    // A node that belongs to no document reads as null.
    EXPECT_EQ(DataNode().Shown(), "null");
}

TEST(DataTextTest, DataNestedPastTheLimitIsRefusedWhereItIsRead)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string error;
    EXPECT_TRUE(DataDocument::Parse(nested(DataDocument::MaxDepth), &error)) << error;
    EXPECT_FALSE(DataDocument::Parse(nested(DataDocument::MaxDepth + 1), &error));
    // Offsets count from zero: the 256 allowed brackets take 0 to 255, so the first one too many
    // is at 256.
    EXPECT_EQ(error, "nested deeper than 256 levels at offset 256");
    // The wording is not checked here, since a second brace in a row is already a syntax error.
    EXPECT_FALSE(DataDocument::Parse(std::string(100'000, '{'), &error));
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(DataDocument::Parse("[\"" + std::string(1000, '[') + "\\\"\"]", &error)) << error;
}

// The parser's own reason names what it read last, which may be a whole line of the input.
TEST(DataTextTest, AParseFailureIsOneShortLine)
{
    std::string error;
    // The raw line break inside the string makes the input invalid, after a very long token.
    EXPECT_FALSE(DataDocument::Parse("[\"" + std::string(1'000'000, 'x') + "\n", &error));
    // 200 characters plus the three dots.
    EXPECT_LE(error.size(), 203u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Quoted puts the closing quote before the dots and does not count the quotes in its limit, unlike
// a shown value. The limit is in bytes: é takes two in UTF-8, so with a limit of 2 only the a
// fits.
TEST(DataTextTest, OutsideTextIsQuotedEscapedAndCut)
{
    EXPECT_EQ(Quoted("Game"), "\"Game\"");
    EXPECT_EQ(Quoted("a\nb\t\"c\"\\"), R"("a\nb\t\"c\"\\")");
    EXPECT_EQ(Quoted(std::string(200'000, 'n')), "\"" + std::string(80, 'n') + "\"...");
    EXPECT_EQ(Quoted(std::string("\x01", 1)), R"("\u0001")");
    // A cut never splits a character.
    EXPECT_EQ(Quoted("aé", 2), "\"a\"...");
    EXPECT_EQ(OneLine("first\nsecond", 200), R"(first\nsecond)");
    EXPECT_EQ(OneLine(std::string(300, 'r')), std::string(200, 'r') + "...");
}

} // namespace
} // namespace engine
