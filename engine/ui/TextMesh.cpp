/*
 * Draws a string into a texture and places it as a flat quad in the world. Setters that affect the
 * pixels only mark the picture stale; Refresh redraws it when the size, texture, geometry or
 * bounds are next asked for. Colour, anchor and character size act on the quad alone and need no
 * redraw.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/ui/internal/FontCache.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

ENGINE_REGISTER_TYPE(engine::ui::TextMesh);

namespace {
// Pictures are drawn at most this many pixels a font-size unit, whatever the data asks for.
constexpr int LargestFontSize = 512;
} // namespace

void TextMesh::Declare(Declaration<TextMesh>& d)
{
    d.Inherit<EffectRenderer>()
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color)
        .Field("font", &TextMesh::font);
}

void TextMesh::SetText(std::string value)
{
    // Setting the same string every frame costs no redraw.
    if (value == text)
        return;
    text = std::move(value);
    stale = true;
}

void TextMesh::SetFontSize(int value)
{
    fontSize = value;
    stale = true;
}

void TextMesh::SetFont(std::string value)
{
    font = std::move(value);
    stale = true;
}

// Size divides by this, so the lower bound of 1 also covers a font size of 0.
int TextMesh::RasterSize() const { return std::clamp(fontSize, 1, LargestFontSize); }

void TextMesh::Refresh() const
{
    if (!stale)
        return;
    // Cleared before drawing, so a failed draw is not tried again until something marks the
    // picture stale.
    stale = false;
    TextPixels pixels;
    if (!FontCache::Shared().Draw(font, RasterSize(), text, pixels)) {
        picture.reset();
        pictureWidth = pictureHeight = 0;
        return;
    }
    // Textures keep the bottom row first.
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    // Source row 0 goes to row height - 1: in a picture 3 rows high, to row 2.
    std::vector<std::uint8_t> flipped(pixels.rgba.size());
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(pixels.height - 1 - y) * row],
                    &pixels.rgba[static_cast<std::size_t>(y) * row], row);
    picture = std::make_shared<Texture2D>(pixels.width, pixels.height, std::move(flipped));
    pictureWidth = pixels.width;
    pictureHeight = pixels.height;
}

Vector2 TextMesh::Size() const
{
    Refresh();
    // Cancels the raster resolution: 64 pixels drawn at size 32 with a characterSize of 0.25
    // measure 0.5.
    const float scale = characterSize / static_cast<float>(RasterSize());
    return {static_cast<float>(pictureWidth) * scale, static_cast<float>(pictureHeight) * scale};
}

void TextMesh::Corners(Vector2& low, Vector2& high) const
{
    const Vector2 size = Size();
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3; // row 0 is the top
    // MiddleCenter is 4, so column and row are both 1 and low is minus half the size; UpperLeft
    // gives low (0, -height), so the block hangs below the object.
    low = {-size.x * 0.5f * static_cast<float>(column), -size.y * (1.0f - 0.5f * static_cast<float>(row))};
    high = low + size;
}

const std::shared_ptr<Texture>& TextMesh::DrawnTexture() const
{
    Refresh();
    return picture;
}

void TextMesh::BuildGeometry(const EffectView&, EffectMesh& out) const
{
    Vector2 low, high;
    // Must come before the test of `picture`, since Corners refreshes it through Size.
    // GetWorldBounds relies on the same order.
    Corners(low, high);
    if (picture)
        out.AddPlaneRect(transform().LocalToWorldMatrix(), low, high, EffectMesh::Pack(color));
}

bool TextMesh::GetWorldBounds(Bounds& out) const
{
    Vector2 low, high;
    Corners(low, high);
    if (!picture)
        return false;
    out = EffectMesh::PlaneRectBounds(transform().LocalToWorldMatrix(), low, high);
    return true;
}

void TextMesh::OnEnable()
{
    stale = true; // fields may have been set from data
    EffectRenderer::OnEnable();
}

} // namespace engine::ui
