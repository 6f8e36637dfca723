/*
 * Turns animation states into weapon attacks. On entry each behaviour looks up the
 * WeaponController on the animator's object, keeps the pointer for later entries and resets its
 * flag; the updates then use the flag to decide when to call the controller. Without a controller
 * the states play on with no attack.
 */
#include "src/weapons/AttackAssistants.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/core/GameManager.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/WeaponController.h"

namespace Game::Weapons {

namespace {
// A behaviour lives as long as its animator, and the controller sits on the animator's object.
WeaponController* FindController(const engine::Animator& animator, bool report)
{
    WeaponController* found = animator.GetComponent<WeaponController>();
    if (!found && report)
        engine::Log::Error("Can't find WeaponController");
    return found;
}
} // namespace

void ShootingAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (!weaponController)
        weaponController = FindController(animator, true);
    // The animation speed is the inverse of the weapon's delay: 0.25 s between attacks gives a
    // speed of 4.
    if (weaponController)
        if (const Weapon* weapon = weaponController->CurrentWeapon())
            animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, int)
{
    if (!shooted) {
        if (weaponController)
            weaponController->AttackWithWeapon();
        shooted = true;
    }
    // Clearing the flag after the attack check lets the next update attack: one ending at 0.92
    // clears it, and the following one fires.
    if (info.normalizedTime > 0.9f)
        shooted = false;
}

void MeleeHitAssistant::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    previousInteger = 0;
    // Read once on entry, so a later change of the parameter does not alter the blow under way.
    meleeAttackState = animator.GetInteger("Melee");
    if (!weaponController)
        weaponController = FindController(animator, Managers::GameManager::ShowDebugs);
}

void MeleeHitAssistant::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int)
{
    if (previousInteger != 0)
        return;
    // Set before the controller is looked up, so a failed lookup is not repeated until the state
    // is entered again.
    previousInteger = 1;
    if (!weaponController)
        weaponController = FindController(animator, Managers::GameManager::ShowDebugs);
    if (weaponController)
        weaponController->MeleeWeaponAttack(meleeAttackState);
}

ENGINE_REGISTER_BEHAVIOUR(ShootingAssistant, "ShootingAssistant");
ENGINE_REGISTER_BEHAVIOUR(MeleeHitAssistant, "MeleeHitAssistant");

} // namespace Game::Weapons
