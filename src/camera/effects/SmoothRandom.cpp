#include "src/camera/effects/SmoothRandom.h"

#include "src/camera/effects/FractalNoise.h"

#include "engine/core/Time.h"

namespace Game::Character::CameraEffects {

const FractalNoise& SmoothRandom::Noise()
{
    static const FractalNoise s_Noise(1.27f, 2.04f, 8.36f, std::make_shared<const Perlin>());
    return s_Noise;
}

engine::Vector3 SmoothRandom::GetVector3(float speed)
{
    const float t = engine::Time::Now() * 0.01f * speed;
    const FractalNoise& noise = Noise();
    return {noise.HybridMultifractal(t, 15.73f, 0.0f), noise.HybridMultifractal(t, 63.94f, 0.0f),
            noise.HybridMultifractal(t, 0.2f, 0.0f)};
}

float SmoothRandom::Get(float speed)
{
    const float t = engine::Time::Now() * 0.01f * speed;
    return Noise().HybridMultifractal(t * 0.01f, 15.7f, 0.65f);
}

} // namespace Game::Character::CameraEffects
