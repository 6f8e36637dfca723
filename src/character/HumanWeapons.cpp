// The body's weapon operations: the attack record and the requests forwarded to the weapon controller.
#include "src/character/Human.h"

#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

namespace Game::Character {

namespace {
constexpr const char* FistsName = "Fists";
}

// Rebuilds the record from the weapon in hand and returns a reference to the member itself, so the
// next call overwrites what an earlier caller still holds.
AttackState& Human::UpdateAttackState(bool attack)
{
    // Starting from defaults keeps the last step's weapon and permissions from leaking into this
    // one.
    attackState = AttackState{};
    const Weapons::WeaponController* controller = weaponController.Get();
    Weapons::Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weapon);
    if (ranged)
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    // A firearm's type is reported even without an attack; the melee type is filled in only past
    // this point.
    if (!attack)
        return attackState;
    if (ranged) {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        // A firearm in hand keeps the aim in every state, but only Shoot permits the attack.
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<Weapons::MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        // During the cooldown the body keeps aiming while CanAttack stays at its default.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
            attackState.Aim = true;
        } else {
            // The state is carried over by its numeric value, so the numbering on both sides has
            // to agree.
            attackState.MeleeAttackState = static_cast<MeleeAttackState>(melee->GetMeleeAttackState());
            if (attackState.MeleeAttackState != MeleeAttackState::None && attackState.MeleeAttackState != MeleeAttackState::Idle) {
                attackState.CanAttack = true;
                attackState.Aim = true;
            }
        }
    }
    return attackState;
}

// The attack forms, Aim, ChangeTypeOfWeapon, GetRangedWeaponType and CheckWeaponAmmoExist expect a
// weapon controller; the other methods here check for one first.
void Human::Attack() { weaponController->Attack(); }

void Human::Attack(HitEntity* entity) { weaponController->Attack(entity); }

void Human::Attack(const engine::Vector3& direction) { weaponController->Attack(direction); }

void Human::Aim(bool status)
{
    if (status)
        weaponController->Aim();
    else
        weaponController->Hold();
}

Weapons::WeaponArchetype Human::GetWeaponType() const
{
    const Weapons::WeaponController* controller = weaponController.Get();
    const Weapons::Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    return weapon ? weapon->Archetype : Weapons::WeaponArchetype::Melee;
}

Weapons::RangedWeaponType Human::GetRangedWeaponType() const
{
    const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weaponController->CurrentWeapon());
    // A melee weapon or an empty hand gives None, since the cast yields null for both.
    return ranged ? ranged->RangedWeaponType : Weapons::RangedWeaponType::None;
}

bool Human::ChangeTypeOfWeapon(Weapons::WeaponArchetype archetype)
{
    return weaponController->ActivateWeaponByType(archetype);
}

bool Human::CheckWeaponAmmoExist() const
{
    const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weaponController->CurrentWeapon());
    // A firearm with 0 rounds gives false and one with 1 gives true; a melee weapon or no weapon
    // also gives true, having nothing to run out of.
    return !ranged || ranged->AmmoCount() > 0;
}

void Human::CheckReloadOnWakeUp()
{
    if (Weapons::WeaponController* controller = weaponController.Get())
        controller->CheckReloadOnWakeUp();
}

void Human::SwimWithFists()
{
    Weapons::WeaponController* controller = weaponController.Get();
    // A weapon found here implies a controller, which is why the condition below tests the weapon
    // first and then uses the controller unchecked.
    const Weapons::Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    // A pooled copy of the fists is named "Fists(Clone)": the fists' slot tells them apart, the name only a
    // character without slots.
    if (weapon && !controller->HoldsFists() && weapon->gameObject().Name() != FistsName)
        controller->ActivateFists();
}

} // namespace Game::Character
