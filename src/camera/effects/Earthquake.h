#pragma once

#include "src/camera/effects/RotationShake.h"

namespace Game::Character::CameraEffects {

// A rumble of the ground: the rotation shake.
class Earthquake final : public RotationShake {
public:
    static void Declare(engine::Declaration<Earthquake>& d) { d.Inherit<RotationShake>(); }
};

} // namespace Game::Character::CameraEffects
