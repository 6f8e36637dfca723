#include "src/input/mobile/Zoom.h"

#include "src/input/mobile/LayoutMembers.h"
#include "src/input/mobile/SimTouch.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Game::Character::Input::Mobile {
namespace {
constexpr float Smoothing = 10.0f;
constexpr float PixelsToZoom = 0.01f;
} // namespace

Serialization::ValueMap Zoom::SerializeJSON() const
{
    Serialization::ValueMap map = TwoFingerControl::SerializeJSON();
    map.Set("ReverseZoom", ReverseZoom);
    return map;
}

void Zoom::DeserializeJSON(const Serialization::ValueMap& map)
{
    TwoFingerControl::DeserializeJSON(map);
    ReverseZoom = LayoutMembers(map).Required<bool>("ReverseZoom");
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
    const float s = engine::Mathf::Lerp(lastDistance, d, Smoothing * engine::Time::DeltaTime());
    ZoomDelta = lastDistance > 0.0f ? Sensitivity * (lastDistance - s) * PixelsToZoom : 0.0f;
    if (ReverseZoom)
        ZoomDelta = -ZoomDelta;
    lastDistance = s;
}

} // namespace Game::Character::Input::Mobile
