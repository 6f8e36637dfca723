#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
float dpi = 0.0f;
} // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
float Screen::Dpi() { return dpi; }

void Screen::SetSize(int newWidth, int newHeight)
{
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
}

void Screen::SetDpi(float newDpi) { dpi = std::max(0.0f, newDpi); }

} // namespace engine
