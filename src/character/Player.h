#pragma once

#include "src/character/Human.h"

namespace Game::Character::CharacterController {

// The controlled hero.
class Player : public Human {
public:
    enum class MoveState { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // The resting move state: on foot or in flight.
    MoveState defMoveState = MoveState::Default;
    // Walking to a vehicle to get in.
    bool MoveToCar = false;

    // Drowns the hero in water while it is a transformer or sits in a vehicle: all its health in
    // DamagePerDrow seconds. False when it is not drowning.
    bool CheckDrowning();

    // Heals within the health's maximum.
    void AddHealth(float amount);

    static void Declare(engine::Declaration<Player>& d);
};

} // namespace Game::Character::CharacterController
