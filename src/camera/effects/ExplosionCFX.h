#pragma once

#include "src/camera/effects/RotationOffset.h"
#include "src/camera/effects/Spring.h"
#include "src/camera/effects/SpringEffect.h"

#include "engine/math/Vector3.h"

namespace Game::Character::CameraEffects {

// A blast: the camera is thrown along the line to the explosion `position` by a spring and shaken.
class ExplosionCFX final : public SpringEffect {
public:
    engine::Vector3 position;
    float Size = 1.0f;
    float Speed = 10.0f;

    void Init() override;

    static void Declare(engine::Declaration<ExplosionCFX>& d);

protected:
    void OnPlay() override;
    void OnStop() override;
    void OnUpdate() override;
    // Only the push: the shake's offset was taken back when it stopped.
    void OnEndedUpdate() override { Push(); }

private:
    void Push();

    float size = 0.0f;
    Spring posSpring;
    engine::Vector3 v0;
    RotationOffset diff;
};

} // namespace Game::Character::CameraEffects
