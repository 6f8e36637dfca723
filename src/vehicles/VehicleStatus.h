#pragma once

#include "src/character/HitEntity.h"

namespace Game::Vehicle {

// The damageable part of a vehicle; its parent is the vehicle's root object, the one the pool owns.
class VehicleStatus : public Character::HitEntity {
public:
    static void Declare(engine::Declaration<VehicleStatus>& d) { d.Inherit<Character::HitEntity>(); }
};

} // namespace Game::Vehicle
