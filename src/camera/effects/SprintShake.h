#pragma once

#include "src/camera/effects/RotationShake.h"

namespace Game::Character::CameraEffects {

// The rotation shake the hero loops while sprinting.
class SprintShake final : public RotationShake {
public:
    static void Declare(engine::Declaration<SprintShake>& d) { d.Inherit<RotationShake>(); }
};

} // namespace Game::Character::CameraEffects
