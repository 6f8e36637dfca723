/*
 * Declares a text element's fields and works out where a block of text starts for its alignment.
 */
#include "engine/ui/Text.h"

#include "engine/math/Rect.h"

namespace engine::ui {

void Text::Declare(Declaration<Text>& d)
{
    d.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font);
}

Vector2 Text::AlignedOrigin(const Rect& rect, const Vector2& size) const
{
    // The enum counts three to a row: MiddleRight is 5, so 5 % 3 = 2 gives column 1 and 5 / 3 = 1
    // gives row 0.5.
    const int index = static_cast<int>(alignment);
    const float column = static_cast<float>(index % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
    const float row = 1.0f - static_cast<float>(index / 3) * 0.5f; // 1 upper, 0.5 middle, 0 lower
    return {rect.x + (rect.width - size.x) * column, rect.y + (rect.height - size.y) * row};
}

ENGINE_REGISTER_TYPE(Text);

} // namespace engine::ui
