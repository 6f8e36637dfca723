#pragma once

#include "src/progress/StatsList.h"

namespace Game::Weapons {

class WeaponController;
class RangedWeapon;

// The default hero's weapon controller; none without a hero.
WeaponController* DefaultHeroWeaponController();
// The default hero's weapon in hand when it is a firearm; none otherwise.
RangedWeapon* DefaultHeroRangedWeapon();
// The hero's upgradable stat as a factor of the weapons; neutral (1) without a stat table or an entry for it.
float HeroStat(StatsList stat);

} // namespace Game::Weapons
