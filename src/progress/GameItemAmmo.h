#pragma once

#include "src/core/WeaponTypes.h"
#include "src/progress/GameItem.h"

namespace Game {

// An ammunition item: what it stocks. Its owned count in the shop store is the reserve of that ammunition.
class GameItemAmmo : public GameItem {
public:
    Weapons::AmmoTypes AmmoType = Weapons::AmmoTypes::None;
    engine::Ref<engine::GameObject> ammoPrefab;

    // Makes sure the hero has a reserve of this ammunition.
    void Init() override;
    // Parameter 0: the ammunition type.
    bool SameParametrWithOther(const ItemParameters& parametrs) const override;

    static void Declare(engine::Declaration<GameItemAmmo>& d);
};

} // namespace Game
