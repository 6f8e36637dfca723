#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The identity of every weapon, used by kills, quests and combos; SuperKick and Ability name kills made by
// the hero's abilities. A member's name is also a profile key of the weapon.
ENGINE_ENUM(WeaponNameList,
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    Fists = 0,
    Baton = 1,
    Bat = 2,
    SmallKnife = 3,
    Crowbar = 4,
    GolfClub = 5,
    Knife = 6,
    Axe = 7,
    CompactPistol = 8,
    Revolver = 9,
    HeavyPistol = 10,
    Carbine = 11,
    BattleRifle = 12,
    MachineGun = 13,
    Shotgun = 14,
    ShortShotgun = 15,
    CombatShotgun = 16,
    MachinePistol = 17,
    Launcher = 18,
    Blaster = 19,
    Lasergun = 20,
    Railgun = 21,
    FLASH = 22,
    RPG = 23,
    Minigun = 24,
    PlasmaBlades = 25
);

} // namespace Game
