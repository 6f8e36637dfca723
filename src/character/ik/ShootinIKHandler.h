#pragma once

#include "src/character/ik/LeftHandIKHandler.h"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Character::IK {

// The hero's hand on his gun: only while he aims.
class ShootinIKHandler final : public LeftHandIKHandler {
public:
    engine::Ref<CharacterController::AnimationController> animationController;

    void Start() override;

    static void Declare(engine::Declaration<ShootinIKHandler>& d) { d.Inherit<LeftHandIKHandler>(); }

protected:
    bool Placing() const override;
};

} // namespace Game::Character::IK
