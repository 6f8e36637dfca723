#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 pixels read back from a frame. Rows run bottom to top, as screen points do: (0, 0) is the
// bottom-left pixel.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    // Channels in 0..1; transparent black outside the image.
    Color GetPixel(int x, int y) const;

    std::uint8_t* Data() { return pixels.data(); }
    const std::uint8_t* Data() const { return pixels.data(); }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 4; }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
