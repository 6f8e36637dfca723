#pragma once

#include <cstddef>
#include <string_view>

namespace Game {

// One member of an enumeration with its name. Tables of these list an enumeration's members where the names
// themselves are used as data (profile keys, analytics names), since the language cannot enumerate them.
template <typename E>
struct NamedMember {
    E value;
    std::string_view name;
};

// The name of `value` in the table; empty when the table does not list it.
template <typename E, std::size_t N>
constexpr std::string_view NameOf(const NamedMember<E> (&members)[N], E value)
{
    for (const NamedMember<E>& member : members) {
        if (member.value == value) {
            return member.name;
        }
    }
    return {};
}

} // namespace Game
