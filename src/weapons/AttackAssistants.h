#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Game::Weapons {

class WeaponController;

// On the shooting states: fires the recorded attack on the first update and, from the end of the first pass
// on, on every update; the weapon's own delay limits the rate.
class ShootingAssistant final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

private:
    WeaponController* weaponController = nullptr;
    bool shooted = false;
};

// On the blow states: asks the weapon to strike with the blow the animator's "Melee" named when the state
// began, once, on its first update.
class MeleeHitAssistant final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

private:
    WeaponController* weaponController = nullptr;
    int previousInteger = 0;
    int meleeAttackState = 0;
};

} // namespace Game::Weapons
