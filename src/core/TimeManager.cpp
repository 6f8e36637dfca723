/*
 * Answers cooldown questions by comparing the current UTC file time with a start plus a length in
 * seconds, saturating at the 64-bit limits so that extreme values keep their order. Day changes
 * are judged on local calendar dates instead. The first-start date lives in the profile under one
 * key, and a per-run cache spares repeated reads of its value.
 */
#include "src/core/TimeManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/PerRun.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Game {

namespace {

std::int64_t NowAsFileTime() { return DateTime::UtcNow().ToFileTime(); }

// The end of a cooldown as a file time. A cooldown too long to count in ticks ends at the end of time rather
// than wrapping round into the past.
std::int64_t CooldownEnd(std::int64_t cdStartTime, std::int64_t cooldown)
{
    constexpr std::int64_t Latest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Earliest = std::numeric_limits<std::int64_t>::min();
    std::int64_t ticks = 0;
    // At 10,000,000 ticks a second, a cooldown of 10^12 seconds needs 10^19 ticks, above the
    // 64-bit maximum of about 9.22 * 10^18, so the sign of the cooldown picks the limit.
    if (__builtin_mul_overflow(cooldown, DateTime::TicksPerSecond, &ticks))
        return cooldown > 0 ? Latest : Earliest;
    std::int64_t end = 0;
    // The sum can only overflow in the direction of the added ticks, so their sign tells which
    // limit was passed.
    if (__builtin_add_overflow(cdStartTime, ticks, &end))
        return ticks > 0 ? Latest : Earliest;
    return end;
}

// The first-start date, read once a run.
PerRun<std::optional<DateTime>>& FirstGameCache()
{
    static PerRun<std::optional<DateTime>> cache{std::nullopt};
    return cache;
}

} // namespace

bool TimeManager::OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown)
{
    return NowAsFileTime() < CooldownEnd(cdStartTime, cooldown);
}

int TimeManager::RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown)
{
    const std::int64_t end = CooldownEnd(cdStartTime, cooldown);
    const std::int64_t now = NowAsFileTime();
    std::int64_t left = 0;
    // Subtracting the present from an end near the earliest limit can overflow as well, so the
    // result saturates by the order of the two times.
    if (__builtin_sub_overflow(end, now, &left))
        left = end < now ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    // With 9,000,000 ticks left this gives 0 while OnCoolDown still answers true, so zero does not
    // prove that the cooldown is over.
    const std::int64_t seconds = left / DateTime::TicksPerSecond;
    // Clamping comes before the cast because a saturated difference still holds far more seconds
    // than an int can.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool TimeManager::AnotherDay(std::int64_t cdStartTime)
{
    return DateTime::Now().Date() > DateTime::FromFileTime(cdStartTime).Date();
}

DateTime TimeManager::GetDateOfTheFirstGame()
{
    if (!BaseProfile::HasKey(DateOfTheFirstGameKey)) {
        const DateTime now = DateTime::Now();
        // This path leaves the cache alone; if it is empty, the next call fills it from the stored
        // value.
        SaveDateOfTheFirstGame(now);
        return now;
    }
    std::optional<DateTime>& cache = FirstGameCache().Get();
    if (!cache)
        cache = LoadDateOfTheFirstGame();
    return *cache;
}

void TimeManager::SaveDateOfTheFirstGame(const DateTime& date) { BaseProfile::StoreValue(date, DateOfTheFirstGameKey); }

DateTime TimeManager::LoadDateOfTheFirstGame() { return BaseProfile::ResolveValue(DateOfTheFirstGameKey, DateTime::Now()); }

int TimeManager::GetHoursFromFirstGame()
{
    const std::int64_t ticks = DateTime::Now().ToFileTime() - GetDateOfTheFirstGame().ToFileTime();
    return static_cast<int>(ticks / DateTime::TicksPerHour);
}

} // namespace Game
