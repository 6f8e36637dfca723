#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00, with the kind of clock it was
// read from. Local times follow the C library's time zone (localtime).
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside 0..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time of day that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    // A file time (ticks since 1601-01-01 UTC) as local time.
    static DateTime FromFileTime(std::int64_t fileTime);
    // The instant as a file time.
    std::int64_t ToFileTime() const;

    // Where UtcNow reads the time, in ticks since 0001-01-01 UTC: the system clock, or a test's own source
    // while one is set (an empty source returns to the system clock).
    using ClockSource = std::function<std::int64_t()>;
    static void SetClockSource(ClockSource source);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;

    // Clock arithmetic: the result is a plain wall-clock time of the same kind.
    DateTime AddTicks(std::int64_t delta) const { return DateTime(ticks + delta, kind); }
    DateTime AddSeconds(double seconds) const;

    // Unspecified times count as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // 2019-07-01T10:20:30.1234567 followed by "Z" (UTC), the offset such as "+03:00" (local) or nothing.
    std::string ToRoundTripString() const;
    // Reads that form (fraction and zone optional, time of day optional); an offset gives a local time.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // Like the clock values they are, times compare by ticks alone.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

private:
    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;

    // The offset from UTC of a local time: the one it was made with from an instant, else the zone's for its
    // wall clock (which misses the instant in a daylight-saving overlap or gap).
    std::int64_t LocalOffset() const;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    // Set for a local time made from an instant.
    std::optional<std::int64_t> instantOffset;
};

} // namespace Game
