#pragma once

#include <functional>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The size of the game's window in pixels, as the window reports it. Input maps normalised touch coordinates
// through it, the cameras their viewports.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when the display does not say.
    static float Dpi();
    static ScreenOrientation Orientation() { return ScreenOrientation::Landscape; }

    // Set by the window. Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    // How long the display may stay idle before it dims: NeverSleep keeps it on while the game runs,
    // SystemSetting leaves it to the desktop (the default). The window applies it through the hook, which is
    // called at once with the current value and on every change; an empty hook detaches.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    static void SetSleepTimeoutHook(std::function<void(int)> hook);

    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
};

} // namespace engine
