#include "src/camera/Interpolation.h"

namespace Game::Character::Utils {

namespace {

float S2Weight(float t) { return t + t * t - t * t * t; }

template <typename T>
T Blend(const T& a, const T& b, float w)
{
    return a * (1.0f - w) + b * w;
}

} // namespace

float Interpolation::LerpS2(float a, float b, float t) { return Blend(a, b, S2Weight(t)); }

engine::Vector2 Interpolation::LerpS2(const engine::Vector2& a, const engine::Vector2& b, float t)
{
    return Blend(a, b, S2Weight(t));
}

engine::Vector3 Interpolation::LerpS2(const engine::Vector3& a, const engine::Vector3& b, float t)
{
    return Blend(a, b, S2Weight(t));
}

} // namespace Game::Character::Utils
