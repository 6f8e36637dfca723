/*
 * Turns a 32-bit integer generator into floats, bounded integers, points and rotations. InitState
 * expands a seed into the four state words, and NextBits advances them and yields raw bits.
 * value() and Below() scale those bits, and the shapes are built on value(). Each draw moves the
 * shared state, so adding or dropping one changes everything drawn after it.
 */
#include "engine/math/RandomSource.h"

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

std::uint32_t Rotl(std::uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

// Spreads a seed over the generator state so nearby seeds give unrelated streams.
std::uint32_t SplitMix(std::uint32_t& s)
{
    std::uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

RandomSource::RandomSource() : RandomSource(static_cast<int>(std::random_device{}())) {}

RandomSource::RandomSource(int seed)
{
    InitState(seed);
}

void RandomSource::InitState(int seed)
{
    std::uint32_t s = static_cast<std::uint32_t>(seed);
    for (auto& word : state_) {
        // The mixing steps are reversible and s differs each time, so the four words differ and
        // cannot all be zero, a state the generator would never leave.
        word = SplitMix(s);
    }
}

std::uint32_t RandomSource::NextBits()
{
    // xoshiro128**
    const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

std::uint32_t RandomSource::Below(std::uint32_t bound)
{
    // Rejection keeps every outcome equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * bound;
    while (static_cast<std::uint32_t>(product) < limit) {
        product = static_cast<std::uint64_t>(NextBits()) * bound;
    }
    // The high word of a 32-bit draw times bound is already in 0..bound-1.
    return static_cast<std::uint32_t>(product >> 32);
}

float RandomSource::value()
{
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextBits() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max)
{
    return Mathf::LerpUnclamped(min, max, value());
}

int RandomSource::Range(int min, int maxExclusive)
{
    // Also keeps a zero bound, and so a modulo by zero, out of Below.
    if (min == maxExclusive) {
        return min;
    }
    // 64-bit arithmetic keeps the width of a range such as INT_MIN to INT_MAX from overflowing
    // int.
    const std::int64_t low = min;
    const std::int64_t high = maxExclusive;
    if (high > low) {
        return static_cast<int>(low + Below(static_cast<std::uint32_t>(high - low)));
    }
    // Range(5, 2) subtracts 0..2 from 5, giving 5, 4 or 3.
    return static_cast<int>(low - Below(static_cast<std::uint32_t>(low - high)));
}

Vector2 RandomSource::insideUnitCircle()
{
    const float angle = value() * kTwoPi;
    // Area grows with the radius squared, so the root prevents crowding at the centre: a quarter
    // of the points fall within radius 0.5.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 RandomSource::insideUnitSphere()
{
    // Volume grows with the radius cubed, hence the cube root: a draw of 0.125 gives radius 0.5.
    return onUnitSphere() * std::cbrt(value());
}

Vector3 RandomSource::onUnitSphere()
{
    // Equal slices of height cover equal areas of a sphere, so a uniform z gives a uniform
    // surface.
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * kTwoPi;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Quaternion RandomSource::rotation()
{
    const float u1 = value();
    const float u2 = value() * kTwoPi;
    const float u3 = value() * kTwoPi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // a and b satisfy a*a + b*b = 1, so the quaternion is already unit length and normalising only
    // removes rounding error.
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

}  // namespace engine
