#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace Game::NPC {

class SmartHumanoidWeaponController;

// On an NPC's shooting state: the state plays once per weapon delay ("ShootSpeed") and fires the recorded
// attack once a pass, at its start.
class NPCShootingAssistant final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

private:
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    bool shooted = false;
};

// On an NPC's blow states: opens the blow the animator's "Melee" named when the state began, on the first
// update the weapon in hand can strike.
class NPCMeleeHitAssistant final : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

private:
    engine::Ref<SmartHumanoidWeaponController> weaponController;
    int meleeAttackState = 0;
    bool hitted = false;
};

} // namespace Game::NPC
