/*
 * Checks DateTime as a count of 100-nanosecond ticks from the first day of year 1, together with a
 * kind that says whether it is UTC, local or unspecified. The tests go from components to ticks
 * and back, through the round-trip text, and between local and universal time. Those that depend
 * on the local zone create a DateTimeTestZone first, because conversions read the C library's
 * process-wide zone and would otherwise vary with the machine.
 */
#include "src/core/DateTime.h"

#include "tests/src/core/DateTimeTestZone.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Game {
namespace {

TEST(DateTimeTest, ComponentsRoundTripThroughTicks)
{
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // The rows include the first and last representable days and a leap day in a century year:
    // 2000 divides by 400, so 29 February exists.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},        {1601, 1, 1, 0, 0, 0, 0},       {1970, 1, 1, 0, 0, 0, 0},
        {2000, 2, 29, 23, 59, 59, 999}, {2019, 7, 1, 10, 20, 30, 123}, {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const DateTime time(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(time.Year(), c.year);
        EXPECT_EQ(time.Month(), c.month);
        EXPECT_EQ(time.Day(), c.day);
        EXPECT_EQ(time.Hour(), c.hour);
        EXPECT_EQ(time.Minute(), c.minute);
        EXPECT_EQ(time.Second(), c.second);
        EXPECT_EQ(time.Millisecond(), c.millisecond);
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // A millisecond is 10,000 ticks, so 9,999 more after .999 reach the very last tick without
    // passing it.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9'999).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, RejectsDaysAndTimesThatDoNotExist)
{
    EXPECT_THROW(DateTime(2019, 2, 29), std::out_of_range);
    // 1900 divides by 100 but not by 400, so it is not a leap year.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // Arithmetic is range-checked like construction: one tick past the maximum throws.
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), std::out_of_range);
}

TEST(DateTimeTest, RoundTripTextCarriesTheKind)
{
    const DateTimeTestZone zone("<+03>-3");
    // Ticks below a whole second: 1,234,567 of them are 0.1234567 s, which fills all seven
    // decimals of the text and would lose digits if kept only to the millisecond.
    const std::int64_t fraction = 1'234'567;
    const DateTime utc = DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Utc).AddTicks(fraction);
    const DateTime local = DateTime(2019, 7, 1, 10, 20, 30, 0, DateTimeKind::Local).AddTicks(fraction);
    const DateTime unspecified = DateTime(2019, 7, 1, 10, 20, 30).AddTicks(fraction);

    EXPECT_EQ(utc.ToRoundTripString(), "2019-07-01T10:20:30.1234567Z");
    EXPECT_EQ(local.ToRoundTripString(), "2019-07-01T10:20:30.1234567+03:00");
    EXPECT_EQ(unspecified.ToRoundTripString(), "2019-07-01T10:20:30.1234567");

    // Ticks and kind are compared separately, since equal ticks alone would not reveal a kind lost
    // in the text.
    for (const DateTime& time : {utc, local, unspecified}) {
        const auto parsed = DateTime::ParseRoundTrip(time.ToRoundTripString());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), time.Ticks());
        EXPECT_EQ(parsed->Kind(), time.Kind());
    }
}

TEST(DateTimeTest, AnOffsetInTheTextGivesTheSameInstantInLocalTime)
{
    const DateTimeTestZone zone("<+03>-3");
    const auto parsed = DateTime::ParseRoundTrip("2019-07-01T10:00:00.0000000-02:00");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    // 10:00 at two hours west of UTC is 12:00 UTC, which is 15:00 in the test zone.
    EXPECT_EQ(parsed->Hour(), 15);
    EXPECT_EQ(parsed->ToUniversalTime().Hour(), 12);
}

TEST(DateTimeTest, ParsesShorterFormsAndRefusesBrokenOnes)
{
    EXPECT_EQ(DateTime::ParseRoundTrip("2019-07-01")->Ticks(), DateTime(2019, 7, 1).Ticks());
    EXPECT_EQ(DateTime::ParseRoundTrip("2019-07-01T10:20")->Minute(), 20);
    // The fraction is read as a decimal part, not as a count of milliseconds: .5 is 500 ms, not 5.
    EXPECT_EQ(DateTime::ParseRoundTrip("2019-07-01T10:20:30.5")->Millisecond(), 500);
    // Each text breaks one rule: missing parts, single digits, an impossible day or hour, a point
    // without digits, trailing characters, a short offset, or a blank in place of the T.
    for (const char* text : {"", "2019", "2019-7-1", "2019-02-30", "2019-07-01T25:00:00", "2019-07-01T10:20:30.",
                             "2019-07-01T10:20:30Zx", "2019-07-01T10:20:30+3:00", "2019-07-01 10:20:30"}) {
        EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << text;
    }
}

TEST(DateTimeTest, LocalTimesMadeFromAnInstantKeepItAcrossDaylightSavingChanges)
{
    // Central Europe: clocks go from 02:00 to 03:00 on the last Sunday of March and back from 03:00 to 02:00 on
    // the last Sunday of October.
    const DateTimeTestZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* name;
        DateTime utc;
        int localHour;
    };
    // Both overlap rows show 02:30: 00:30 UTC is read at +2 and 01:30 UTC at +1. The clock reading
    // alone cannot tell them apart, so the local value must keep which instant it came from.
    const Case cases[] = {
        {"first 02:30 of the overlap", DateTime(2021, 10, 31, 0, 30, 0, 0, DateTimeKind::Utc), 2},
        {"second 02:30 of the overlap", DateTime(2021, 10, 31, 1, 30, 0, 0, DateTimeKind::Utc), 2},
        {"just before the gap", DateTime(2021, 3, 28, 0, 59, 0, 0, DateTimeKind::Utc), 1},
        {"just after the gap", DateTime(2021, 3, 28, 1, 0, 0, 0, DateTimeKind::Utc), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Hour(), c.localHour);
        EXPECT_EQ(local.ToUniversalTime().Ticks(), c.utc.Ticks());
        // The text must preserve the instant too; its offset is what separates the two 02:30
        // readings.
        const std::optional<DateTime> read = DateTime::ParseRoundTrip(local.ToRoundTripString());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->ToUniversalTime().Ticks(), c.utc.Ticks()) << local.ToRoundTripString();
    }
}

TEST(DateTimeTest, LocalAndUniversalConversionsUseTheZoneOffset)
{
    const DateTimeTestZone zone("<+03>-3");
    const DateTime utc(2020, 1, 1, 22, 30, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 22:30 UTC plus three hours is 01:30 on the next day, so the date has to move along with the
    // hour.
    EXPECT_EQ(local.Day(), 2);
    EXPECT_EQ(local.Hour(), 1);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.Date().Ticks(), DateTime(2020, 1, 2).Ticks());
    // File time zero is the start of 1601 in UTC, so the check goes through universal time to
    // leave the zone out.
    EXPECT_EQ(DateTime::FromFileTime(0).ToUniversalTime().Ticks(), DateTime(1601, 1, 1).Ticks());
}

} // namespace
} // namespace Game
