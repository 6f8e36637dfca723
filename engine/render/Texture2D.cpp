/*
 * Holds texels as four bytes each in one array, row by row from the bottom. Both constructors end
 * with sides of at least 1 and an array of matching size, which Offset relies on; SetPixel and
 * GetPixel check the range before using it.
 */
#include "engine/render/Texture2D.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

namespace {
// 0.2 gives 51 and 1.7 gives 255; unclamped, values above 1 would wrap in the cast.
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
} // namespace

// The sizes are declared before `pixels`, so the clamped members are ready when the array is
// sized.
Texture2D::Texture2D(int width, int height, const Color& fill)
    : width(std::max(width, 1)), height(std::max(height, 1)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4)
{
    for (int y = 0; y < this->height; ++y)
        for (int x = 0; x < this->width; ++x)
            SetPixel(x, y, fill);
}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), pixels(std::move(rgba))
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        this->width = this->height = 1;
        pixels.assign(4, 255);
    }
}

std::size_t Texture2D::Offset(int x, int y) const
{
    // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

void Texture2D::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::uint8_t* p = pixels.data() + Offset(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    const std::uint8_t* p = pixels.data() + Offset(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
