#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Serialization {

// Locale-independent number texts of the value format.
class NumberText {
public:
    // The general form with up to `digits` significant digits ("0.75", "1E+20", "1E-05"); infinities and
    // not-a-number as the words Infinity, -Infinity and NaN.
    static std::string General(double value, int digits);
    // A double as stored: General(value, 15), with ".0" appended to a finite text that has no ".", "e" or "E".
    static std::string Double(double value);
    // A float as stored: rounded to 7 significant digits first, then written as a double.
    static std::string Float(float value);
    // The same, appended to `out` without a text of their own.
    static void AppendDouble(std::string& out, double value);
    static void AppendFloat(std::string& out, float value);
    // The same, written at `at`, which has room for MaxText bytes; returns the end of what was written.
    static constexpr std::size_t MaxText = 32;
    static char* WriteDouble(char* at, double value);
    static char* WriteFloat(char* at, float value);

    // Whole-text parses. Doubles accept the words above and decimal/exponent forms (a leading "+" too);
    // integers accept an optional sign and decimal digits. A double beyond the range reads as the nearest finite
    // one (the largest, or zero); an integer beyond the 64-bit range does not parse.
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);

private:
    static std::string_view NonFinite(double value);
    // Writes the stored form of a finite number given in the shortest or a rounded scientific form
    // ("-1.25e+03"); null, with nothing written, when it has more than 15 significant digits.
    static char* WriteScientific(char* at, std::string_view scientific);
};

} // namespace Game::Serialization
