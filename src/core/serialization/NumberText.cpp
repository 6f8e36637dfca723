#include "src/core/serialization/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Game::Serialization {

namespace {

// Whether a decimal text that parsed out of the double range is too large (rather than too small): the power
// of ten of its leading digit is not negative. The 15-digit text of the largest double rounds up beyond it.
bool TooLarge(std::string_view text)
{
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc()) {
            return digits.empty() || digits.front() != '-';
        }
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::int64_t lead = first < point ? static_cast<std::int64_t>(point - first - 1)
                                            : -static_cast<std::int64_t>(first - point);
    return exponent + lead >= 0;
}

} // namespace

std::string_view NumberText::NonFinite(double value)
{
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}

std::string NumberText::General(double value, int digits)
{
    if (!std::isfinite(value)) {
        return std::string(NonFinite(value));
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string NumberText::Double(double value)
{
    std::string text;
    AppendDouble(text, value);
    return text;
}

std::string NumberText::Float(float value)
{
    std::string text;
    AppendFloat(text, value);
    return text;
}

void NumberText::AppendDouble(std::string& out, double value)
{
    char buffer[MaxText];
    out.append(buffer, WriteDouble(buffer, value));
}

void NumberText::AppendFloat(std::string& out, float value)
{
    char buffer[MaxText];
    out.append(buffer, WriteFloat(buffer, value));
}

char* NumberText::WriteDouble(char* at, double value)
{
    if (!std::isfinite(value)) {
        const std::string_view word = NonFinite(value);
        return std::copy(word.begin(), word.end(), at);
    }
    // The shortest digits that read back as the value are the 15-digit rounding whenever there are 15 or fewer
    // (the value lies within half an ulp of them, far inside half a unit of the 15th digit; not so below the
    // normal range, where an ulp is wider), and they cost a fraction of a 15-digit conversion.
    char buffer[MaxText];
    if (std::abs(value) >= std::numeric_limits<double>::min() || value == 0) {
        const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
        if (char* const written = WriteScientific(at, std::string_view(buffer, static_cast<std::size_t>(end - buffer)))) {
            return written;
        }
    }
    const char* const rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    return WriteScientific(at, std::string_view(buffer, static_cast<std::size_t>(rounded - buffer)));
}

char* NumberText::WriteFloat(char* at, float value)
{
    if (!std::isfinite(value)) {
        const std::string_view word = NonFinite(value);
        return std::copy(word.begin(), word.end(), at);
    }
    // Rounded to 7 digits, the value written as a double is the double nearest those digits, whose 15-digit
    // text is the same digits.
    char buffer[MaxText];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::scientific, 6).ptr;
    return WriteScientific(at, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

char* NumberText::WriteScientific(char* put, std::string_view scientific)
{
    // "-d.ddde+XX": the sign, the digits without the point and the power of ten of the first.
    const char* at = scientific.data();
    const char* const last = at + scientific.size();
    const bool negative = *at == '-';
    at += negative ? 1 : 0;
    char digits[24];
    std::size_t count = 0;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            if (count == sizeof digits) {
                return nullptr;
            }
            digits[count++] = *at;
        }
    }
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    if (count > 15) {
        return nullptr;
    }
    const bool negativePower = at[1] == '-';
    int exponent = 0;
    for (at += 2; at != last; ++at) {
        exponent = exponent * 10 + (*at - '0');
    }
    exponent = negativePower ? -exponent : exponent;

    // Laid out as the general form with 15 digits lays them out, followed by ".0" when it shows no fraction.
    if (negative) {
        *put++ = '-';
    }
    if (exponent < -4 || exponent >= 15) {
        *put++ = digits[0];
        if (count > 1) {
            *put++ = '.';
            put = std::copy(digits + 1, digits + count, put);
        }
        *put++ = 'E';
        *put++ = exponent < 0 ? '-' : '+';
        const int power = exponent < 0 ? -exponent : exponent;
        if (power < 10) {
            *put++ = '0';
        }
        return std::to_chars(put, put + 4, power).ptr;
    }
    if (exponent < 0) {
        *put++ = '0';
        *put++ = '.';
        put = std::fill_n(put, -exponent - 1, '0');
        return std::copy(digits, digits + count, put);
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
        put = std::copy(digits, digits + count, put);
        put = std::fill_n(put, whole - count, '0');
        *put++ = '.';
        *put++ = '0';
        return put;
    }
    put = std::copy(digits, digits + whole, put);
    *put++ = '.';
    return std::copy(digits + whole, digits + count, put);
}

std::optional<double> NumberText::ParseDouble(std::string_view text)
{
    if (text == "Infinity") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan" spellings; only plain decimal forms are numbers here.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        // The nearest finite double: the largest one, or zero, with the text's sign.
        const double nearest = TooLarge(text) ? std::numeric_limits<double>::max() : 0.0;
        return text.front() == '-' ? -nearest : nearest;
    }
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace Game::Serialization
