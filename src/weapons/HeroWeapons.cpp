#include "src/weapons/HeroWeapons.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/StatsManager.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

namespace Game::Weapons {

WeaponController* DefaultHeroWeaponController()
{
    Character::CharacterController::Player* hero = Character::PlayerInteractionsManager::Player();
    return hero ? hero->GetComponent<WeaponController>() : nullptr;
}

RangedWeapon* DefaultHeroRangedWeapon()
{
    WeaponController* controller = DefaultHeroWeaponController();
    return controller ? dynamic_cast<RangedWeapon*>(controller->CurrentWeapon()) : nullptr;
}

float HeroStat(StatsList stat)
{
    // No stat table, or none for that stat, reads 0; a factor of 0 would stop the weapon or its damage.
    const float value = StatsManager::GetPlayerStat(stat);
    return value > 0.0f ? value : 1.0f;
}

} // namespace Game::Weapons
