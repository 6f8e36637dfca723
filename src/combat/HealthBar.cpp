/*
 * Lays out the health gauge every frame: Layout turns position and health into two top-left
 * rectangles, and Place converts them for the images. The position scales with the screen, while
 * the size stays 50 by 200 pixels.
 */
#include "src/combat/HealthBar.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game::Combat {

namespace {
constexpr float GaugeWidth = 50.0f;
constexpr float GaugeHeight = 200.0f;

// Places an image at a screen rectangle (top-left origin) on a canvas of one pixel per unit.
void Place(engine::ui::Image* image, const engine::Rect& r, float screenHeight)
{
    engine::ui::RectTransform* rect = image ? image->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect)
        return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    // At very low health the gap exceeds the filled part: health 1 gives 2 - 4.95, held at zero
    // here.
    rect->SetSizeDelta({r.width, std::max(r.height, 0.0f)});
    // Flips y to a bottom-left origin: on a screen 1080 high, y 100 and height 200 give 780.
    rect->SetAnchoredPosition({r.x, screenHeight - r.y - r.height});
}
} // namespace

HealthBar::Gauge HealthBar::Layout(float screenWidth, float screenHeight) const
{
    const float x = PosX * screenWidth;
    const float y = PosY * screenHeight;
    const float f = health / 100.0f;
    const float filled = GaugeHeight * f;
    // The gap grows as health falls. At health 25 the filled part is 50 and the gap 3.75, leaving
    // 46.25 drawn from y + 150.
    const float s = health > 0.1f ? 5.0f * std::clamp(1.0f - f, 0.0f, 1.0f) : 0.0f;
    return {{x, y, GaugeWidth, GaugeHeight}, {x, y + GaugeHeight - filled, GaugeWidth, filled - s}};
}

void HealthBar::LateUpdate()
{
    const float height = static_cast<float>(engine::Screen::Height());
    const Gauge gauge = Layout(static_cast<float>(engine::Screen::Width()), height);
    Place(HealthBarEmpty.Get(), gauge.empty, height);
    Place(HealthBarFull.Get(), gauge.full, height);
}

void HealthBar::Declare(engine::Declaration<HealthBar>& d)
{
    d.Field("PosX", &HealthBar::PosX)
        .Field("PosY", &HealthBar::PosY)
        .Field("HealthBarFull", &HealthBar::HealthBarFull)
        .Field("HealthBarEmpty", &HealthBar::HealthBarEmpty);
}

ENGINE_REGISTER_TYPE(Game::Combat::HealthBar);

} // namespace Game::Combat
