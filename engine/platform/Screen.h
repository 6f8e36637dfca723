#pragma once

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

    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
};

} // namespace engine
