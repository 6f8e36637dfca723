#pragma once

#include <string>

namespace Game {

class DateTime;

// Pausing the game (time scale and game sounds together) and screenshots. Main thread only.
class GameplayUtils {
public:
    // Remembers the time scale in force (unless already paused), then stops time and mutes game sounds.
    static void PauseGame();
    // Unmutes game sounds and restores the time scale remembered at the last pause (1 when never paused).
    static void ResumeGame();
    // True while the time scale is exactly 0.
    static bool OnPause();

    // Writes the screen into the save directory as screen-<width>x<height>-<yyMMdd-HHmmss>.png at `superSize`
    // times the screen's resolution (0 and 1: its own size).
    static void PerformScreenshot(int superSize = 0);
    // The file name for a screenshot taken at `localTime` on a screen of that size. The hour is on the 24-hour
    // clock, so shots twelve hours apart never share a name.
    static std::string ScreenshotFileName(const DateTime& localTime, int width, int height);
};

} // namespace Game
