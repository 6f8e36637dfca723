#pragma once

#include "src/camera/effects/CameraEffect.h"

namespace Game::Character::CameraEffects {

// An effect driven by a damped spring; it needs a positive Mass, which the scene or the caller sets.
class SpringEffect : public CameraEffect {
public:
    float Mass = 0.0f;
    float Distance = 0.0f;
    float Strength = 0.0f;
    float Damping = 0.0f;

    static void Declare(engine::Declaration<SpringEffect>& d);

protected:
    SpringEffect() = default;
    const char* CannotPlayReason() const override;
    void OnEndedUpdate() override { OnUpdate(); }
    // The factor of a spring offset d: d itself eased in and out during the fades, 1 at full strength.
    float SpringFade(float d) const;
};

} // namespace Game::Character::CameraEffects
