/*
 * Draws one-row labelled controls for the debug UI and reports whether the caller's value changed.
 * Sliders and vector rows edit a copy, compare it with the value on entry and then write it back;
 * toggles and text rows pass the reference straight to the widget. Vector rows go through
 * NumberFields, which turns each number into text with NumberText, draws the fields and reads them
 * back with ParseNumber.
 */
#include "src/camera/GUIUtils.h"

#include "engine/debugui/DebugWidgets.h"
#include "engine/math/Mathf.h"

#include <array>
#include <charconv>

namespace Game::Character::Utils {

namespace ui = engine::debugui;

namespace {
// The label column, then the control on the same row.
void LabelColumn(std::string_view label)
{
    ui::Label(label);
    ui::SameLine(GUIUtils::labelMaxWidth);
}
} // namespace

bool GUIUtils::SliderEdit(std::string_view label, float min, float max, float& value)
{
    LabelColumn(label);
    // Comparing a clamped copy with the entry value makes the clamp itself count as a change: 12
    // in a range of 0 to 10 comes back as 10 and true, even if nobody touched the slider.
    float edited = value;
    ui::Slider(label, edited, min, max);
    edited = engine::Mathf::Clamp(edited, min, max);
    const bool changed = edited != value;
    value = edited;
    return changed;
}

bool GUIUtils::SliderEdit(std::string_view label, int min, int max, int& value)
{
    ui::Label(label);
    ui::SameLine();
    int edited = value;
    ui::Slider(label, edited, min, max);
    edited = engine::Mathf::Clamp(edited, min, max);
    const bool changed = edited != value;
    value = edited;
    return changed;
}

bool GUIUtils::Toggle(std::string_view label, bool& value)
{
    LabelColumn(label);
    return ui::Toggle(label, value);
}

bool GUIUtils::String(std::string_view label, std::string& input)
{
    LabelColumn(label);
    return ui::TextField(label, input);
}

// Takes one to three components, since `texts` and `names` have three slots and the width is
// divided by the count.
bool GUIUtils::NumberFields(std::span<float> components)
{
    static constexpr std::array<std::string_view, 3> names{"x", "y", "z"};
    const float spacing = ui::ItemSpacing();
    // Shares the rest of the row equally after taking out the gaps: 320 units left, a spacing of
    // 10 and three fields give (320 - 20) / 3 = 100 each.
    const float width = (ui::RemainingWidth() - spacing * static_cast<float>(components.size() - 1)) /
                        static_cast<float>(components.size());
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            ui::SameLine();
        texts[i] = NumberText(components[i]);
        ui::NextItemWidth(width);
        ui::TextField(names[i], texts[i]);
    }
    // Reading waits until every field is drawn, so text that does not parse cannot cut the row
    // short. With "1", "abc", "3" the first component becomes 1 and the other two keep their
    // values.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::optional<float> number = ParseNumber(texts[i]);
        if (!number)
            return false;
        components[i] = *number;
    }
    return true;
}

bool GUIUtils::Vector2(std::string_view label, engine::Vector2& input)
{
    LabelColumn(label);
    // Each vector row names its fields "x", "y" and so on, so the label is pushed as an id to keep
    // the rows apart.
    ui::PushId(label);
    std::array<float, 2> components{input.x, input.y};
    // The result can be ignored: components that were not read still hold their old values, and
    // the comparison below decides what is reported.
    NumberFields(components);
    ui::PopId();
    const engine::Vector2 edited(components[0], components[1]);
    const bool changed = edited != input;
    input = edited;
    return changed;
}

bool GUIUtils::Vector3(std::string_view label, engine::Vector3& input)
{
    LabelColumn(label);
    ui::PushId(label);
    std::array<float, 3> components{input.x, input.y, input.z};
    NumberFields(components);
    ui::PopId();
    const engine::Vector3 edited(components[0], components[1], components[2]);
    const bool changed = edited != input;
    input = edited;
    return changed;
}

bool GUIUtils::Selection(std::string_view, std::span<const std::string>, std::int32_t&) { return false; }

void GUIUtils::Separator(std::string_view label, float height) { ui::Box(label, height); }

std::string GUIUtils::NumberText(float value)
{
    // The shortest form of any float fits in 32 characters, so the error code needs no check. No
    // terminator is written, hence the string is built up to `result.ptr`.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<float> GUIUtils::ParseNumber(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // For "  1.5 " the first non-blank is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters
    // remain.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // std::from_chars accepts a leading minus but not a plus.
    if (text.front() == '+')
        text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text: "1.5m" stops at the m and gives none, as does a number
    // too large for a float.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace Game::Character::Utils
