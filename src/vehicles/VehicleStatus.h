#pragma once

#include "src/character/HitEntity.h"

namespace Game::Vehicle {

// The damageable part of a vehicle; its parent is the vehicle's root object, the one the pool owns.
class VehicleStatus : public Character::HitEntity {
public:
    // The vehicle's present driver; none when it is empty.
    HitEntity* GetVehicleDriver() const;
    // Whether the view collision looks through the vehicle, as it does while the hero drives it.
    void SetCameraIgnoreCollision(bool ignore);

    static void Declare(engine::Declaration<VehicleStatus>& d) { d.Inherit<Character::HitEntity>(); }
};

} // namespace Game::Vehicle
