#pragma once

#include "src/camera/effects/CameraEffect.h"
#include "src/camera/effects/RotationOffset.h"

namespace Game::Character::CameraEffects {

// Shakes the camera's rotation by smooth noise, Size degrees at full strength, faster with Speed.
class RotationShake : public CameraEffect {
public:
    float Size = 1.0f;
    float Speed = 10.0f;

    static void Declare(engine::Declaration<RotationShake>& d);

protected:
    RotationShake() = default;
    void OnPlay() override;
    void OnStop() override;
    void OnUpdate() override;

private:
    RotationOffset diff;
};

} // namespace Game::Character::CameraEffects
