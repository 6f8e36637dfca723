#pragma once

namespace Game::Character {

enum class MeleeAttackState { None = -2, Idle = -1, GroundSmash = 125 };
enum class RangedAttackState { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };
enum class RangedWeaponType { None = -1 };

struct MeleeWeapon {
    enum class MeleeWeaponType { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };
};

// What the character's current weapon may do this step; one reused record per character.
struct AttackState {
    Game::Character::MeleeAttackState MeleeAttackState = Game::Character::MeleeAttackState::None;
    Game::Character::RangedAttackState RangedAttackState = Game::Character::RangedAttackState::None;
    Game::Character::RangedWeaponType RangedWeaponType = Game::Character::RangedWeaponType::None;
    MeleeWeapon::MeleeWeaponType MeleeWeaponType = MeleeWeapon::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;
};

} // namespace Game::Character
