/*
 * Takes a picture from the running renderer and saves it as a PNG. CaptureScreenshot chains the
 * two steps: it gets an image, then WritePng flips and encodes it in memory and only then opens
 * the file, so a failed encoding leaves an existing file as it was. Failures are logged where they
 * occur and come back as an empty image or false.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Screen.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// Must be called straight after the failing call, before another one changes errno.
std::string SystemReason() { return std::generic_category().message(errno); }

// Writes `bytes` to a regular file, checking every step, since a full disk often shows only at the flush or
// the close; returns why it failed, or nothing. A special file (a device, a pipe) is refused: it would
// swallow the image or block.
std::string WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    if (std::string special = Paths::NotARegularFile(path); !special.empty())
        return special;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return SystemReason();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // The reason is taken before fclose, which may set errno itself. The file is closed either
    // way, and a failing close is reported only when the write had succeeded, so the first cause
    // wins.
    const std::string reason = written ? std::string() : SystemReason();
    if (std::fclose(file) != 0 && written)
        return SystemReason();
    return reason;
}

} // namespace

Image ScreenCapture::CaptureScreenshotAsImage(int superSize)
{
    Renderer* renderer = Runtime::Exists() ? Runtime::Current().FindSystem<Renderer>() : nullptr;
    if (!renderer) {
        Log::Error("screen capture: no renderer is running");
        return {};
    }
    // Above 1 the cameras are drawn again at the larger size, so 2 on a 1280 by 720 screen gives
    // 2560 by 1440, without the overlays that the last frame includes.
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
    // The renderer's images start with the bottom row and PNG with the top one: of three rows, row
    // 0 goes to 2 and row 2 to 0.
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(image.Data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                    flipped.data() + static_cast<std::size_t>(image.Height() - 1 - y) * rowBytes);
    std::vector<unsigned char> png;
    // Appends, so the encoder may hand over its output in one piece or several.
    const auto append = [](void* out, void* data, int size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(),
                                                               bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.Width(), image.Height(), 4, flipped.data(),
                                static_cast<int>(rowBytes))) {
        Log::Error("cannot write the screenshot {}: the image cannot be encoded", path);
        return false;
    }
    if (const std::string failure = WriteWholeFile(path, png); !failure.empty()) {
        Log::Error("cannot write the screenshot {}: {}", path, failure);
        return false;
    }
    return true;
}

} // namespace engine
