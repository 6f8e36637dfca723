#pragma once

#include "src/camera/effects/GestureEffect.h"

namespace Game::Character::CameraEffects {

// A head shake: the camera turns left and right about its local vertical.
class No final : public GestureEffect {
public:
    No() : GestureEffect(RotationOffset::Space::Local, engine::Vector3::Up()) {}

    static void Declare(engine::Declaration<No>& d) { d.Inherit<GestureEffect>(); }
};

} // namespace Game::Character::CameraEffects
