/*
 * Makes a firearm count and spend its shots as hero stamina. The shot count is worked out from the
 * stamina on each call, and the base class's cartridge count serves when there is no stamina or no
 * cost per shot.
 */
#include "src/weapons/EnergyAmmoRangedWeapon.h"

#include "engine/core/TypeInfo.h"
#include "src/core/CharacterStat.h"

namespace Game::Weapons {

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const
{
    // Partial shots are dropped: 10 stamina at 3 per shot gives 3. The cost check also prevents a
    // division by zero.
    if (const Character::CharacterStat* stamina = HeroStamina(); stamina && EnergyPerShot > 0.0f)
        return static_cast<int>(stamina->Current / EnergyPerShot);
    return ammoInCartridgeCount;
}

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState()
{
    if (const std::optional<RangedAttackState> held = HeldAttackState())
        return *held;
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount)
{
    // Any negative amount costs one EnergyPerShot, whatever its size.
    if (amount < 0 && WeaponOwner()) {
        if (Character::CharacterStat* stamina = player ? HeroStamina() : nullptr)
            stamina->Change(-EnergyPerShot);
    } else {
        SetAmmoInCartridgeCount(AmmoInCartridgeCount() + amount);
    }
    AmmoChangedEvent.Invoke(this);
}

void EnergyAmmoRangedWeapon::Declare(engine::Declaration<EnergyAmmoRangedWeapon>& d)
{
    d.Inherit<RangedWeapon>().Field("EnergyPerShot", &EnergyAmmoRangedWeapon::EnergyPerShot);
}

ENGINE_REGISTER_TYPE(Game::Weapons::EnergyAmmoRangedWeapon);

} // namespace Game::Weapons
