#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game reads its assets and where it keeps the player's saves. The two never mix: the data
// directory is read-only game content, the save directory belongs to the player.
class Paths {
public:
    // The app passes its --data-dir option here; an empty path returns to the default below.
    static void SetSaveDirectory(const std::filesystem::path& directory);

    // The override if set, else $XDG_DATA_HOME/opencity, else $HOME/.local/share/opencity (the home
    // directory comes from the user database when HOME is unset). Created when missing. A directory that
    // cannot be created, or no home directory at all, is a reason: in `error` when given (the directory is
    // then empty), else logged, the directory still returned, so opening a file in it reports the failure.
    static std::filesystem::path SaveDirectory(std::string* error = nullptr);

    // SaveDirectory() + "/preferences.sqlite"; empty when SaveDirectory() is.
    static std::filesystem::path PreferencesFile(std::string* error = nullptr);

    // Why `path` cannot be read or written as a plain file: it exists and is not a regular file (a pipe
    // would block the game, a device swallow or feed it for ever). Empty for a regular or missing file.
    static std::string NotARegularFile(const std::filesystem::path& path);

    // The root of the game's assets: set by the app, else the first of DataDirectoryCandidates() that is a
    // folder (looked for once), else the last of them.
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path DataDirectory();
    // Where the assets are looked for: "assets" beside the executable (a moved or installed game), then the
    // asset directory fixed at build time (CITY_ASSETS_DIR, else "assets" under the working directory); only
    // the directory set, when one is.
    static std::vector<std::filesystem::path> DataDirectoryCandidates();
};

} // namespace engine
