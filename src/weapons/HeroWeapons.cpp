#include "src/weapons/HeroWeapons.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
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

float HeroStat(StatsList) { return 1.0f; }

} // namespace Game::Weapons
