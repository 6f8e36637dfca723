/*
 * Splits an attack into a request and its execution, and reacts to what the weapon reports. The
 * Attack overloads only record the method and its target in attackTargetParameters;
 * AttackWithWeapon later reads that record and calls the matching overload on the weapon. The
 * handlers below turn weapon events into sound, muzzle flash, kick, damage and ammunition text.
 */
#include "src/weapons/WeaponController.h"

#include "src/character/Player.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"

namespace Game::Weapons {

// A Victim or Direction from an earlier request stays stored, but is not read under this method.
void WeaponController::Attack()
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(Character::HitEntity* entity)
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const engine::Vector3& direction)
{
    if (!CurrentWeapon())
        return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon()
{
    // The weapon is fetched again because the one in hand may differ from the one at the request.
    // The record is not cleared, so another call repeats the same attack.
    Weapon* weapon = CurrentWeapon();
    if (!weapon)
        return;
    Character::HitEntity* owner = Owner.Get();
    switch (attackTargetParameters.AttackMethod) {
    case AttackMethod::Attack:
        weapon->Attack(owner);
        break;
    case AttackMethod::AttackByDirection:
        weapon->Attack(owner, attackTargetParameters.Direction);
        break;
    case AttackMethod::AttackEntity:
        weapon->Attack(owner, attackTargetParameters.Victim.Get());
        break;
    default:
        engine::Log::Error("Unsupported attack method!");
        break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState)
{
    // The cast gives null for an empty hand or another kind of weapon, and the call then does
    // nothing.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(CurrentWeapon()))
        melee->MeleeAttack(attackState);
}

void WeaponController::PerformAttackEvent(Weapon* weapon)
{
    weapon->PlayAttackSound(AudioSource.Get());
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon)) {
        MakeShotFlash(ranged->Muzzle.Get(), ranged->ShotSfx);
        MakeShotFireKick(ranged->FireKickPower);
    }
}

void WeaponController::InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                                          engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction)
{
    if (!victim)
        return;
    // The multiplier needs both a player and a melee weapon: at 1.5, a Damage of 20 lands as 30,
    // while a firearm's 20 stays 20.
    const float multiplier = player && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    victim->OnHit(weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::AmmoChanged(Weapon* weapon)
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon))
        UpdateAmmoText(*ranged);
}

void WeaponController::RechargeStarted(Weapon* weapon)
{
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon))
        ranged->PlayRechargeSound(AudioSource.Get());
}

} // namespace Game::Weapons
