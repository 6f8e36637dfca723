/*
 * Turns key names from data files into KeyCode values through a hash table built on the first
 * lookup and then kept. Some names are listed by hand; letters and numbered keys are generated by
 * offsetting from the first code of their run, so they depend on KeyCode keeping those runs
 * contiguous and in order.
 */
#include "engine/input/KeyCodeNames.h"

#include <string>
#include <unordered_map>

namespace engine {
namespace {

using NameTable = std::unordered_map<std::string, KeyCode>;

// Numbering starts at 0: "Mouse" with Mouse0 and a count of 7 adds "Mouse0" to "Mouse6".
void AddRun(NameTable& table, const std::string& prefix, KeyCode first, int count)
{
    for (int i = 0; i < count; ++i)
        table.emplace(prefix + std::to_string(i), first + i);
}

NameTable BuildTable()
{
    NameTable table{
        {"Backspace", KeyCode::Backspace},     {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},           {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},             {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},     {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},     {"LeftShift", KeyCode::LeftShift},
        {"RightShift", KeyCode::RightShift},   {"LeftControl", KeyCode::LeftControl},
        {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt},
        {"RightAlt", KeyCode::RightAlt},
    };
    for (int i = 0; i < 26; ++i)
        table.emplace(std::string(1, static_cast<char>('A' + i)), KeyCode::A + i);
    AddRun(table, "Alpha", KeyCode::Alpha0, 10);
    AddRun(table, "Keypad", KeyCode::Keypad0, 10);
    // Function keys count from 1, which AddRun cannot produce: i = 0 gives "F1", i = 11 gives
    // "F12".
    for (int i = 0; i < 12; ++i)
        table.emplace("F" + std::to_string(i + 1), KeyCode::F1 + i);
    AddRun(table, "Mouse", KeyCode::Mouse0, MouseButtonCount);
    AddRun(table, "JoystickButton", KeyCode::JoystickButton0, JoystickButtonCount);
    return table;
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    static const NameTable table = BuildTable();
    auto it = table.find(std::string(name));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine
