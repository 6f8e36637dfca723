// PNG files load as Texture2D through the asset store.
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

// The decoder is compiled privately into this file (static functions), so it clashes with no other copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192 // the largest texture side the game loads; a larger header is damage
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::uint32_t ReadU32BigEndian(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Checks the chunks up to the end marker and drops the empty image-data ones. A chunk that claims to run past
// the end of the file is refused here: the decoder would reserve the claimed size before finding the data
// missing. Empty image-data chunks add nothing to the picture, and the decoder copies from one into a buffer it
// has not made yet. Everything else, a wrong signature included, is left for the decoder to judge.
bool CheckChunks(std::vector<unsigned char>& bytes, std::string& error)
{
    constexpr std::size_t signature = 8, header = 8, checksum = 4;
    if (bytes.size() < signature || std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", signature) != 0)
        return true;
    for (std::size_t at = signature; at + header <= bytes.size();) {
        const std::size_t length = ReadU32BigEndian(bytes.data() + at);
        if (length > bytes.size() - at - header || bytes.size() - at - header - length < checksum) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const unsigned char* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (length == 0 && std::memcmp(type, "IDAT", 4) == 0)
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + header + checksum));
        else
            at += header + length + checksum;
    }
    return true;
}

std::shared_ptr<FileAsset> LoadPng(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if ((!in.good() && !in.eof()) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "cannot be read";
        return nullptr;
    }
    if (!CheckChunks(bytes, error))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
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
