#pragma once

#include "src/core/DateTime.h"

#include <cstdint>
#include <string_view>

namespace Game {

// Cooldowns and calendar questions in wall-clock time, and the date of the first start. Times are file times
// (100-nanosecond ticks since 1601-01-01 UTC) that callers stored when a cooldown began; cooldowns are whole
// seconds. Main thread only.
class TimeManager {
public:
    static constexpr std::string_view DateOfTheFirstGameKey = "RetentionDateOfTheFirstGame";

    // Whether the cooldown begun at `cdStartTime` still runs.
    static bool OnCoolDown(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whole seconds left, truncated towards zero; negative once the cooldown is over.
    static int RemainingCooldawn(std::int64_t cdStartTime, std::int64_t cooldown);
    // Whether today's local calendar date is later than that of the start time.
    static bool AnotherDay(std::int64_t cdStartTime);

    // The first start: read once a run from the profile; stored as now when the profile has none.
    static DateTime GetDateOfTheFirstGame();
    static void SaveDateOfTheFirstGame(const DateTime& date);
    // The stored date; now (which is then stored) when it is missing or unreadable.
    static DateTime LoadDateOfTheFirstGame();
    // Whole hours since the first start.
    static int GetHoursFromFirstGame();
};

} // namespace Game
