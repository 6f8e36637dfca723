#include "src/npc/NPCAttackAssistants.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/weapons/Weapon.h"

#include <cmath>

namespace Game::NPC {

namespace {
// Passes a shot waits for before the state may fire again.
constexpr float RearmTime = 0.9f;

// Looked up as each state begins: the NPC's brain (and with it its weapons) changes as it is pooled and alarmed.
SmartHumanoidWeaponController* FindController(const engine::Animator& animator)
{
    const BaseNPC* npc = animator.GetComponent<BaseNPC>();
    const auto* brain = npc ? dynamic_cast<const SmartHumanoidController*>(npc->CurrentController()) : nullptr;
    return brain ? brain->WeaponController.Get() : nullptr;
}
} // namespace

void NPCShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    weaponController = FindController(animator);
    if (const SmartHumanoidWeaponController* controller = weaponController.Get())
        if (const Weapons::Weapon* weapon = controller->CurrentWeapon())
            // A weapon without a delay would make the state infinitely fast.
            animator.SetFloat("ShootSpeed", weapon->AttackDelay > 0.0f ? 1.0f / weapon->AttackDelay : 1.0f);
    shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, int)
{
    const float pass = info.normalizedTime - std::floor(info.normalizedTime);
    if (pass >= RearmTime) {
        shooted = false;
        return;
    }
    if (shooted)
        return;
    shooted = true;
    if (SmartHumanoidWeaponController* controller = weaponController.Get())
        controller->InvokedAttack();
}

void NPCMeleeHitAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    weaponController = FindController(animator);
    meleeAttackState = animator.GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int)
{
    if (hitted)
        return;
    if (SmartHumanoidWeaponController* controller = weaponController.Get())
        hitted = controller->MeleeWeaponAttack(meleeAttackState);
}

ENGINE_REGISTER_BEHAVIOUR(NPCShootingAssistant, "NPCShootingAssistant");
ENGINE_REGISTER_BEHAVIOUR(NPCMeleeHitAssistant, "NPCMeleeHitAssistant");

} // namespace Game::NPC
