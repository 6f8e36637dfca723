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

    // `names` is the members' source text, "A, B = 4, C", in the order of `values`.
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

// One member of an enumeration's list in the table's initializer: holds the member's value and ignores what
// follows "=" in the list ("On = 4" reads as On).
template <typename E>
struct EnumMemberValue {
    E value;
    constexpr EnumMemberValue(E member) : value(member) {}
    template <typename T>
    constexpr EnumMemberValue operator=(const T&) const
    {
        return *this;
    }
    constexpr operator E() const { return value; }
};

// Declares an enumeration and the names of its members from one list, in the enumeration's namespace:
//     ENGINE_ENUM(Mode, Off, On = 4, Auto);         // enum class Mode { Off, On = 4, Auto } with its names
//     ENGINE_ENUM_OF(Mode, std::uint8_t, Off, On);  // the same with its underlying type
// Inside a class, ENGINE_NESTED_ENUM and ENGINE_NESTED_ENUM_OF declare a member enumeration the same way.
#define ENGINE_ENUM(Enum, ...) ENGINE_ENUM_OF(Enum, int, __VA_ARGS__)
#define ENGINE_ENUM_OF(Enum, Underlying, ...)                                                           \
    enum class Enum : Underlying { __VA_ARGS__ };                                                       \
    [[maybe_unused]] inline const ::engine::EnumNameTable& EngineEnumNames(Enum)                        \
    {                                                                                                   \
        ENGINE_ENUM_TABLE_(Enum, __VA_ARGS__)                                                           \
    }                                                                                                   \
    static_assert(true)
#define ENGINE_NESTED_ENUM(Enum, ...) ENGINE_NESTED_ENUM_OF(Enum, int, __VA_ARGS__)
#define ENGINE_NESTED_ENUM_OF(Enum, Underlying, ...)                                                    \
    enum class Enum : Underlying { __VA_ARGS__ };                                                       \
    friend const ::engine::EnumNameTable& EngineEnumNames(Enum)                                         \
    {                                                                                                   \
        ENGINE_ENUM_TABLE_(Enum, __VA_ARGS__)                                                           \
    }                                                                                                   \
    static_assert(true)

// The table of the list: its text gives the names, each member (cast to EnumMemberValue, so "On = 4" keeps
// only On) its value.
#define ENGINE_ENUM_TABLE_(Enum, ...)                                                                   \
    using enum Enum;                                                                                    \
    static const ::engine::EnumNameTable table =                                                        \
        ::engine::EnumNameTable::Of<Enum>(#__VA_ARGS__, {ENGINE_ENUM_VALUES_(Enum, __VA_ARGS__)});        \
    return table;
#define ENGINE_ENUM_VALUES_(Enum, ...) __VA_OPT__(ENGINE_ENUM_EXPAND_(ENGINE_ENUM_VALUE_(Enum, __VA_ARGS__)))
#define ENGINE_ENUM_VALUE_(Enum, member, ...)                                                           \
    ((::engine::EnumMemberValue<Enum>)Enum::member), __VA_OPT__(ENGINE_ENUM_VALUE_AGAIN_ ENGINE_ENUM_PARENS_(Enum, __VA_ARGS__))
#define ENGINE_ENUM_VALUE_AGAIN_() ENGINE_ENUM_VALUE_
#define ENGINE_ENUM_PARENS_ ()
// Rescans enough for lists of up to 256 members.
#define ENGINE_ENUM_EXPAND_(...) ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(ENGINE_ENUM_EXPAND4_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND4_(...) ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(ENGINE_ENUM_EXPAND3_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND3_(...) ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(ENGINE_ENUM_EXPAND2_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND2_(...) ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(ENGINE_ENUM_EXPAND1_(__VA_ARGS__))))
#define ENGINE_ENUM_EXPAND1_(...) __VA_ARGS__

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
