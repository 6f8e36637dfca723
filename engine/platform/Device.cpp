/*
 * Works out the user's language and the system level, and passes desktop requests on to a hook or
 * a process. The level override, the background hook and the launcher live in one shared state,
 * where an empty one means the built-in behaviour: read the settings file, do nothing, or start
 * the process directly. Neither language nor level is cached, so a change in the environment or
 * the file shows on the next call.
 */
#include "engine/platform/Device.h"

#include "engine/core/Data.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Process.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct DeviceState {
    std::optional<int> levelOverride;
    std::function<void()> backgroundHook;
    Device::Launcher launcher;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

} // namespace

std::string Device::Language()
{
    std::string locale;
    // The first variable that is set and not empty decides, even if it names no language: LC_ALL=C
    // with LANG=de_DE gives "en".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    }
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = std::all_of(code.begin(), code.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
    // "C" is too short and "POSIX" too long; an empty code passes the letter test, so the length
    // check is what catches it.
    if (!letters || code.size() < 2 || code.size() > 3)
        return "en";
    return code;
}

int Device::OperatingSystemLevel()
{
    if (State().levelOverride)
        return *State().levelOverride;
    // Read when asked (rarely: a button), so it follows the data directory in use. Without the file the
    // default holds; a file that is there but damaged is named in one line.
    const std::string path = (Paths::DataDirectory() / "Settings/Device.json").string();
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        return DefaultOperatingSystemLevel;
    std::string error;
    const auto document = DataDocument::Load(path, &error);
    const DataNode level = document ? document->Root()["operatingSystemLevel"] : DataNode();
    const double read = level.AsDouble(0.0);
    // The value is checked as a double before the cast, so 26.5 or 5000 is refused and not cut
    // down to some int.
    if (level.IsNumber() && read == std::floor(read) && read >= 1.0 && read <= 1000.0)
        return static_cast<int>(read);
    if (document)
        error = path + ": field operatingSystemLevel: expected a whole number in 1..1000, found " + level.Shown();
    Log::Error("{}; the default {} is used", error, DefaultOperatingSystemLevel);
    return DefaultOperatingSystemLevel;
}

void Device::SetOperatingSystemLevel(std::optional<int> level) { State().levelOverride = level; }

void Device::MoveTaskToBack()
{
    if (State().backgroundHook)
        State().backgroundHook();
}

void Device::SetBackgroundHook(std::function<void()> hook) { State().backgroundHook = std::move(hook); }

bool Device::IsOpenableLink(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !rest.empty() && std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool Device::OpenURL(std::string_view url)
{
    if (!IsOpenableLink(url)) {
        Log::Warning("not an http or https address, not opened: \"{}\"", url);
        return false;
    }
    const std::vector<std::string> arguments{"xdg-open", std::string(url)};
    return State().launcher ? State().launcher(arguments) : Process::StartDetached(arguments);
}

void Device::SetLauncher(Launcher launcher) { State().launcher = std::move(launcher); }

} // namespace engine
