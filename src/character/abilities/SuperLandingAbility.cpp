/*
 * Keeps one flag shared by all heroes and passes the same value to the given animation controller,
 * so code reading the flag and that hero's animator agree.
 */
#include "src/character/abilities/SuperLandingAbility.h"

#include "engine/animation/Animator.h"
#include "src/character/AnimationController.h"

namespace Game::Character::Abilities {

namespace {
const int UseSuperheroLandingsHash = engine::Animator::StringToHash("UseSuperheroLandings");
}

void SuperLandingAbility::SetEnabled(bool value, CharacterController::AnimationController& motor)
{
    isEnabled = value;
    RunAbility(value, motor);
}

void SuperLandingAbility::RunAbility(bool value, CharacterController::AnimationController& motor)
{
    motor.SetAnimation(UseSuperheroLandingsHash, value);
}

} // namespace Game::Character::Abilities
