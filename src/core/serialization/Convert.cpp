#include "src/core/serialization/Convert.h"

#include "src/core/serialization/NumberText.h"

#include <cmath>

namespace Game::Serialization {

namespace {

const char* KindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "boolean";
    case Value::Kind::Int32:
    case Value::Kind::Int64:
        return "integer";
    case Value::Kind::Float:
    case Value::Kind::Double:
        return "number";
    case Value::Kind::String:
        return "text";
    case Value::Kind::DateTime:
        return "date";
    case Value::Kind::Enum:
        return "enumeration member";
    case Value::Kind::List:
        return "list";
    case Value::Kind::Map:
        return "map";
    case Value::Kind::Object:
        return "object";
    }
    return "value";
}

// Being noreturn, it can end a switch branch or a function that must return a value. A text is
// quoted in the message, as in "Cannot convert text 'abc' to a number"; for other kinds only the
// kind is named.
[[noreturn]] void Fail(const Value& value, const char* target)
{
    std::string message = std::string("Cannot convert ") + KindName(value.GetKind());
    if (const auto* text = value.TryGet<std::string>()) {
        message += " '" + *text + "'";
    }
    throw ValueConversionError(message + " to " + target);
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    // Text that is empty or all white space gives an empty view; without this test, npos would be
    // passed to substr as a start and throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, independent of the locale; other bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> RoundedToInt64(double value)
{
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    const double rounded = std::nearbyint(value);
    // The upper bound is exclusive because 2^63 is a double but one more than the largest int64.
    // The test is written as a negated "in range" so that NaN, which fails both comparisons, is
    // rejected too. Casting such values would be undefined behaviour.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

} // namespace

bool Convert::ToBool(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Bool:
        return *value.TryGet<bool>();
    case Value::Kind::String: {
        // Only the two words count, in any letter case: " TRUE " gives true, while the text "1"
        // fails although the number 1 converts.
        const std::string_view text = Trimmed(*value.TryGet<std::string>());
        if (EqualsIgnoringCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoringCase(text, "false")) {
            return false;
        }
        Fail(value, "a boolean");
    }
    case Value::Kind::Int32:
    case Value::Kind::Int64:
    case Value::Kind::Float:
    case Value::Kind::Double:
    case Value::Kind::Enum:
        // Zero is false and anything else is true, so 0.4 gives true here although ToInteger would
        // round it to 0.
        return ToDouble(value) != 0.0;
    default:
        Fail(value, "a boolean");
    }
}

// Gathers the number as int64 first and checks it against the caller's limits afterwards, so To<T>
// can cast the result to a narrower type without loss.
std::int64_t Convert::ToInteger(const Value& value, std::int64_t minimum, std::int64_t maximum)
{
    std::optional<std::int64_t> number;
    switch (value.GetKind()) {
    case Value::Kind::Bool:
        number = *value.TryGet<bool>() ? 1 : 0;
        break;
    case Value::Kind::Int32:
        number = *value.TryGet<std::int32_t>();
        break;
    case Value::Kind::Int64:
        number = *value.TryGet<std::int64_t>();
        break;
    case Value::Kind::Float:
        // 2.5 gives 2 and 3.5 gives 4. A value outside int64 leaves the number empty and fails
        // below.
        number = RoundedToInt64(*value.TryGet<float>());
        break;
    case Value::Kind::Double:
        number = RoundedToInt64(*value.TryGet<double>());
        break;
    case Value::Kind::String:
        number = NumberText::ParseInt64(Trimmed(*value.TryGet<std::string>()));
        break;
    case Value::Kind::Enum:
        number = value.TryGet<Value::EnumMember>()->value;
        break;
    default:
        break;
    }
    // One test catches a kind with no integer form, an unparsable text and a number out of range:
    // 300 asked for as an int8_t exceeds the maximum of 127 and fails.
    if (!number || *number < minimum || *number > maximum) {
        Fail(value, "an integer of the requested size");
    }
    return *number;
}

float Convert::ToFloat(const Value& value)
{
    // A stored float is returned as it is; the other kinds go through double and are then
    // narrowed.
    if (const auto* number = value.TryGet<float>()) {
        return *number;
    }
    return static_cast<float>(ToDouble(value));
}

double Convert::ToDouble(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Bool:
        return *value.TryGet<bool>() ? 1.0 : 0.0;
    case Value::Kind::Int32:
        return *value.TryGet<std::int32_t>();
    case Value::Kind::Int64:
        // Integers beyond 2^53 in magnitude may be rounded to the nearest double.
        return static_cast<double>(*value.TryGet<std::int64_t>());
    case Value::Kind::Float:
        return *value.TryGet<float>();
    case Value::Kind::Double:
        return *value.TryGet<double>();
    case Value::Kind::Enum:
        return static_cast<double>(value.TryGet<Value::EnumMember>()->value);
    case Value::Kind::String:
        if (const auto number = NumberText::ParseDouble(Trimmed(*value.TryGet<std::string>()))) {
            return *number;
        }
        Fail(value, "a number");
    default:
        Fail(value, "a number");
    }
}

std::string Convert::ToText(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::String:
        return *value.TryGet<std::string>();
    case Value::Kind::Bool:
        return *value.TryGet<bool>() ? "True" : "False";
    case Value::Kind::Int32:
        return std::to_string(*value.TryGet<std::int32_t>());
    case Value::Kind::Int64:
        return std::to_string(*value.TryGet<std::int64_t>());
    case Value::Kind::Float:
        return NumberText::General(*value.TryGet<float>(), 7);
    case Value::Kind::Double:
        return NumberText::General(*value.TryGet<double>(), 15);
    case Value::Kind::DateTime:
        return value.TryGet<Game::DateTime>()->ToRoundTripString();
    // Gives the same spelling that EnumHandler writes, so ToEnum can parse it back with the same
    // type.
    case Value::Kind::Enum: {
        const auto* member = value.TryGet<Value::EnumMember>();
        return member->type->Format(member->value);
    }
    default:
        Fail(value, "a text");
    }
}

Game::DateTime Convert::ToDateTime(const Value& value)
{
    if (const auto* date = value.TryGet<Game::DateTime>()) {
        return *date;
    }
    if (const auto* text = value.TryGet<std::string>()) {
        // A text that does not parse falls through to the same failure as a wrong kind.
        if (const auto date = Game::DateTime::ParseRoundTrip(Trimmed(*text))) {
            return *date;
        }
    }
    Fail(value, "a date");
}

std::int64_t Convert::ToEnum(const Value& value, const EnumHandlerBase& type)
{
    const auto* member = value.TryGet<Value::EnumMember>();
    // Types are compared by handler address, which works because HandlerOf returns one handler for
    // each enumeration. A member of another enumeration fails even if its number would fit.
    if (member && member->type == &type) {
        return member->value;
    }
    // Plain numeric kinds are not accepted, but decimal digits in a text are, through Parse.
    if (const auto* text = value.TryGet<std::string>()) {
        if (const auto number = type.Parse(Trimmed(*text))) {
            return *number;
        }
    }
    Fail(value, type.Name().c_str());
}

} // namespace Game::Serialization
