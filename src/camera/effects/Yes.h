#pragma once

#include "src/camera/effects/GestureEffect.h"

namespace Game::Character::CameraEffects {

// A nod: the camera pitches up and down.
class Yes final : public GestureEffect {
public:
    Yes() : GestureEffect(RotationOffset::Space::World, engine::Vector3::Right()) {}

    static void Declare(engine::Declaration<Yes>& d) { d.Inherit<GestureEffect>(); }
};

} // namespace Game::Character::CameraEffects
