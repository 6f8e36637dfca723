// PNG files load as Texture2D through the asset store.
#include "engine/render/Texture2D.h"

#include <cstring>

// The decoder is compiled privately into this file (static functions), so it clashes with no other copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::shared_ptr<FileAsset> LoadPng(const std::string& file, std::string& error)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!decoded) {
        error = stbi_failure_reason();
        return nullptr;
    }
    // Files store the top row first; textures the bottom row, as uv (0, 0) is the bottom-left.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes,
                    decoded + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(decoded);
    return std::make_shared<Texture2D>(width, height, std::move(pixels));
}

const bool registered = FileLoaders::Register(".png", &LoadPng);
} // namespace

} // namespace engine
