#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Weapons {

ENGINE_ENUM(WeaponArchetype, Ranged = 0, Grenade = 1, Melee = 2);

// The slot family of a weapon.
ENGINE_ENUM(WeaponTypes, None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5);

ENGINE_ENUM(AmmoTypes,
    None = -1,
    mm9 = 0,
    cal357 = 1,
    mm556 = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9
);

// A firearm's kind, also the animator's weapon pose; Shotgun fires pellets.
ENGINE_ENUM(RangedWeaponType,
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9
);

ENGINE_ENUM(ShotSFXType, None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2);

enum class RangedAttackState { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

// The melee weapon's animator pose.
ENGINE_ENUM(MeleeWeaponType, Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3);

// A blow's animation state id: punches 0-6, stabs 20-22, double-arm hits 30-32, battle-axe hits 40-41, kicks
// 100-105 and the ground smash; None and Idle are no blows.
enum class MeleeAttackState { None = -2, Idle = -1, GroundSmash = 125 };

} // namespace Game::Weapons
