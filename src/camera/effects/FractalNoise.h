#pragma once

#include "src/camera/effects/Perlin.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Character::CameraEffects {

// Gradient noise summed over octaves, each `lacunarity` times the frequency of the one before and weaker by
// lacunarity^−H; a fractional octave count adds that fraction of one more octave.
class FractalNoise {
public:
    FractalNoise(float inH, float inLacunarity, float inOctaves);
    // Uses `noise`, or a new one when it is none.
    FractalNoise(float inH, float inLacunarity, float inOctaves, std::shared_ptr<const Perlin> noise);

    // Musgrave's hybrid multifractal: rough where the value is high, smooth where it is low.
    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    float BrownianMotion(float x, float y) const;

    // The spectral weight of each octave, whole ones and the fractional one.
    const std::vector<float>& Exponents() const { return m_Exponent; }

private:
    std::vector<float> m_Exponent;
    std::int32_t m_IntOctaves;
    float m_Lacunarity;
    std::shared_ptr<const Perlin> m_Noise;
    float m_Octaves;
};

} // namespace Game::Character::CameraEffects
