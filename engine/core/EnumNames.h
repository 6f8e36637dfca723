#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>
#include <string_view>
#include <vector>

namespace engine {

// The names of one enumeration's members, as data files and messages write them.
class EnumNameTable {
public:
    struct Entry {
        std::string_view name;
        long long value;
    };

    // `names` is the members' source text, "A, B, C", in the order of `values`.
    template <typename E>
    static EnumNameTable Of(std::string_view names, std::initializer_list<E> values)
    {
        std::vector<long long> numbers;
        numbers.reserve(values.size());
        for (E value : values)
            numbers.push_back(static_cast<long long>(value));
        return EnumNameTable(names, numbers);
    }

    std::span<const Entry> Entries() const { return entries; }
    std::optional<long long> Find(std::string_view name) const;
    // Empty for a value the table does not list.
    std::string_view Name(long long value) const;

private:
    EnumNameTable(std::string_view names, const std::vector<long long>& values);
    std::vector<Entry> entries;
};

// Declares the names of an enumeration's members, once, next to the enumeration and in its namespace:
//     enum class Mode { Off, On, Auto };
//     ENGINE_ENUM_NAMES(Mode, Off, On, Auto);
// Members left out have no name (data may still give them by number).
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                    \
    [[maybe_unused]] inline const ::engine::EnumNameTable& EngineEnumNames(Enum)                        \
    {                                                                                                   \
        using enum Enum;                                                                                \
        static const ::engine::EnumNameTable table = ::engine::EnumNameTable::Of<Enum>(#__VA_ARGS__, {__VA_ARGS__}); \
        return table;                                                                                   \
    }                                                                                                   \
    static_assert(true)

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EngineEnumNames(e) } -> std::same_as<const EnumNameTable&>;
};

template <NamedEnum E>
const EnumNameTable& EnumNames()
{
    return EngineEnumNames(E{});
}

// The member's name; empty for a value without one.
template <NamedEnum E>
std::string_view EnumName(E value)
{
    return EnumNames<E>().Name(static_cast<long long>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name)
{
    if (auto value = EnumNames<E>().Find(name))
        return static_cast<E>(*value);
    return std::nullopt;
}

} // namespace engine
