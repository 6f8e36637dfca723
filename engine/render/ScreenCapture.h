#pragma once

#include "engine/render/Image.h"

#include <string>

namespace engine {

// Screenshots of what the runtime's Renderer draws.
class ScreenCapture {
public:
    // Writes a PNG of the last frame drawn. A superSize above 1 draws the cameras once more, at that multiple
    // of the screen size, into an offscreen buffer (the scene as it is now, which after a frame is that
    // frame). False, with one log line saying why, when there is no frame or the file cannot be written (a
    // missing folder, no permission, a full disk, a path that is not a regular file).
    static bool CaptureScreenshot(const std::string& path, int superSize = 1);
    // The same pixels as an image; empty on failure.
    static Image CaptureScreenshotAsImage(int superSize = 1);
    // Top row first in the file, as PNG viewers expect.
    static bool WritePng(const Image& image, const std::string& path);
};

} // namespace engine
