/*
 * Keeps pixels in one tightly packed byte array, negative sizes counting as 0, and reads single
 * ones as float colours.
 */
#include "engine/render/Image.h"

namespace engine {

Image::Image(int width, int height)
    : width(width > 0 ? width : 0), height(height > 0 ? height : 0),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * 4)
{
}

Color Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    // In an image 3 wide, pixel (1, 2) starts at byte 2 * 12 + 4 = 28.
    const std::uint8_t* p = pixels.data() + static_cast<std::size_t>(y) * RowBytes() + static_cast<std::size_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
