#include "engine/core/TypeInfo.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemWeapon.h"
#include "src/weapons/Weapon.h"

namespace Game {

void GameItemAmmo::Declare(engine::Declaration<GameItemAmmo>& d)
{
    d.Inherit<GameItem>().Field("AmmoType", &GameItemAmmo::AmmoType);
}

void GameItemWeapon::Declare(engine::Declaration<GameItemWeapon>& d)
{
    d.Inherit<GameItem>().Field("Weapon", &GameItemWeapon::Weapon);
}

ENGINE_REGISTER_TYPE(Game::GameItemAmmo);
ENGINE_REGISTER_TYPE(Game::GameItemWeapon);

} // namespace Game
