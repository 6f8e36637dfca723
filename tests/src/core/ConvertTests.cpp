/*
 * Pins down how Convert turns a dynamically typed Value into a requested C++ type: which inputs
 * are accepted, how numbers are rounded, and which inputs raise ValueConversionError. To throws
 * when a conversion is impossible, while TryTo answers the same failure with an empty optional.
 */
#include "src/core/serialization/Convert.h"

#include "src/core/ZorvaSerializier.h"
#include "tests/src/core/ZorvaSerializierTestTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Game::Serialization {
namespace {

using Shop::LanguageType;

TEST(ConvertTest, NumbersChangeWidthAndFractionsRoundHalfToEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Number texts may carry
    // surrounding blanks and a sign.
    const struct {
        Value input;
        std::int64_t expected;
    } cases[] = {
        {Value(true), 1},      {Value(false), 0},     {Value(2.5), 2},       {Value(3.5), 4},
        {Value(-2.5), -2},     {Value(2.6f), 3},      {Value("42"), 42},     {Value(" -7 "), -7},
        {Value("+8"), 8},      {Value(std::int64_t{5}), 5},                  {Value::FromEnum(LanguageType::German), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Convert::To<int>(c.input), c.expected);
    }
    // The literal is 2^53 + 1, which a double cannot hold; it is already 9007199254740992 before
    // Convert sees it.
    EXPECT_EQ(Convert::To<std::int64_t>(Value(9007199254740993.0)), 9007199254740992);
    EXPECT_EQ(Convert::To<double>(Value(7)), 7.0);
    EXPECT_EQ(Convert::To<double>(Value("1e3")), 1000.0);
    EXPECT_EQ(Convert::To<float>(Value(0.1)), 0.1f);
    EXPECT_TRUE(std::isinf(Convert::To<double>(Value("-Infinity"))));
}

TEST(ConvertTest, InputsThatCannotConvertFail)
{
    EXPECT_THROW(Convert::To<int>(Value("abc")), ValueConversionError);
    // Text is stricter than a number here: Value(2.5) rounds to 2, but the text "2.5" is refused
    // as an integer.
    EXPECT_THROW(Convert::To<int>(Value("2.5")), ValueConversionError);
    EXPECT_THROW(Convert::To<int>(Value(3e10)), ValueConversionError);
    EXPECT_THROW(Convert::To<int>(Value(std::int64_t{1} << 40)), ValueConversionError);
    EXPECT_THROW(Convert::To<int>(Value(std::nan(""))), ValueConversionError);
    // The largest 64-bit integer is about 9.22e18, so 1e19 has to fail instead of wrapping.
    EXPECT_THROW(Convert::To<std::int64_t>(Value(1e19)), ValueConversionError);
    EXPECT_THROW(Convert::To<int>(Value()), ValueConversionError);
    EXPECT_THROW(Convert::To<bool>(Value("yes")), ValueConversionError);
    EXPECT_THROW(Convert::To<double>(Value(Value::List{})), ValueConversionError);
    EXPECT_THROW(Convert::To<DateTime>(Value(5)), ValueConversionError);
    // An enumeration converts to its number, but a bare number does not convert back; the member's
    // name does.
    EXPECT_THROW(Convert::To<LanguageType>(Value(1)), ValueConversionError);
    EXPECT_THROW(Convert::To<std::string>(Value()), ValueConversionError);
    try {
        Convert::To<int>(Value("abc"));
    } catch (const ValueConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert text 'abc' to an integer of the requested size");
    }
}

TEST(ConvertTest, TextsBooleansDatesAndEnumerations)
{
    EXPECT_TRUE(Convert::To<bool>(Value(" TRUE ")));
    EXPECT_FALSE(Convert::To<bool>(Value(0)));
    // Any nonzero number counts as true here, without rounding first: 0.5 as an integer would be
    // 0.
    EXPECT_TRUE(Convert::To<bool>(Value(0.5)));
    EXPECT_EQ(Convert::To<std::string>(Value(true)), "True");
    EXPECT_EQ(Convert::To<std::string>(Value(1.0)), "1");
    // The text is made at float precision; widened to double, it would show digits beyond 0.1.
    EXPECT_EQ(Convert::To<std::string>(Value(0.1f)), "0.1");
    EXPECT_EQ(Convert::To<std::string>(Value::FromEnum(LanguageType::Russian)), "Russian");
    EXPECT_EQ(Convert::To<LanguageType>(Value("German")), LanguageType::German);
    const DateTime date = Convert::To<DateTime>(Value("2019-07-01T10:20:30Z"));
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(date.Second(), 30);
    // An empty Value is a legal input for an optional, although it makes the plain int conversion
    // throw.
    EXPECT_EQ(Convert::To<std::optional<int>>(Value()), std::nullopt);
    EXPECT_EQ(Convert::To<std::optional<int>>(Value(2.0)), 2);
    EXPECT_EQ(Convert::TryTo<int>(Value("x")), std::nullopt);
}

} // namespace
} // namespace Game::Serialization
