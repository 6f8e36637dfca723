#pragma once

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Character::Abilities {

// Whether the hero lands like a superhero; the landing handling of the hero's step reads it.
class SuperLandingAbility {
public:
    static bool IsEnabled() { return isEnabled; }
    static void SetEnabled(bool value, CharacterController::AnimationController& motor);

private:
    static void RunAbility(bool value, CharacterController::AnimationController& motor);
    static inline bool isEnabled = false;
};

} // namespace Game::Character::Abilities
