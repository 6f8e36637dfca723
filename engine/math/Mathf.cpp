/*
 * Implements scalar maths as functions without stored state; SmoothDamp alone also updates a
 * velocity, which the caller must keep between steps. The angle functions turn the target into a
 * signed shortest difference with DeltaAngle, which wraps through Repeat, and then work as on a
 * plain number line. The noise reads a permutation table built at compile time, so equal
 * coordinates give equal values in every run.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// Lower limit for the smoothing time, which keeps 2 / smoothTime finite when a caller passes 0 or
// less.
constexpr float kSmoothDampMinTime = 0.0001f;

// Lattice hash for the noise: a fixed shuffle of 0..255, repeated so lookups never wrap.
constexpr std::array<std::uint8_t, 512> MakeNoisePermutation()
{
    std::array<std::uint8_t, 512> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<std::uint8_t>(i);
    }
    std::uint32_t state = 0x2545F491u;
    // A Fisher-Yates shuffle: each entry swaps with one at or below it, so every value 0..255
    // stays in the table exactly once. Changing the seed or the constants changes the noise
    // pattern.
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat with short periods, so they are shifted
        // out.
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    // The largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last slot of this second
    // copy.
    for (int i = 0; i < 256; ++i) {
        table[256 + i] = table[i];
    }
    return table;
}

constexpr std::array<std::uint8_t, 512> kNoisePermutation = MakeNoisePermutation();

float NoiseFade(float t)
{
    // Runs from 0 to 1 with zero first and second derivatives at both ends, so neighbouring noise
    // cells join without creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot of one of eight unit gradients (45 degrees apart) with the offset from the lattice point.
float NoiseGradient(std::uint8_t hash, float dx, float dy)
{
    constexpr float d = 0.70710678f;
    static constexpr std::array<std::array<float, 2>, 8> kGradients{{
        {1.0f, 0.0f}, {d, d}, {0.0f, 1.0f}, {-d, d}, {-1.0f, 0.0f}, {-d, -d}, {0.0f, -1.0f}, {d, -d},
    }};
    const auto& g = kGradients[hash & 7u];
    return g[0] * dx + g[1] * dy;
}

}  // namespace

float Mathf::Clamp(float value, float min, float max)
{
    // NaN fails both tests and is returned unchanged.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int Mathf::Clamp(int value, int min, int max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Mathf::Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float Mathf::LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value)
{
    // Avoids 0 / 0. Reversed bounds are fine: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: from 350 to 10 the difference is 20, so t = 0.5 gives 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Landing on target exactly prevents overshoot. A negative maxDelta never passes this test and
    // moves the value away from target.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // current + delta is the target on the same turn as current: from 350 towards 20 with step 10
    // this heads for 380 and returns 360.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed)
{
    smoothTime = Max(kSmoothDampMinTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay of the spring over one step: x = 1 gives 0.3683 against
    // 0.3679. For x >= 0 it stays within 0..1, so a long step cannot make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Pulls the working target to within maxChange of current, which limits the speed. With the
    // default infinite maxSpeed the limits are infinite and nothing changes.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never step past the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Reached when target lies above current and output passed it, or target is not above and
        // output is at or below it. Clearing the velocity keeps the next step from carrying on
        // beyond the target.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime, float maxSpeed)
{
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, deltaTime, maxSpeed);
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // An exact half turn stays +180. From 10 to 350, Repeat gives 340, which becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::Repeat(float t, float length)
{
    // floor rounds down for negatives too, so Repeat(-30, 360) is 330. Rounding can still yield
    // length itself, for example for a tiny negative t.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    // PingPong(5, 3): Repeat over 6 leaves 5, and 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance scales with the larger magnitude. The tiny second limit lets 0 equal 0 despite
    // the strict comparison; against zero, only values below eight times Epsilon match.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Sign(float f)
{
    return f >= 0.0f ? 1.0f : -1.0f;
}

float Mathf::Abs(float f)
{
    return std::fabs(f);
}

int Mathf::Abs(int value)
{
    return value < 0 ? -value : value;
}

float Mathf::Min(float a, float b)
{
    // If either argument is NaN the comparison is false and b is returned, so argument order
    // matters then.
    return a < b ? a : b;
}

int Mathf::Min(int a, int b)
{
    return a < b ? a : b;
}

float Mathf::Max(float a, float b)
{
    return a > b ? a : b;
}

int Mathf::Max(int a, int b)
{
    return a > b ? a : b;
}

float Mathf::Pow(float f, float p)
{
    return std::pow(f, p);
}

float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}

float Mathf::Exp(float power)
{
    return std::exp(power);
}

float Mathf::Log(float f)
{
    return std::log(f);
}

float Mathf::Log(float f, float base)
{
    return std::log(f) / std::log(base);
}

float Mathf::Log10(float f)
{
    return std::log10(f);
}

float Mathf::Sin(float radians)
{
    return std::sin(radians);
}

float Mathf::Cos(float radians)
{
    return std::cos(radians);
}

float Mathf::Tan(float radians)
{
    return std::tan(radians);
}

float Mathf::Asin(float f)
{
    return std::asin(f);
}

float Mathf::Acos(float f)
{
    return std::acos(f);
}

float Mathf::Atan(float f)
{
    return std::atan(f);
}

float Mathf::Atan2(float y, float x)
{
    return std::atan2(y, x);
}

float Mathf::Floor(float f)
{
    return std::floor(f);
}

float Mathf::Ceil(float f)
{
    return std::ceil(f);
}

float Mathf::Round(float f)
{
    // Explicit rather than relying on the current floating-point rounding mode.
    const float lower = std::floor(f);
    const float fraction = f - lower;
    if (fraction < 0.5f) {
        return lower;
    }
    if (fraction > 0.5f) {
        return lower + 1.0f;
    }
    // Only exact halves get here: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::FloorToInt(float f)
{
    // The cast alone truncates towards zero, turning -1.5 into -1 instead of -2. The floored value
    // must fit in an int.
    return static_cast<int>(std::floor(f));
}

int Mathf::CeilToInt(float f)
{
    return static_cast<int>(std::ceil(f));
}

int Mathf::RoundToInt(float f)
{
    return static_cast<int>(Round(f));
}

bool Mathf::IsPowerOfTwo(int value)
{
    // A power of two has one set bit, which value - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. Zero
    // would pass the bit test, hence the sign check.
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value)
{
    if (value <= 0) {
        return 0;
    }
    // Subtracting first lets a power return itself: 8 becomes 7, then 8 again. For 9, the shifts
    // smear 8 into 15 and the result is 16. Above 2^30 no power that large fits in an int.
    unsigned int v = static_cast<unsigned int>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value)
{
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // For 5 the distances to 4 and 8 are 1 and 3, giving 4; for 6 they tie and 8 is returned.
    return (value - previous < next - value) ? previous : next;
}

float Mathf::PerlinNoise(float x, float y)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Masking repeats the pattern every 256 units on each axis, and maps cell -1 to 255, so
    // negative coordinates work.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;

    const auto& p = kNoisePermutation;
    const std::uint8_t h00 = p[p[xi] + yi];
    const std::uint8_t h10 = p[p[xi + 1] + yi];
    const std::uint8_t h01 = p[p[xi] + yi + 1];
    const std::uint8_t h11 = p[p[xi + 1] + yi + 1];

    const float u = NoiseFade(dx);
    const float v = NoiseFade(dy);
    // Each gradient takes the offset from its own corner, hence the - 1.0f on the far sides. The
    // two edges are blended along x first, then with each other along y.
    const float bottom = LerpUnclamped(NoiseGradient(h00, dx, dy), NoiseGradient(h10, dx - 1.0f, dy), u);
    const float top = LerpUnclamped(NoiseGradient(h01, dx, dy - 1.0f), NoiseGradient(h11, dx - 1.0f, dy - 1.0f), u);
    // Unit gradients keep the raw value within +-sqrt(1/2); map that onto 0..1.
    return Clamp01(0.5f + LerpUnclamped(bottom, top, v) * 0.70710678f);
}

}  // namespace engine
