/*
 * Checks cooldowns, day changes and the stored date of the first start against a clock the tests
 * move by hand. The fixture fixes the zone and the time, and its profile store lets a test read or
 * write raw entries. The first-start date is remembered per runtime, so a second Runtime stands
 * for the next launch.
 */
#include "src/core/TimeManager.h"

#include "BaseProfileTestStore.h"
#include "DateTimeTestZone.h"
#include "FixedClock.h"
#include "src/core/BaseProfile.h"

#include "engine/core/Runtime.h"

#include <cstdint>
#include <limits>

using Game::BaseProfile;
using Game::DateTime;
using Game::DateTimeKind;
using Game::TimeManager;

namespace {

// File times count in the same ticks, so this can be subtracted from one directly.
constexpr std::int64_t Second = DateTime::TicksPerSecond;

class TimeManagerTest : public BaseProfileTestStore {
protected:
    // In this notation the sign is reversed: the zone is three hours ahead of UTC. It is declared
    // before the clock, which is given a local time.
    DateTimeTestZone zone{"<+03>-3"};
    FixedClock clock{DateTime(2021, 3, 2, 15, 4, 5, 0, DateTimeKind::Local)};
    engine::Runtime runtime;
};

TEST_F(TimeManagerTest, ACooldownRunsForItsSecondsAndCountsWholeSecondsLeft)
{
    const std::int64_t start = DateTime::UtcNow().ToFileTime();
    struct Case {
        double after;
        bool onCooldown;
        int remaining;
    };
    // Fractions are cut off towards zero: after 30.5 s, 29.5 s are left and 29 is reported. At
    // 59.9 s the count is already 0 while the cooldown still holds. Once it is over the count goes
    // negative: 60 - 3661 = -3601.
    const Case cases[] = {
        {0.0, true, 60}, {30.5, true, 29}, {59.9, true, 0}, {60.0, false, 0}, {61.0, false, -1}, {3661.0, false, -3601},
    };
    for (const Case& c : cases) {
        clock.Set(DateTime::FromFileTime(start).AddSeconds(c.after));
        EXPECT_EQ(TimeManager::OnCoolDown(start, 60), c.onCooldown) << c.after;
        EXPECT_EQ(TimeManager::RemainingCooldawn(start, 60), c.remaining) << c.after;
    }
}

// A start or a length far out of range ends at the end (or the start) of time instead of wrapping round.
TEST_F(TimeManagerTest, CooldownsBeyondTheRangeOfTimeDoNotWrapRound)
{
    const std::int64_t now = DateTime::UtcNow().ToFileTime();
    constexpr std::int64_t Longest = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(TimeManager::OnCoolDown(now, Longest));
    EXPECT_EQ(TimeManager::RemainingCooldawn(now, Longest), std::numeric_limits<int>::max());
    // The start is one second before the largest value, so adding 60 s would overflow. The end
    // stays at the largest value, still ahead of now.
    EXPECT_TRUE(TimeManager::OnCoolDown(Longest - Second, 60));
    EXPECT_FALSE(TimeManager::OnCoolDown(now, -Longest));
    EXPECT_EQ(TimeManager::RemainingCooldawn(now, -Longest), std::numeric_limits<int>::min());
}

TEST_F(TimeManagerTest, AnotherDayComparesLocalCalendarDates)
{
    clock.Set(DateTime(2021, 3, 2, 23, 59, 0, 0, DateTimeKind::Local));
    const std::int64_t lateEvening = DateTime::UtcNow().ToFileTime();
    // Reaches 23:59:59, the last second of the local day. One more second is midnight.
    clock.Advance(59);
    EXPECT_FALSE(TimeManager::AnotherDay(lateEvening));
    clock.Advance(1);
    EXPECT_TRUE(TimeManager::AnotherDay(lateEvening));
    // In UTC both instants are on 2 March; the local dates decide.
    EXPECT_EQ(DateTime::FromFileTime(lateEvening).ToUniversalTime().Day(), 2);
    EXPECT_FALSE(TimeManager::AnotherDay(DateTime::UtcNow().ToFileTime()));
}

TEST_F(TimeManagerTest, TheFirstStartIsStoredOnceAndReadOnceARun)
{
    const DateTime first = DateTime::Now();
    EXPECT_FALSE(BaseProfile::HasKey(TimeManager::DateOfTheFirstGameKey));
    // Asking for the date also stores it when there is none, as the next check shows.
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), first);
    EXPECT_EQ(BaseProfile::GetValue<DateTime>(TimeManager::DateOfTheFirstGameKey), first);
    EXPECT_TRUE(Raw("v1_3_RetentionDateOfTheFirstGame").has_value());

    clock.Advance(7.5 * 3600);
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), first);
    // 7.5 hours have passed, and only whole hours are counted.
    EXPECT_EQ(TimeManager::GetHoursFromFirstGame(), 7);

    // Read once a run: a date stored later is seen by the next run.
    TimeManager::SaveDateOfTheFirstGame(DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(TimeManager::GetDateOfTheFirstGame(), first);
    {
        // A new runtime has no remembered date, so this call reads the one stored above.
        engine::Runtime next;
        EXPECT_EQ(TimeManager::GetDateOfTheFirstGame().Year(), 2020);
    }
}

TEST_F(TimeManagerTest, AnUnreadableFirstStartIsReplacedByNow)
{
    SetRaw("v1_3_RetentionDateOfTheFirstGame", "not a date");
    // The bad entry gives no error: the current time is returned and also written over it, so
    // later reads succeed.
    EXPECT_EQ(TimeManager::LoadDateOfTheFirstGame(), DateTime::Now());
    EXPECT_EQ(BaseProfile::GetValue<DateTime>(TimeManager::DateOfTheFirstGameKey), DateTime::Now());
}

} // namespace
