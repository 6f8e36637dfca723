#pragma once

#include "src/core/serialization/Convert.h"
#include "src/core/serialization/Value.h"

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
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
        auto converted = Serialization::Convert::TryTo<T>(list[index]);
        if (!converted)
            return fmt::format("element {} is not {}", index, Expected<T>());
        out = std::move(*converted);
        return std::nullopt;
    }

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
