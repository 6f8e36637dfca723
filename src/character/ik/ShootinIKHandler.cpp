/*
 * Narrows the inherited hand placing to moments when the animation controller on the same object
 * reports aiming.
 */
#include "src/character/ik/ShootinIKHandler.h"

#include "src/character/AnimationController.h"

#include "engine/core/GameObject.h"

namespace Game::Character::IK {

void ShootinIKHandler::Start()
{
    // The base Start fetches the animator; without it every IK pass would return early.
    LeftHandIKHandler::Start();
    animationController = GetComponent<CharacterController::AnimationController>();
}

bool ShootinIKHandler::Placing() const
{
    const CharacterController::AnimationController* motor = animationController.Get();
    return DoIKAnimation && motor && motor->IsAming();
}

ENGINE_REGISTER_TYPE(ShootinIKHandler);

} // namespace Game::Character::IK
