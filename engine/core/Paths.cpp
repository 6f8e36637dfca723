/*
 * Resolves the save and data directories from an override, the environment or built-in defaults.
 * Both lookups test their override first, so setting one takes effect on the next call. The save
 * directory is worked out and created again on each call, and the preferences path is built on it.
 * The data directory search runs once, and its result serves the calls made while no override is
 * set.
 */
#include "engine/core/Paths.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path saveDirectoryOverride;
std::filesystem::path dataDirectoryOverride;

#ifdef CITY_ASSETS_DIR
const std::filesystem::path defaultDataDirectory = CITY_ASSETS_DIR;
#else
const std::filesystem::path defaultDataDirectory = "assets";
#endif

// An unset or empty variable counts as absent.
std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeDirectory()
{
    std::filesystem::path home = FromEnvironment("HOME");
    if (!home.empty())
        return home;
    // getpwuid gives null when the user has no entry, hence the test before pw_dir is read. The
    // entry lives in storage the library reuses, so the name is copied into a path on return.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::filesystem::path DefaultSaveDirectory()
{
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const std::filesystem::path xdgDataHome = FromEnvironment("XDG_DATA_HOME");
    // An empty path is not absolute either, so an unset variable also falls through to the home
    // directory.
    if (xdgDataHome.is_absolute())
        return xdgDataHome / "opencity";
    const std::filesystem::path home = HomeDirectory();
    if (home.empty())
        return {};
    return home / ".local" / "share" / "opencity";
}

} // namespace

void Paths::SetSaveDirectory(const std::filesystem::path& directory) { saveDirectoryOverride = directory; }

std::filesystem::path Paths::SaveDirectory(std::string* error)
{
    const std::filesystem::path directory = saveDirectoryOverride.empty() ? DefaultSaveDirectory() : saveDirectoryOverride;
    std::string reason;
    if (directory.empty()) {
        reason = "no save directory: neither XDG_DATA_HOME nor a home directory is known";
    } else {
        std::error_code code;
        // Missing parents are made too, and a directory already there is no error. With the error
        // code passed in, a file system failure becomes a reason instead of an exception.
        std::filesystem::create_directories(directory, code);
        if (code)
            reason = "cannot create the save directory " + OneLine(directory.string()) + ": " + code.message();
    }
    if (reason.empty())
        return directory;
    if (error) {
        *error = reason;
        return {};
    }
    Log::Error(reason);
    return directory;
}

std::filesystem::path Paths::PreferencesFile(std::string* error)
{
    const std::filesystem::path directory = SaveDirectory(error);
    // Appending to an empty path would name a file in the working directory, so the empty path is
    // passed on as it is.
    return directory.empty() ? directory : directory / "preferences.sqlite";
}

std::string Paths::NotARegularFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    // Links are followed, so a link to a regular file passes. When the status cannot be read,
    // exists() is false and the answer is empty, as for a missing file.
    const std::filesystem::file_status status = std::filesystem::status(path, ignored);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    return {};
}

void Paths::SetDataDirectory(const std::filesystem::path& directory) { dataDirectoryOverride = directory; }

std::vector<std::filesystem::path> Paths::DataDirectoryCandidates()
{
    if (!dataDirectoryOverride.empty())
        return {dataDirectoryOverride};
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    // On Linux this link names the running program: /opt/game/run gives /opt/game/assets. If it
    // cannot be read, only the default remains.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        candidates.push_back(executable.parent_path() / "assets");
    candidates.push_back(defaultDataDirectory);
    return candidates;
}

std::filesystem::path Paths::DataDirectory()
{
    if (!dataDirectoryOverride.empty())
        return dataDirectoryOverride;
    // Found once: the assets do not move while the game runs.
    static const std::filesystem::path found = [] {
        const std::vector<std::filesystem::path> candidates = DataDirectoryCandidates();
        for (const std::filesystem::path& candidate : candidates) {
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error))
                return candidate;
        }
        // The default is always added, so the list is never empty here.
        return candidates.back();
    }();
    return found;
}

} // namespace engine
