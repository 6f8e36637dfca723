/*
 * Reports the change of a smoothed finger distance as ZoomDelta. Engaged seeds the distance,
 * Follow moves it towards the measured one, and Rest clears both values.
 */
#include "src/input/mobile/Zoom.h"

#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/SimTouch.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Game::Character::Input::Mobile {
namespace {
constexpr float Smoothing = 10.0f;
constexpr float PixelsToZoom = 0.01f;
} // namespace

void Zoom::LayoutMembersOf(LayoutFields& fields)
{
    TwoFingerControl::LayoutMembersOf(fields);
    fields.Required("ReverseZoom", ReverseZoom);
}

void Zoom::Rest()
{
    lastDistance = 0.0f;
    ZoomDelta = 0.0f;
}

void Zoom::Engaged(const SimTouch& first, const SimTouch& second)
{
    lastDistance = engine::Vector2::Distance(first.Position, second.Position);
    OperationTimer = 0.0f;
}

void Zoom::Follow(const SimTouch& first, const SimTouch& second)
{
    const float d = engine::Vector2::Distance(first.Position, second.Position);
    // From 200 towards 260 pixels at 60 frames a second, s becomes 210 and the step is -10 * 0.01
    // = -0.1 at Sensitivity 1.
    const float s = engine::Mathf::Lerp(lastDistance, d, Smoothing * engine::Time::DeltaTime());
    ZoomDelta = lastDistance > 0.0f ? Sensitivity * (lastDistance - s) * PixelsToZoom : 0.0f;
    if (ReverseZoom)
        ZoomDelta = -ZoomDelta;
    // Keeping s instead of d spreads the rest of the gap over later frames.
    lastDistance = s;
}

} // namespace Game::Character::Input::Mobile
