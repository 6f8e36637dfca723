#pragma once

#include "src/character/HitEntity.h"

namespace Game::Character {

// The damageable body of a walking character; the hero is its only subclass.
class Human : public HitEntity {
public:
    // Driven from elsewhere: such a body never counts as the registry's player.
    bool Remote = false;

    static void Declare(engine::Declaration<Human>& d);
};

} // namespace Game::Character
