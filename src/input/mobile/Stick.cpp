/*
 * Turns the offset of the claimed finger from its starting point into an axis pair between -1 and
 * 1. After DetectTouches, GameUpdate clears the input and fills it again only for a live,
 * displaced touch, so every early return leaves the stick centred.
 */
#include "src/input/mobile/Stick.h"

#include "src/input/mobile/ControlPainter.h"
#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/TouchProcessor.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

#include <cmath>

namespace Game::Character::Input::Mobile {
namespace {
using engine::Mathf;
using engine::Vector2;

Vector2 Turned(const Vector2& v, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A square of `side` pixels centred on a touch position (y up), as a top-down screen rectangle.
engine::Rect SquareAt(const Vector2& centre, float side)
{
    const auto height = static_cast<float>(engine::Screen::Height());
    return {centre.x - side * 0.5f, height - centre.y - side * 0.5f, side, side};
}
} // namespace

void Stick::LayoutMembersOf(LayoutFields& fields)
{
    BaseControl::LayoutMembersOf(fields);
    fields.Required("CircleSize", CircleSize)
        .Required("HitSize", HitSize)
        .Required("Sensitivity", Sensitivity)
        .Texture("MoveControlsCircle", MoveControlsCircle)
        .Texture("MoveControlsHit", MoveControlsHit);
}

void Stick::GameUpdate()
{
    DetectTouches();
    input = Vector2::Zero();
    const SimTouch* touch = Claimed(TouchIndex);
    if (!touch)
        return;
    if (!touch->IsActive()) {
        TouchIndex = -1;
        return;
    }
    Vector2 d = touch->Position - touch->StartPosition;
    const float m = d.Magnitude();
    // At Sensitivity 0.75 an offset 40 degrees off straight up is turned by a quarter of that, to
    // 30 degrees; its length, already in m, does not change.
    if (Sensitivity < 1.0f)
        d = Turned(d, Vector2::SignedAngle(d, Vector2::Up()) * Mathf::Deg2Rad * (1.0f - Sensitivity));
    if (m <= Mathf::Epsilon)
        return;
    // With the default sizes r is 64 pixels: 32 pixels to the right give 32 * 32 / 64 = 16, then
    // 16 / 64 = 0.25, and 64 pixels give 1.
    const float r = (CircleSize - HitSize) * 0.5f;
    input = Vector2(Mathf::Clamp(d.x * m / r, -r, r), Mathf::Clamp(d.y * m / r, -r, r)) / r;
}

void Stick::Draw(ControlPainter& painter)
{
    const SimTouch* touch = Claimed(TouchIndex);
    if (HideGUI || !touch)
        return;
    if (MoveControlsCircle)
        painter.DrawTexture(SquareAt(touch->StartPosition, CircleSize), *MoveControlsCircle);
    if (MoveControlsHit)
        painter.DrawTexture(SquareAt(touch->Position, HitSize), *MoveControlsHit);
}

} // namespace Game::Character::Input::Mobile
