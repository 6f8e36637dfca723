/*
 * Holds the window's size, density and idle setting as process-wide values; only the idle setting
 * is also passed on through a hook.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
float dpi = 0.0f;
int sleepTimeout = Screen::SystemSetting;

std::function<void(int)>& SleepTimeoutHook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
float Screen::Dpi() { return dpi; }

void Screen::SetSize(int newWidth, int newHeight)
{
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

// Negative values become 0, the mark for an unknown density.
void Screen::SetDpi(float newDpi) { dpi = std::max(0.0f, newDpi); }

int Screen::SleepTimeout() { return sleepTimeout; }

void Screen::SetSleepTimeout(int timeout)
{
    // Stored even with no hook attached, so that a hook set later still receives it.
    sleepTimeout = timeout;
    if (SleepTimeoutHook())
        SleepTimeoutHook()(timeout);
}

void Screen::SetSleepTimeoutHook(std::function<void(int)> hook)
{
    SleepTimeoutHook() = std::move(hook);
    if (SleepTimeoutHook())
        SleepTimeoutHook()(sleepTimeout);
}

} // namespace engine
