#pragma once

#include "src/camera/effects/CameraEffect.h"
#include "src/camera/effects/RotationOffset.h"

namespace Game::Character::CameraEffects {

// Recoil: the camera pitches up by KickAngle degrees within KickTime, then eases back for the rest of Length.
class FireKick final : public CameraEffect {
public:
    float KickTime = 0.0f;
    float KickAngle = 0.0f;

    static void Declare(engine::Declaration<FireKick>& d);

protected:
    void OnPlay() override;
    void OnStop() override;
    void OnUpdate() override;

private:
    float Kick() const;

    RotationOffset diff;
};

} // namespace Game::Character::CameraEffects
