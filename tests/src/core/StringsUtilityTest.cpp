/*
 * Fixes the text for whole numbers: in full below 10000, then in k or M with up to two decimals,
 * or one from 100 units up, and no trailing zeros.
 */
#include "src/core/StringsUtility.h"

#include <gtest/gtest.h>

#include <climits>

using Game::StringsUtility;

TEST(StringsUtilityTest, FormatNumberShortensByRange)
{
    // The unit is chosen before rounding, so 999999 is 999.999k and becomes 1000k, not 1M.
    const struct {
        int num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-5000, "-5000"},
        {-123456, "-123456"}, // negative numbers are never shortened
        {INT_MIN, "-2147483648"},
        {10000, "10k"},
        {10005, "10.01k"}, // half away from zero
        {10004, "10k"},
        {12345, "12.35k"},
        {99999, "100k"},
        {100000, "100k"},
        {100050, "100.1k"},
        {150000, "150k"},
        {999999, "1000k"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1235000, "1.24M"},
        {1500000, "1.5M"},
        {99999999, "100M"},
        {100000000, "100M"},
        {123456789, "123.5M"},
        {INT_MAX, "2147.5M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringsUtility::FormatNumber(c.num), c.text) << c.num;
}
