#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image that materials sample, made in code. Changes reach the GPU after Apply().
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, const Color& fill = Color::White());

    int Width() const override { return width; }
    int Height() const override { return height; }
    // (0, 0) is the bottom-left texel, as uv (0, 0) is; texels outside are ignored (Set) or clear (Get).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Apply() { ++version; }

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::uint64_t Version() const { return version; }

private:
    std::size_t Offset(int x, int y) const;

    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

} // namespace engine
