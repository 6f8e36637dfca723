#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

// A text drawn white on clear: RGBA bytes, top row first.
struct TextPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The UI module's fonts (not for game code): the system's DejaVu TrueType files opened once per name and pixel
// size and kept for the program's life, shared by the canvas text and the world-space text.
class FontCache {
public:
    static FontCache& Shared();

    // Draws `text` (lines split at '\n'); false, with `out` emptied, when the text is empty or the font missing.
    bool Draw(const std::string& font, int pixelSize, const std::string& text, TextPixels& out);

    // A font is named as its file is, without folders ("DejaVuSans-Bold"): letters, digits, '-' and '_'.
    static bool IsFontName(std::string_view name);

private:
    FontCache() = default;
    TTF_Font* Font(const std::string& name, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool ready = false;
    bool tried = false;
};

} // namespace engine::ui
