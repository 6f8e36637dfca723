/*
 * Sets up ammunition and weapon items and tells whether an item matches given parameters. An
 * ammunition item asks the current ammo reserves, when there are any, to create a container for
 * it. A weapon item widens the shared scale of the shop's bars, so that scale depends on which
 * weapons have been initialised.
 */
#include "engine/core/TypeInfo.h"
#include "src/progress/AmmoReserves.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemWeapon.h"

#include <algorithm>

namespace Game {

void GameItemAmmo::Init()
{
    if (IAmmoReserves* ammo = IAmmoReserves::Find())
        ammo->CreateContainer(*this);
}

bool GameItemAmmo::SameParametrWithOther(const ItemParameters& parametrs) const
{
    return ParameterIs(parametrs, 0, AmmoType);
}

void GameItemAmmo::Declare(engine::Declaration<GameItemAmmo>& d)
{
    d.Inherit<GameItem>().Field("AmmoType", &GameItemAmmo::AmmoType).Field("ammoPrefab", &GameItemAmmo::ammoPrefab);
}

void GameItemWeapon::Init()
{
    const IWeaponTemplate* weapon = Weapon.Get();
    if (!weapon)
        return;
    // With a maximum of 120 so far, a template damage of 450 gives 300.
    maxDamage = std::min(std::max(maxDamage, weapon->TemplateDamage()), DamageLimit);
    // Zero means no delay seen yet; without that test no positive delay could ever replace the
    // starting 0.
    if (minAttackDelay == 0.0f || weapon->TemplateAttackDelay() < minAttackDelay)
        minAttackDelay = weapon->TemplateAttackDelay();
}

bool GameItemWeapon::SameParametrWithOther(const ItemParameters& parametrs) const
{
    return ParameterIs<const IWeaponTemplate*>(parametrs, 0, Weapon.Get());
}

Weapons::AmmoTypes GameItemWeapon::AmmoType() const
{
    const IWeaponTemplate* weapon = Weapon.Get();
    return weapon ? weapon->TemplateAmmoType() : Weapons::AmmoTypes::None;
}

void GameItemWeapon::Declare(engine::Declaration<GameItemWeapon>& d)
{
    d.Inherit<GameItem>().Field("Weapon", &GameItemWeapon::Weapon);
}

ENGINE_REGISTER_TYPE(Game::GameItemAmmo);
ENGINE_REGISTER_TYPE(Game::GameItemWeapon);

} // namespace Game
