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

std::string NumberText::General(double value, int digits)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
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
    if (!std::isfinite(value)) {
        out += General(value, 15);
        return;
    }
    char buffer[32];
    char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    bool fraction = false;
    for (char* c = buffer; c != end; ++c) {
        if (*c == 'e') {
            *c = 'E';
            fraction = true;
        } else if (*c == '.') {
            fraction = true;
        }
    }
    out.append(buffer, end);
    if (!fraction) {
        out += ".0";
    }
}

void NumberText::AppendFloat(std::string& out, float value)
{
    if (!std::isfinite(value)) {
        out += General(value, 7);
        return;
    }
    // The 7-digit text reads back exactly as the decimal value meant, which is then written as a double.
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded, std::chars_format::general);
    AppendDouble(out, rounded);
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
