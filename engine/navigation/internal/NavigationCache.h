#pragma once

#include "engine/navigation/internal/TileBaker.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

// The cache file of a scene's baked tiles: a header (magic, version, the hashes of the settings and of the
// inputs it was baked from, the tile grid), each compressed layer with its size, and a checksum of all before it.
struct NavigationCache {
    static constexpr char Magic[4] = {'C', 'N', 'A', 'V'};
    static constexpr std::uint32_t Version = 2;

    std::uint64_t settingsHash = 0;
    std::uint64_t inputHash = 0;
    BakedTiles tiles;

    std::vector<unsigned char> Write() const;
    // Reads a whole file's bytes, each layer checked against a grid of `tileSize` cells; nothing on failure,
    // with `why` saying what is wrong. Only the header is read when `headerOnly`.
    static std::optional<NavigationCache> Read(std::span<const unsigned char> bytes, int tileSize, std::string& why,
                                               bool headerOnly = false);

    // The file's bytes, or nothing with `why` when it cannot be read.
    static std::optional<std::vector<unsigned char>> LoadFile(const std::filesystem::path& file, std::string& why);
    // Writes atomically (a temporary beside it, then renamed); false with `why` on failure.
    bool SaveFile(const std::filesystem::path& file, std::string& why) const;
};

} // namespace engine::detail
