#pragma once

#include "engine/core/FileAsset.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

// An RGBA8 image that materials and UI images sample, made in code or loaded from a PNG file
// (Resources::Load<Texture2D>("Textures/Bricks"), shared by all who load it). Changes reach the GPU after
// Apply().
class Texture2D final : public Texture, public FileAsset {
public:
    Texture2D(int width, int height, const Color& fill = Color::White());
    // From RGBA8 pixels, bottom row first; a size that does not match the pixels gives a white 1x1 texture.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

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
