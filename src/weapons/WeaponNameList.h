/*
 * Gives each weapon identity a fixed number and pairs it with its text name in a table, so code
 * can go from one to the other. The enumeration and the table are separate lists that have to be
 * extended together.
 */
#pragma once

#include "src/core/NamedMember.h"

namespace Game {

// The identity of every weapon, used by kills, quests and combos; SuperKick and Ability name kills made by
// the hero's abilities. A member's name is also a profile key of the weapon.
enum class WeaponNameList {
    // The negative values are not weapons one can hold; weapons count from 0 without gaps.
    SuperKick = -11,
    Ability = -10,
    Any = -2,
    None = -1,
    // A value-initialized WeaponNameList is Fists, not None, because Fists is zero.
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
    PlasmaBlades = 25,
};

// Search this table by value, not by index: the four negative members come first, so Fists (0)
// stands at index 4 and SuperKick (-11) at index 0. Changing a string changes a profile key, even
// if the enumerator keeps its number.
inline constexpr NamedMember<WeaponNameList> WeaponNameListMembers[] = {
    {WeaponNameList::SuperKick, "SuperKick"},
    {WeaponNameList::Ability, "Ability"},
    {WeaponNameList::Any, "Any"},
    {WeaponNameList::None, "None"},
    {WeaponNameList::Fists, "Fists"},
    {WeaponNameList::Baton, "Baton"},
    {WeaponNameList::Bat, "Bat"},
    {WeaponNameList::SmallKnife, "SmallKnife"},
    {WeaponNameList::Crowbar, "Crowbar"},
    {WeaponNameList::GolfClub, "GolfClub"},
    {WeaponNameList::Knife, "Knife"},
    {WeaponNameList::Axe, "Axe"},
    {WeaponNameList::CompactPistol, "CompactPistol"},
    {WeaponNameList::Revolver, "Revolver"},
    {WeaponNameList::HeavyPistol, "HeavyPistol"},
    {WeaponNameList::Carbine, "Carbine"},
    {WeaponNameList::BattleRifle, "BattleRifle"},
    {WeaponNameList::MachineGun, "MachineGun"},
    {WeaponNameList::Shotgun, "Shotgun"},
    {WeaponNameList::ShortShotgun, "ShortShotgun"},
    {WeaponNameList::CombatShotgun, "CombatShotgun"},
    {WeaponNameList::MachinePistol, "MachinePistol"},
    {WeaponNameList::Launcher, "Launcher"},
    {WeaponNameList::Blaster, "Blaster"},
    {WeaponNameList::Lasergun, "Lasergun"},
    {WeaponNameList::Railgun, "Railgun"},
    {WeaponNameList::FLASH, "FLASH"},
    {WeaponNameList::RPG, "RPG"},
    {WeaponNameList::Minigun, "Minigun"},
    {WeaponNameList::PlasmaBlades, "PlasmaBlades"},
};

} // namespace Game
