#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>

namespace Game::Character::CameraEffects {

class FractalNoise;

// Smooth pseudo-random values that walk with game time, from one shared fractal noise built on first use.
class SmoothRandom {
public:
    // The shake vector now: three separate lines through the noise plane.
    static engine::Vector3 GetVector3(float speed);
    static float Get(float speed);
    // Rebuilds the noise from a fixed seed, for runs that must repeat (tests); otherwise it is seeded from
    // the clock.
    static void Seed(std::uint32_t seed);

private:
    static const FractalNoise& Noise();
};

} // namespace Game::Character::CameraEffects
