#pragma once

#include "src/progress/GameItem.h"
#include "src/weapons/WeaponTypes.h"

namespace Game {

// An ammunition item: what it stocks. Its owned count in the shop store is the reserve of that ammunition.
class GameItemAmmo : public GameItem {
public:
    Weapons::AmmoTypes AmmoType = Weapons::AmmoTypes::None;

    static void Declare(engine::Declaration<GameItemAmmo>& d);
};

} // namespace Game
