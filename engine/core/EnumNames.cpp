/*
 * Pairs each enumeration value with its name cut from the list's source text, then answers lookups
 * both ways by linear search. The names are views into that text, so it must outlive the table.
 */
#include "engine/core/EnumNames.h"

namespace engine {

EnumNameTable::EnumNameTable(std::string_view names, const std::vector<long long>& values)
{
    // The names arrive as the list's source text: split at the commas, each up to its "=", trimmed.
    entries.reserve(values.size());
    for (long long value : values) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        // For "A, B = 4, C" the second piece is " B = 4", cut here to " B " and trimmed to "B".
        name = name.substr(0, name.find('='));
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        entries.push_back({name, value});
    }
}

std::optional<long long> EnumNameTable::Find(std::string_view name) const
{
    for (const Entry& entry : entries)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

std::string_view EnumNameTable::Name(long long value) const
{
    // When two members share a value, the one listed first gives the name.
    for (const Entry& entry : entries)
        if (entry.value == value)
            return entry.name;
    return {};
}

} // namespace engine
