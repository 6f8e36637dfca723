#pragma once

#include "src/core/WeaponTypes.h"

namespace Game::Character {

using Weapons::MeleeAttackState;
using Weapons::MeleeWeaponType;
using Weapons::RangedAttackState;
using Weapons::RangedWeaponType;

// What the character's current weapon may do this step; one reused record per character.
struct AttackState {
    Game::Character::MeleeAttackState MeleeAttackState = Game::Character::MeleeAttackState::None;
    Game::Character::RangedAttackState RangedAttackState = Game::Character::RangedAttackState::None;
    Game::Character::RangedWeaponType RangedWeaponType = Game::Character::RangedWeaponType::None;
    Game::Character::MeleeWeaponType MeleeWeaponType = Game::Character::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

} // namespace Game::Character
