#pragma once

#include "engine/core/EnumNames.h"

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui {

ENGINE_ENUM(TextAnchor,
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
);

// A line (or lines, split at '\n') of text drawn inside its rectangle with the given alignment. Sizes are
// in canvas units. The font is a TrueType file name without extension from the system's DejaVu fonts.
class Text final : public Graphic {
public:
    static void Declare(Declaration<Text>& d);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    const std::string& Font() const { return font; }
    void SetFont(std::string value) { font = std::move(value); }

    // Where a block of `size` sits inside `rect` for the alignment: its bottom-left corner.
    Vector2 AlignedOrigin(const Rect& rect, const Vector2& size) const;

private:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font = "DejaVuSans";
};

} // namespace engine::ui
