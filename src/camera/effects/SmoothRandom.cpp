/*
 * Samples one shared noise object at a position that advances with game time, so equal times and
 * speeds give equal values until Seed replaces the noise.
 */
#include "src/camera/effects/SmoothRandom.h"

#include "src/camera/effects/FractalNoise.h"

#include "engine/core/Time.h"

#include <memory>

namespace Game::Character::CameraEffects {

namespace {

std::unique_ptr<const FractalNoise>& SharedNoise()
{
    static std::unique_ptr<const FractalNoise> noise;
    return noise;
}

std::unique_ptr<const FractalNoise> MakeNoise(std::shared_ptr<const Perlin> perlin)
{
    return std::make_unique<const FractalNoise>(1.27f, 2.04f, 8.36f, std::move(perlin));
}

} // namespace

const FractalNoise& SmoothRandom::Noise()
{
    std::unique_ptr<const FractalNoise>& noise = SharedNoise();
    if (!noise)
        noise = MakeNoise(std::make_shared<const Perlin>()); // the clock's seed: each run shakes its own way
    return *noise;
}

// The old noise is destroyed here, so a reference from Noise() must not be kept across this call.
void SmoothRandom::Seed(std::uint32_t seed) { SharedNoise() = MakeNoise(std::make_shared<const Perlin>(seed)); }

engine::Vector3 SmoothRandom::GetVector3(float speed)
{
    const float t = engine::Time::Now() * 0.01f * speed;
    const FractalNoise& noise = Noise();
    // The fixed second coordinates keep the three axes apart; at speed 10, t moves 0.1 a second.
    return {noise.HybridMultifractal(t, 15.73f, 0.0f), noise.HybridMultifractal(t, 63.94f, 0.0f),
            noise.HybridMultifractal(t, 0.2f, 0.0f)};
}

float SmoothRandom::Get(float speed)
{
    // The time is scaled by 0.01 again below, so this walks a hundred times slower than
    // GetVector3.
    const float t = engine::Time::Now() * 0.01f * speed;
    return Noise().HybridMultifractal(t * 0.01f, 15.7f, 0.65f);
}

} // namespace Game::Character::CameraEffects
