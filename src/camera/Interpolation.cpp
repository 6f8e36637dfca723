/*
 * Turns t into a weight through one of three curves, or uses it as it is, and hands that weight to
 * one shared Blend for floats and vectors alike.
 */
#include "src/camera/Interpolation.h"

namespace Game::Character::Utils {

namespace {

float SWeight(float t) { return t * t * (3.0f - 2.0f * t); }
float S2Weight(float t) { return t + t * t - t * t * t; }
// Equals 1 - S2Weight(t), for example 0.375 against 0.625 at t = 0.5, so LerpS3 is LerpS2 with the
// ends exchanged.
float S3Weight(float t) { return 1.0f - t - t * t + t * t * t; }

// A weight outside 0 to 1 extrapolates: Lerp from 0 to 10 at t = 1.5 gives 15.
template <typename T>
T Blend(const T& a, const T& b, float w)
{
    return a * (1.0f - w) + b * w;
}

} // namespace

float Interpolation::Lerp(float a, float b, float t) { return Blend(a, b, t); }

float Interpolation::LerpS(float a, float b, float t) { return Blend(a, b, SWeight(t)); }

engine::Vector2 Interpolation::LerpS(const engine::Vector2& a, const engine::Vector2& b, float t)
{
    return Blend(a, b, SWeight(t));
}

engine::Vector3 Interpolation::LerpS(const engine::Vector3& a, const engine::Vector3& b, float t)
{
    return Blend(a, b, SWeight(t));
}

float Interpolation::LerpS2(float a, float b, float t) { return Blend(a, b, S2Weight(t)); }

engine::Vector2 Interpolation::LerpS2(const engine::Vector2& a, const engine::Vector2& b, float t)
{
    return Blend(a, b, S2Weight(t));
}

engine::Vector3 Interpolation::LerpS2(const engine::Vector3& a, const engine::Vector3& b, float t)
{
    return Blend(a, b, S2Weight(t));
}

float Interpolation::LerpS3(float a, float b, float t) { return Blend(a, b, S3Weight(t)); }

} // namespace Game::Character::Utils
