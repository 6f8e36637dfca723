/*
 * Builds fractal noise by summing one Perlin source at rising frequencies. The constructor
 * precomputes a weight for each octave, and the three sums differ in how they use them: plain
 * addition, weighting by the running product of earlier signals, or ridges weighted by the octave
 * before. The object is not changed after construction, and the noise source may be shared.
 */
#include "src/camera/effects/FractalNoise.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::CameraEffects {

FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves)
    : FractalNoise(inH, inLacunarity, inOctaves, nullptr)
{
}

// The cast drops the fraction: 3.5 octaves give 3 whole ones and four weights, the last for the
// remaining half.
FractalNoise::FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<const Perlin> noise)
    : m_IntOctaves(static_cast<std::int32_t>(inOctaves)), m_Lacunarity(inLacunarity),
      m_Noise(noise ? std::move(noise) : std::make_shared<const Perlin>()), m_Octaves(inOctaves)
{
    // One weight per whole octave and one for the fractional octave after them: the multifractals read the
    // weight of index 1 for it even when there is no whole octave beyond the first.
    m_Exponent.resize(static_cast<std::size_t>(std::max(m_IntOctaves, 1)) + 1);
    // With lacunarity 2 and H 1 the weights run 1, 0.5, 0.25 and so on.
    for (std::size_t i = 0; i < m_Exponent.size(); ++i)
        m_Exponent[i] = std::pow(inLacunarity, -inH * static_cast<float>(i));
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const
{
    float result = (m_Noise->Noise(x, y) + offset) * m_Exponent[0];
    float weight = result;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    int i = 1;
    for (; i < m_IntOctaves; ++i) {
        // Capped at 1 so that high values cannot amplify the finer octaves without limit.
        weight = std::min(weight, 1.0f);
        const float signal = (m_Noise->Noise(x, y) + offset) * m_Exponent[i];
        result += weight * signal;
        // The product carries over, so where the signals are small the later octaves fade out and
        // the result stays smooth.
        weight *= signal;
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    // The loop leaves i at the first unused weight, and x and y already at that octave's
    // frequency. For 3.5 octaves that is index 3, scaled by 0.5.
    result += remainder * m_Noise->Noise(x, y) * m_Exponent[i];
    return result;
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const
{
    // Highest where the noise crosses zero, which makes the creases; squaring sharpens them.
    const auto ridge = [&](float nx, float ny) {
        const float signal = offset - std::abs(m_Noise->Noise(nx, ny));
        return signal * signal;
    };
    float signal = ridge(x, y);
    float result = signal;
    for (int i = 1; i < m_IntOctaves; ++i) {
        x *= m_Lacunarity;
        y *= m_Lacunarity;
        // Each octave is scaled by the one before it, so detail gathers on the ridges and dies
        // away in the valleys.
        const float weight = engine::Mathf::Clamp01(signal * gain);
        signal = ridge(x, y) * weight;
        result += signal * m_Exponent[i];
    }
    return result;
}

float FractalNoise::BrownianMotion(float x, float y) const
{
    float value = 0.0f;
    int i = 0;
    for (; i < m_IntOctaves; ++i) {
        value += m_Noise->Noise(x, y) * m_Exponent[i];
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    // For 2.5 octaves, indices 0 and 1 are summed in full and index 2 at half strength; below one
    // octave only index 0 is read, scaled by the fraction.
    const float remainder = m_Octaves - static_cast<float>(m_IntOctaves);
    if (remainder > 0.0f)
        value += remainder * m_Noise->Noise(x, y) * m_Exponent[i];
    return value;
}

} // namespace Game::Character::CameraEffects
