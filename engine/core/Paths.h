#pragma once

#include <filesystem>

namespace engine {

// Where the game reads its assets and where it keeps the player's saves. The two never mix: the data
// directory is read-only game content, the save directory belongs to the player.
class Paths {
public:
    // The app passes its --data-dir option here; an empty path returns to the default below.
    static void SetSaveDirectory(const std::filesystem::path& directory);

    // The override if set, else $XDG_DATA_HOME/opencity, else $HOME/.local/share/opencity (the home
    // directory comes from the user database when HOME is unset). Created when missing; a directory that
    // cannot be created is logged and still returned, so opening a file in it reports the failure.
    // Empty only when no home directory can be found at all.
    static std::filesystem::path SaveDirectory();

    // SaveDirectory() + "/preferences.sqlite"; empty when SaveDirectory() is.
    static std::filesystem::path PreferencesFile();

    // The root of the game's assets: set by the app, else the asset directory fixed at build time
    // (CITY_ASSETS_DIR), else "assets" under the working directory.
    static void SetDataDirectory(const std::filesystem::path& directory);
    static std::filesystem::path DataDirectory();
};

} // namespace engine
