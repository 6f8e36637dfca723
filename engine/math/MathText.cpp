/*
 * Joins floats, rounded to two decimals, into one bracketed list; an empty list gives "()".
 */
#include "engine/math/MathText.h"

namespace engine::detail {

std::string FormatComponents(std::initializer_list<float> components)
{
    std::string text = "(";
    bool first = true;
    for (const float component : components) {
        if (!first) {
            text += ", ";
        }
        first = false;
        std::string number = fmt::format("{:.2f}", component);
        // Checked after rounding, so -0.004 loses its sign as well as negative zero.
        if (number == "-0.00") {
            number = "0.00";
        }
        text += number;
    }
    text += ")";
    return text;
}

}  // namespace engine::detail
