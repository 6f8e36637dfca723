#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Facts about the machine the game runs on and the few things it may ask of the desktop.
class Device {
public:
    // The language of the user's locale (LC_ALL, then LC_MESSAGES, then LANG) as its code, "de" for
    // "de_DE.UTF-8"; "en" when the locale names none ("C", "POSIX", unset).
    static std::string Language();

    // The operating system's interface level the game behaves as on: the setting "operatingSystemLevel" of
    // Settings/Device.json under the data directory, DefaultOperatingSystemLevel without one. An override
    // set here wins while it is set.
    static int OperatingSystemLevel();
    static void SetOperatingSystemLevel(std::optional<int> level);
    static constexpr int DefaultOperatingSystemLevel = 26;

    // Sends the game to the background (the window is minimised); the run goes on.
    static void MoveTaskToBack();
    // The window's way of doing it; an empty hook detaches.
    static void SetBackgroundHook(std::function<void()> hook);

    // Opens an http or https address in the desktop's browser: the opener (xdg-open) is started as a process
    // with the address as its one argument, never through a shell. Anything else (another scheme, blanks or
    // control characters in the address) is refused with a warning. False when refused or not started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableLink(std::string_view url);
    // Who starts the opener's process: by default Process::StartDetached. Tests put their own; an empty
    // launcher returns to the default.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
    static void SetLauncher(Launcher launcher);
};

} // namespace engine
