/*
 * Derives scale factors from the current screen on every call; 320 dots per inch gives 320 / 160 =
 * 2.
 */
#include "src/core/ScreenUtils.h"

#include "engine/platform/Screen.h"

namespace Game {

float ScreenUtils::ScaleRatio() { return static_cast<float>(engine::Screen::Width() + engine::Screen::Height()) / 3000.0f; }

float ScreenUtils::DpxRatio()
{
    const float dpi = engine::Screen::Dpi();
    return dpi == 0.0f ? 1.0f : dpi / 160.0f;
}

} // namespace Game
