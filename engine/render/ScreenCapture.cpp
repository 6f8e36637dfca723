#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Screen.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

namespace engine {

Image ScreenCapture::CaptureScreenshotAsImage(int superSize)
{
    Renderer* renderer = Runtime::Exists() ? Runtime::Current().FindSystem<Renderer>() : nullptr;
    if (!renderer) {
        Log::Error("screen capture: no renderer is running");
        return {};
    }
    Image image = superSize > 1 ? renderer->RenderImage(Screen::Width() * superSize, Screen::Height() * superSize)
                                : renderer->LastFrame();
    if (image.Empty())
        Log::Error("screen capture: there is no frame to capture");
    return image;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize)
{
    const Image image = CaptureScreenshotAsImage(superSize);
    return !image.Empty() && WritePng(image, path);
}

bool ScreenCapture::WritePng(const Image& image, const std::string& path)
{
    if (image.Empty()) {
        Log::Error("cannot write {}: the image is empty", path);
        return false;
    }
    const std::size_t rowBytes = image.RowBytes();
    std::vector<unsigned char> flipped(rowBytes * static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(image.Data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                    flipped.data() + static_cast<std::size_t>(image.Height() - 1 - y) * rowBytes);
    if (!stbi_write_png(path.c_str(), image.Width(), image.Height(), 4, flipped.data(), static_cast<int>(rowBytes))) {
        Log::Error("cannot write the screenshot {}", path);
        return false;
    }
    return true;
}

} // namespace engine
