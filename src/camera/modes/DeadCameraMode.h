#pragma once

#include "src/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

// Circles slowly round the dead hero at a fixed pitch while the death plays out, starting at the distance the
// camera had when it switched here.
class DeadCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

    static void Declare(engine::Declaration<DeadCameraMode>& d) { d.Inherit<CameraMode>(); }

private:
    float rotX = 0.0f;
    float rotY = 0.0f;
    // This frame's yaw step, radians.
    float angle = 0.0f;
};

} // namespace Game::Character::Modes
