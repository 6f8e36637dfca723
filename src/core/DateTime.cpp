/*
 * Turns calendar dates, file times, clock readings and text into one tick count and back. Dates
 * pass through a day number counted from 1970, and the year, month and day are worked out again
 * from the ticks whenever they are asked for. Local time uses the C library's zone rules, looked
 * up by instant when coming from UTC and by wall clock when going back, unless the value still
 * holds the offset it was made with. Conversions and clock readings clamp to the valid range,
 * while the constructors throw outside it. The source set by SetClockSource is shared by the whole
 * program.
 */
#include "src/core/DateTime.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace Game {

namespace {

constexpr std::int64_t DaysTo1970 = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysTo1970 * DateTime::TicksPerDay;
// Four 400-year cycles of 146097 days lead from year 1 to 1601.
constexpr std::int64_t FileTimeEpochTicks = 584'388 * DateTime::TicksPerDay;

// Rounds down where plain division rounds toward zero, so half a second before 1970 falls in
// second -1, not 0. The divisor must be positive.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969,
    // era 4, year of era 369, day of year 306 and day of era 135080; 4 * 146097 + 135080 - 719468
    // is 0.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    // The month must already be known to be 1 to 12, since it indexes the table.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::int64_t SecondsSince1970(std::int64_t ticks) { return FloorDiv(ticks - UnixEpochTicks, DateTime::TicksPerSecond); }

// Offset of local time from UTC at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t utcTicks)
{
    const std::time_t seconds = static_cast<std::time_t>(SecondsSince1970(utcTicks));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

// Offset of local time from UTC at a local wall-clock time (the C library picks the daylight-saving side).
std::int64_t OffsetAtLocal(std::int64_t localTicks)
{
    // The wall clock is split into fields as if it were UTC, then mktime reads those fields as
    // local time. In a zone three hours ahead, 12:00 comes back as the instant 09:00 UTC, and the
    // difference is the offset.
    const std::time_t wall = static_cast<std::time_t>(SecondsSince1970(localTicks));
    std::tm fields{};
    if (gmtime_r(&wall, &fields) == nullptr) {
        return 0;
    }
    // gmtime_r leaves this at 0, which would claim standard time; a negative value makes mktime
    // decide.
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    return (static_cast<std::int64_t>(wall) - static_cast<std::int64_t>(utc)) * DateTime::TicksPerSecond;
}

// Brings a tick count into the range the constructor accepts, so a conversion near either end
// saturates instead of throwing.
std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

void AppendDigits(std::string& out, std::int64_t value, int width)
{
    std::string digits(static_cast<std::size_t>(width), '0');
    // Fills from the right, so 7 at width 2 gives "07"; digits beyond the width are dropped. The
    // value must not be negative.
    for (int i = width - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

// Reads fixed-width decimal fields from the front of a text.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view text) : text(text) {}

    // The text advances only when the whole field is read; on a bad character, value may hold the
    // digits before it.
    bool Digits(int width, int& value)
    {
        if (text.size() < static_cast<std::size_t>(width)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < width; ++i) {
            const char c = text[static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        text.remove_prefix(static_cast<std::size_t>(width));
        return true;
    }
    bool Skip(char c)
    {
        if (text.empty() || text.front() != c) {
            return false;
        }
        text.remove_prefix(1);
        return true;
    }
    bool AtEnd() const { return text.empty(); }
    char Peek() const { return text.empty() ? '\0' : text.front(); }

private:
    std::string_view text;
};

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind)
{
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("DateTime ticks out of range");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind)
{
    // The month is tested before DaysInMonth is called, which keeps its table index in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("DateTime components out of range");
    }
    // The day number counts from 1970, so the shift to year 1 makes 0001-01-01 00:00 tick 0.
    const std::int64_t days = DaysFromCivil(year, month, day) + DaysTo1970;
    ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
            millisecond * TicksPerMillisecond;
}

namespace {
DateTime::ClockSource& Clock()
{
    static DateTime::ClockSource source;
    return source;
}
} // namespace

void DateTime::SetClockSource(ClockSource source) { Clock() = std::move(source); }

DateTime DateTime::UtcNow()
{
    if (Clock())
        return DateTime(Clamp(Clock()()), DateTimeKind::Utc);
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNs = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        sinceEpoch);
    return DateTime(Clamp(UnixEpochTicks + hundredNs.count()), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromFileTime(std::int64_t fileTime)
{
    return DateTime(Clamp(FileTimeEpochTicks + fileTime), DateTimeKind::Utc).ToLocalTime();
}

std::int64_t DateTime::ToFileTime() const { return ToUniversalTime().ticks - FileTimeEpochTicks; }

DateTime::Civil DateTime::ToCivil() const
{
    // Reverses DaysFromCivil, counting days from 1 March of year 0.
    std::int64_t days = ticks / TicksPerDay - DaysTo1970 + 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Taking out the leap days first makes every year 365 days long. On the last day of an era,
    // 146096, this gives 145999 / 365 = 399; without the final term it would be 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Shifted month 0 is March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return static_cast<int>(ticks % TicksPerDay / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks % TicksPerHour / TicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks % TicksPerMinute / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks % TicksPerSecond / TicksPerMillisecond); }

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }

DateTime DateTime::AddSeconds(double seconds) const
{
    // A fraction of a tick is cut off toward zero, and a result outside the valid range throws.
    return AddTicks(static_cast<std::int64_t>(seconds * static_cast<double>(TicksPerSecond)));
}

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(Clamp(ticks - LocalOffset()), DateTimeKind::Utc);
}

std::int64_t DateTime::LocalOffset() const { return instantOffset ? *instantOffset : OffsetAtLocal(ticks); }

DateTime DateTime::ToLocalTime() const
{
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    const std::int64_t offset = OffsetAtUtc(ticks);
    DateTime local(Clamp(ticks + offset), DateTimeKind::Local);
    // When clocks go back, one wall-clock time stands for two instants; the stored offset tells
    // them apart on the way back to UTC. AddTicks and Date build new values without it.
    local.instantOffset = offset;
    return local;
}

std::string DateTime::ToRoundTripString() const
{
    const Civil date = ToCivil();
    std::string text;
    // The longest form is 27 characters of date and time plus a six-character offset.
    text.reserve(33);
    AppendDigits(text, date.year, 4);
    text += '-';
    AppendDigits(text, date.month, 2);
    text += '-';
    AppendDigits(text, date.day, 2);
    text += 'T';
    AppendDigits(text, Hour(), 2);
    text += ':';
    AppendDigits(text, Minute(), 2);
    text += ':';
    AppendDigits(text, Second(), 2);
    text += '.';
    AppendDigits(text, ticks % TicksPerSecond, 7);
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = LocalOffset() / TicksPerMinute;
        // The sign is taken off before the split so both remainders are positive: -210 minutes
        // becomes "-03:30".
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += offsetMinutes < 0 ? '-' : '+';
        AppendDigits(text, magnitude / 60, 2);
        text += ':';
        AppendDigits(text, magnitude % 60, 2);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text)
{
    FieldCursor cursor(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!cursor.Digits(4, year) || !cursor.Skip('-') || !cursor.Digits(2, month) || !cursor.Skip('-') ||
        !cursor.Digits(2, day)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (cursor.Skip('T')) {
        if (!cursor.Digits(2, hour) || !cursor.Skip(':') || !cursor.Digits(2, minute)) {
            return std::nullopt;
        }
        // Seconds may be left out and then stay 0, but a colon must be followed by two digits.
        if (cursor.Skip(':') && !cursor.Digits(2, second)) {
            return std::nullopt;
        }
        if (cursor.Skip('.')) {
            int digits = 0;
            int digit = 0;
            // Stops at seven digits, the precision of a tick; an eighth is left over and fails the
            // zone check below.
            while (digits < 7 && cursor.Digits(1, digit)) {
                fraction = fraction * 10 + digit;
                ++digits;
            }
            if (digits == 0) {
                return std::nullopt;
            }
            // Scales a short fraction to ticks: ".5" reads as 5 and becomes 5000000, half a
            // second.
            for (; digits < 7; ++digits) {
                fraction *= 10;
            }
        }
    }
    // Checked here because the constructor would throw, whereas bad text has to give an empty
    // result. Digits accepts no sign, so the time fields cannot be negative.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t wall = DateTime(year, month, day, hour, minute, second).Ticks() + fraction;
    if (cursor.AtEnd()) {
        return DateTime(wall, DateTimeKind::Unspecified);
    }
    if (cursor.Skip('Z')) {
        return cursor.AtEnd() ? std::optional(DateTime(wall, DateTimeKind::Utc)) : std::nullopt;
    }
    // The sign is read before Skip consumes it.
    const char sign = cursor.Peek();
    int offsetHours = 0, offsetMinutes = 0;
    if (!(cursor.Skip('+') || cursor.Skip('-')) || !cursor.Digits(2, offsetHours) || !cursor.Skip(':') ||
        !cursor.Digits(2, offsetMinutes) || !cursor.AtEnd() || offsetHours > 14 || offsetMinutes > 59) {
        return std::nullopt;
    }
    // Local time is UTC plus the offset, so it is subtracted: 10:00+03:00 is 07:00 UTC. The result
    // is then shown in this machine's zone, so its wall clock can differ from the text.
    const std::int64_t offset = (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute) * (sign == '-' ? -1 : 1);
    return DateTime(Clamp(wall - offset), DateTimeKind::Utc).ToLocalTime();
}

} // namespace Game
