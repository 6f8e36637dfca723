#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game::Character::Utils {

// The widgets of the camera tuning window. Each labelled widget draws one row: the label in a column of
// `labelMaxWidth`, then its control; each returns whether the value changed. Valid only while a debug-UI
// window is being drawn.
class GUIUtils {
public:
    static inline float labelMaxWidth = 130.0f;

    // A slider between min and max; the result is clamped to [min, max] (even untouched), and it is a change
    // when the clamped value differs from the value on entry.
    static bool SliderEdit(std::string_view label, float min, float max, float& value);
    // The same for whole numbers; its label takes its natural width.
    static bool SliderEdit(std::string_view label, int min, int max, int& value);
    static bool Toggle(std::string_view label, bool& value);
    static bool String(std::string_view label, std::string& input);
    // One text field per component showing the number; the fields are read back as numbers in order, and
    // the first that does not read leaves it and the components after it as they were.
    static bool Vector2(std::string_view label, engine::Vector2& input);
    static bool Vector3(std::string_view label, engine::Vector3& input);
    // Draws nothing and reports no change.
    static bool Selection(std::string_view label, std::span<const std::string> labels, std::int32_t& index);
    // Draws nothing and gives none.
    template <typename E>
    static std::optional<E> EnumSelection(std::string_view, E, bool&)
    {
        return std::nullopt;
    }
    // A box with the label across the full width, `height` high.
    static void Separator(std::string_view label, float height);

    // The text a number field shows: the shortest that reads back as the same number.
    static std::string NumberText(float value);
    // The whole text as a number (blanks around it allowed); none when it is not one.
    static std::optional<float> ParseNumber(std::string_view text);

private:
    // Reads `count` fields into `components` in order; false at the first that does not read.
    static bool NumberFields(std::span<float> components);
};

} // namespace Game::Character::Utils
