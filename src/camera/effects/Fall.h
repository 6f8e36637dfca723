#pragma once

#include "src/camera/effects/Spring.h"
#include "src/camera/effects/SpringEffect.h"

#include <cstdint>

namespace Game::Character::CameraEffects {

// A landing: the spring is pushed for a few frames and the camera dips, deeper for a harder impact.
class Fall final : public SpringEffect {
public:
    float Force = 0.0f;
    std::int32_t ForceFrames = 0;
    // Set by the hero from the landing before it plays the effect.
    float ImpactVelocity = 0.0f;

    void Init() override;
    // The deepest dip for the current impact: 0 to 2 units, full from an impact velocity of 10.
    float GetDistanceMax() const { return DistanceMax; }

    static void Declare(engine::Declaration<Fall>& d);

protected:
    void OnPlay() override;
    void OnUpdate() override;

private:
    Spring spring;
    float frameCounter = 0.0f;
    float DistanceMax = 0.0f;
};

} // namespace Game::Character::CameraEffects
