#pragma once

#include "src/core/serialization/Convert.h"
#include "src/core/serialization/Value.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Game::Character::Config {

// Reads the values of a parameter's file form (the elements after the kind name) into `out...`, in order.
// Either every output is set, or none is and the result says which element is missing or does not convert.
class ParamElements {
public:
    template <typename... Ts>
    static std::optional<std::string> Read(const Serialization::Value::List& list, Ts&... out)
    {
        constexpr std::size_t needed = 1 + sizeof...(Ts);
        if (list.size() < needed)
            return fmt::format("the list has {} elements, its kind needs {}", list.size(), needed);
        return ReadAll(list, std::index_sequence_for<Ts...>{}, out...);
    }

    // Element `index` as T, or what is wrong with it.
    template <typename T>
    static std::optional<std::string> ReadOne(const Serialization::Value::List& list, std::size_t index, T& out)
    {
        // A number is written as one: a text or a flag in its place is a mistake, not something to convert.
        constexpr bool number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
        auto converted = (!number || list[index].IsNumber()) ? Serialization::Convert::TryTo<T>(list[index])
                                                             : std::nullopt;
        if (!converted)
            return fmt::format("element {} is not {}", index, Expected<T>());
        if constexpr (std::is_floating_point_v<T>) {
            // 1e308 is a double but no float: it would reach the camera as infinity.
            if (!std::isfinite(*converted) || std::abs(*converted) > MaxMagnitude)
                return fmt::format("element {} ({}) is beyond what a camera can use", index, *converted);
        }
        out = std::move(*converted);
        return std::nullopt;
    }

    // No camera setting (a distance, an angle, a speed, an offset) is sane beyond this.
    static constexpr double MaxMagnitude = 100000.0;

private:
    template <typename... Ts, std::size_t... I>
    static std::optional<std::string> ReadAll(const Serialization::Value::List& list, std::index_sequence<I...>,
                                              Ts&... out)
    {
        std::tuple<Ts...> read;
        std::optional<std::string> problem;
        // Stops at the first element that does not convert.
        (void)((problem = ReadOne(list, I + 1, std::get<I>(read)), !problem) && ...);
        if (problem)
            return problem;
        ((out = std::move(std::get<I>(read))), ...);
        return std::nullopt;
    }

    template <typename T>
    static const char* Expected()
    {
        if constexpr (std::is_same_v<T, bool>)
            return "a flag";
        else if constexpr (std::is_same_v<T, std::string>)
            return "a text";
        else if constexpr (std::is_integral_v<T>)
            return "a whole number";
        else
            return "a number";
    }
};

} // namespace Game::Character::Config
