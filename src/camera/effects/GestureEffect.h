#pragma once

#include "src/camera/effects/CameraEffect.h"
#include "src/camera/effects/RotationOffset.h"

#include "engine/math/Vector3.h"

namespace Game::Character::CameraEffects {

// A head gesture: the camera is held where the gesture began and swings by ±Angle degrees about one axis,
// Speed radians of the swing per second; it is let go during the fade-out.
class GestureEffect : public CameraEffect {
public:
    float Angle = 1.0f;
    float Speed = 10.0f;

    static void Declare(engine::Declaration<GestureEffect>& d);

protected:
    GestureEffect(RotationOffset::Space space, const engine::Vector3& axis) : diff(space), axis(axis) {}
    void OnPlay() override;
    void OnStop() override;
    void OnUpdate() override;

private:
    RotationOffset diff;
    engine::Vector3 axis;
    float size = 0.0f;
    engine::Vector3 origPos;
    engine::Vector3 currPos;
};

} // namespace Game::Character::CameraEffects
