#pragma once

#include "src/core/NamedMember.h"

namespace Game {

// The hero's upgradable stats. A member's name is the profile key of the upgrade points spent on it.
enum class StatsList {
    none = -1,
    Health = 0,
    HealthRegeneration = 1,
    Stamina = 2,
    StaminaRegeneration = 3,
    DrivingMaxSpeed = 4,
    CarAcceleration = 5,
    MeleeWeaponDamage = 6,
    MeleeWeaponAttackSpeed = 7,
    ScatterBullets = 8,
    SpecialWeaponDamage = 9,
    SpecialWeaponStaminaCost = 10,
    SuperFlySpeedMult = 11,
    SuperFlySprintStaminaCost = 12,
    ExplosionDamageMult = 13,
    ExplosionForceMult = 14,
    BulletsDefence = 15,
    EnergyDefence = 16,
    ExplosionsDefence = 17,
    SpecialStat1 = 18,
    SpecialStat2 = 19,
    SpecialStat3 = 20,
    HealthPickupChance = 21,
    BodyArmorPickupChance = 22,
};

inline constexpr NamedMember<StatsList> StatsListMembers[] = {
    {StatsList::none, "none"},
    {StatsList::Health, "Health"},
    {StatsList::HealthRegeneration, "HealthRegeneration"},
    {StatsList::Stamina, "Stamina"},
    {StatsList::StaminaRegeneration, "StaminaRegeneration"},
    {StatsList::DrivingMaxSpeed, "DrivingMaxSpeed"},
    {StatsList::CarAcceleration, "CarAcceleration"},
    {StatsList::MeleeWeaponDamage, "MeleeWeaponDamage"},
    {StatsList::MeleeWeaponAttackSpeed, "MeleeWeaponAttackSpeed"},
    {StatsList::ScatterBullets, "ScatterBullets"},
    {StatsList::SpecialWeaponDamage, "SpecialWeaponDamage"},
    {StatsList::SpecialWeaponStaminaCost, "SpecialWeaponStaminaCost"},
    {StatsList::SuperFlySpeedMult, "SuperFlySpeedMult"},
    {StatsList::SuperFlySprintStaminaCost, "SuperFlySprintStaminaCost"},
    {StatsList::ExplosionDamageMult, "ExplosionDamageMult"},
    {StatsList::ExplosionForceMult, "ExplosionForceMult"},
    {StatsList::BulletsDefence, "BulletsDefence"},
    {StatsList::EnergyDefence, "EnergyDefence"},
    {StatsList::ExplosionsDefence, "ExplosionsDefence"},
    {StatsList::SpecialStat1, "SpecialStat1"},
    {StatsList::SpecialStat2, "SpecialStat2"},
    {StatsList::SpecialStat3, "SpecialStat3"},
    {StatsList::HealthPickupChance, "HealthPickupChance"},
    {StatsList::BodyArmorPickupChance, "BodyArmorPickupChance"},
};

} // namespace Game
