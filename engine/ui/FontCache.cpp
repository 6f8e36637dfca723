/*
 * Opens fonts on demand and draws text into tightly packed RGBA pixels. Draw asks Font for an
 * opened font; Font starts the font library on its first call and keeps an entry for each name and
 * size requested, failures included.
 */
#include "engine/ui/internal/FontCache.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine::ui {

FontCache& FontCache::Shared()
{
    // Never destroyed: fonts closed at exit would outlive the font library's own teardown.
    static FontCache* cache = new FontCache();
    return *cache;
}

bool FontCache::IsFontName(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        // The cast matters: passing a negative char to isalnum is undefined behaviour.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

TTF_Font* FontCache::Font(const std::string& name, int pixelSize)
{
    if (!tried) {
        tried = true;
        ready = TTF_Init() == 0;
        if (!ready)
            Log::Warning("fonts unavailable: {}", TTF_GetError());
    }
    // A refused or missing font stays in the map as null, so later requests for it return null
    // without another attempt or warning.
    auto [it, isNew] = fonts.try_emplace({name, pixelSize}, nullptr);
    // The name comes from data and is joined into a system path: a plain name only, never a path.
    if (isNew && !IsFontName(name)) {
        Log::Warning("UI font {} is not a font name; refused", Quoted(name));
        return nullptr;
    }
    if (isNew && ready) {
        const std::string path = "/usr/share/fonts/truetype/dejavu/" + name + ".ttf";
        it->second = TTF_OpenFont(path.c_str(), pixelSize);
        if (!it->second)
            Log::Warning("UI font not found: " + path);
    }
    return it->second;
}

bool FontCache::Draw(const std::string& font, int pixelSize, const std::string& text, TextPixels& out)
{
    out = {};
    TTF_Font* opened = text.empty() ? nullptr : Font(font, pixelSize);
    if (!opened)
        return false;
    // A wrap width of 0 breaks lines only at newlines in the text.
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(opened, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rgba) {
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                        static_cast<unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
    }
    // SDL_FreeSurface accepts null, so a failed step needs no branch here.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(drawn);
    return !out.rgba.empty();
}

} // namespace engine::ui
