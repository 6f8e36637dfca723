#pragma once

#include "src/progress/GameItem.h"

namespace Game {

namespace Weapons {
class Weapon;
}

// A weapon item: the weapon template a slot equipped with it holds.
class GameItemWeapon : public GameItem {
public:
    engine::Ref<Weapons::Weapon> Weapon;

    static void Declare(engine::Declaration<GameItemWeapon>& d);
};

} // namespace Game
