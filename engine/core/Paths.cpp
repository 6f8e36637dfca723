#include "engine/core/Paths.h"

#include "engine/core/Log.h"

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
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::filesystem::path DefaultSaveDirectory()
{
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const std::filesystem::path xdgDataHome = FromEnvironment("XDG_DATA_HOME");
    if (xdgDataHome.is_absolute())
        return xdgDataHome / "opencity";
    const std::filesystem::path home = HomeDirectory();
    if (home.empty())
        return {};
    return home / ".local" / "share" / "opencity";
}

} // namespace

void Paths::SetSaveDirectory(const std::filesystem::path& directory) { saveDirectoryOverride = directory; }

std::filesystem::path Paths::SaveDirectory()
{
    const std::filesystem::path directory = saveDirectoryOverride.empty() ? DefaultSaveDirectory() : saveDirectoryOverride;
    if (directory.empty()) {
        Log::Error("No save directory: neither XDG_DATA_HOME nor a home directory is known");
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        Log::Error("Cannot create the save directory {}: {}", directory.string(), error.message());
    return directory;
}

std::filesystem::path Paths::PreferencesFile()
{
    const std::filesystem::path directory = SaveDirectory();
    return directory.empty() ? directory : directory / "preferences.sqlite";
}

void Paths::SetDataDirectory(const std::filesystem::path& directory) { dataDirectoryOverride = directory; }

std::filesystem::path Paths::DataDirectory()
{
    return dataDirectoryOverride.empty() ? defaultDataDirectory : dataDirectoryOverride;
}

} // namespace engine
