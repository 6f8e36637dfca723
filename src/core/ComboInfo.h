#pragma once

#include "engine/core/Object.h"
#include "src/core/WeaponNameList.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Combat {

// One kill combo as it stands after a kill: the weapon it was made with, its multiplier and the last victim.
class ComboInfo {
public:
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    int ComboMultiplier = 0;
    engine::Ref<Character::HitEntity> LastVictim;
};

} // namespace Game::Combat
