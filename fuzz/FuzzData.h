#pragma once

// What the fuzz targets share: a data directory of the game's own content with one folder the input is
// written into, so a reader loads it through the path the game uses.
#include "tests/engine/prefs/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// The game's content folders (linked, never written), beside an empty "Fuzz" folder; `except` names a
// content folder left out, for one the target fills itself.
inline const std::filesystem::path& DataDirectory(const char* except = "")
{
    static const TempDirectory directory;
    static const bool linked = [except] {
        for (const auto& entry : std::filesystem::directory_iterator(CITY_ASSETS_DIR))
            if (entry.path().filename() != except)
                std::filesystem::create_directory_symlink(entry.path(), directory.Path() / entry.path().filename());
        return std::filesystem::create_directory(directory.Path() / "Fuzz");
    }();
    (void)linked;
    return directory.Path();
}

// Writes the input as the file `relative` under `directory`.
inline void WriteInput(const std::filesystem::path& directory, const std::string& relative, const std::uint8_t* data,
                       std::size_t size)
{
    const std::filesystem::path path = directory / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace fuzz
