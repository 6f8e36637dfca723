#pragma once

#include "engine/core/TypeOf.h"
#include "src/character/AnimationController.h"

namespace Game::Tools {

// Drives a character's motor from the input slots, moving relative to the view: the stick walks (or runs
// with the walk key up), sprint runs faster, jump and crouch do what they say.
class LocomotionDemoDriver : public engine::Component {
public:
    engine::Ref<engine::Transform> View;

    void Start() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<LocomotionDemoDriver>& d);

private:
    Character::CharacterController::AnimationController* motor = nullptr;
    Character::AttackState attackState;
};

} // namespace Game::Tools
