/*
 * Measures how far the line between two fingers turned since the last frame, scales it and eases
 * RotateAngle towards the result; Rest clears the angle and the remembered direction.
 */
#include "src/input/mobile/Rotate.h"

#include "src/input/mobile/TouchProcessor.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Game::Character::Input::Mobile {
namespace {
using engine::Mathf;
constexpr float TwistGain = 20.0f;
constexpr float Smoothing = 2.0f;
} // namespace

float Rotate::AngleBetween(float a, float b)
{
    // For a = 3 and b = -3 the difference 6 wraps to about -0.28.
    float d = std::remainder(a - b, 2.0f * Mathf::PI);
    if (d <= -Mathf::PI)
        d += 2.0f * Mathf::PI;
    return d;
}

void Rotate::Rest()
{
    lastVector.reset();
    RotateAngle = 0.0f;
}

void Rotate::Follow(const SimTouch& first, const SimTouch& second)
{
    const engine::Vector2 v = (second.Position - first.Position).Normalized();
    // The first frame compares the direction with itself, so its target is 0.
    const engine::Vector2 last = lastVector.value_or(v);
    const float target = Sensitivity * AngleBetween(Mathf::Atan2(v.y, v.x), Mathf::Atan2(last.y, last.x)) * TwistGain;
    RotateAngle = Mathf::Lerp(RotateAngle, target, Smoothing * engine::Time::DeltaTime());
    lastVector = v;
}

} // namespace Game::Character::Input::Mobile
