#pragma once

#include "src/vehicles/VehicleModel.h"

namespace Game::Vehicle {

class MotorcicleHandsPositionController;

// A motorbike's model data: the handlebar and how far it turns at full steer, where the front wheel sits,
// the rider's arm poses on the handlebar and how far the bike leans into a turn.
class MotorcycleSpecific : public CarSpecific {
public:
    static constexpr float IKDriverUpdateTime = 3.0f;

    engine::Ref<engine::GameObject> DriverModel;
    engine::Ref<engine::Transform> Helm;
    // Degrees of the handlebar at full steer.
    float HelmAngle = 40.0f;
    engine::Ref<engine::Transform> FrontWheelPoint;
    engine::Ref<MotorcicleHandsPositionController> HandsController;
    // Degrees.
    float MaxLeanAngle = 35.0f;

    static void Declare(engine::Declaration<MotorcycleSpecific>& d);
};

} // namespace Game::Vehicle
