#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace Game::Vehicle {

// The wheels of a vehicle that steer; on the vehicle's root.
class SteeringWheels : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelCollider>> Wheels;

    static void Declare(engine::Declaration<SteeringWheels>& d);
};

} // namespace Game::Vehicle
