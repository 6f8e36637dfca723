#pragma once

#include "src/character/Human.h"

namespace Game::Character::CharacterController {

// The controlled hero.
class Player : public Human {
public:
    // Heals within the health's maximum.
    void AddHealth(float amount);

    static void Declare(engine::Declaration<Player>& d);
};

} // namespace Game::Character::CharacterController
