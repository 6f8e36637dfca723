#pragma once

#include "src/core/serialization/EnumHandler.h"
#include "src/core/serialization/SerializationError.h"
#include "src/core/serialization/Value.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace Game::Serialization {

// The general conversion of scalars: numbers change width (a fraction to an integer rounds to the nearest,
// halves to even; out of range fails), texts are parsed in the invariant form, booleans count as 1 and 0, an
// enumeration member passes to its own enumeration (and to numbers), dates pass to dates and texts. Anything
// else raises ValueConversionError.
class Convert {
public:
    // T: bool, an integer type up to 64 bits, float, double, std::string, DateTime, a described enumeration, or
    // std::optional of one of these (null gives an empty optional).
    template <typename T>
    static T To(const Value& value)
    {
        if constexpr (IsOptional<T>::value) {
            if (value.IsNull()) {
                return std::nullopt;
            }
            return To<typename T::value_type>(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ToBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(ToEnum(value, static_cast<const EnumHandlerBase&>(HandlerOf<T>())));
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "unsigned 64-bit values are not supported");
            return static_cast<T>(ToInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_same_v<T, float>) {
            return ToFloat(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return ToDouble(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ToText(value);
        } else if constexpr (std::is_same_v<T, Game::DateTime>) {
            return ToDateTime(value);
        } else {
            static_assert(IsOptional<T>::value, "Convert::To takes scalar types only");
        }
    }

    // To<T>, with an empty result where it would raise.
    template <typename T>
    static std::optional<T> TryTo(const Value& value)
    {
        try {
            return To<T>(value);
        } catch (const ValueConversionError&) {
            return std::nullopt;
        }
    }

    static bool ToBool(const Value& value);
    static std::int64_t ToInteger(const Value& value, std::int64_t minimum, std::int64_t maximum);
    static float ToFloat(const Value& value);
    static double ToDouble(const Value& value);
    static std::string ToText(const Value& value);
    static Game::DateTime ToDateTime(const Value& value);
    static std::int64_t ToEnum(const Value& value, const EnumHandlerBase& type);

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
};

} // namespace Game::Serialization
