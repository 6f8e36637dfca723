#pragma once

#include "src/character/HitEntity.h"

namespace Game::Vehicle {

// The damageable stand-in of whoever drives a vehicle; its faction is Player while the hero drives.
class DriverStatus : public Character::HitEntity {
public:
    static void Declare(engine::Declaration<DriverStatus>& d) { d.Inherit<Character::HitEntity>(); }
};

} // namespace Game::Vehicle
