#pragma once

#include "src/camera/modes/CameraMode.h"

namespace Game::Character::Modes {

// Leaves the camera alone after turning it to the target once, so that whoever made it current can place the
// camera directly.
class EmptyCameraMode : public CameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::None; }
    void Init() override;

    static void Declare(engine::Declaration<EmptyCameraMode>& d) { d.Inherit<CameraMode>(); }
};

} // namespace Game::Character::Modes
