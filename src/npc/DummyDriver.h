#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {
class DriverStatus;
}

namespace Game::NPC {

// The cheap seated driver of a traffic or police vehicle, pooled below the vehicle it drives: what shots at
// the driver hit is its hit box, until the driver has to leave the seat.
class DummyDriver : public engine::Component {
public:
    engine::Ref<Vehicle::DriverStatus> DriverStatus;

    // Throws the driver out of the vehicle as a body (into water at `waterHight` when isOnWater): the vehicle
    // stops and the dummy goes back to its pool, which frees the seat.
    void DropRagdoll(Character::HitEntity* disturber, const engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);

    static void Declare(engine::Declaration<DummyDriver>& d);
};

} // namespace Game::NPC
