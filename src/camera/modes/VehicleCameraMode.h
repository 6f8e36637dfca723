#pragma once

#include "src/camera/modes/TrailCameraMode.h"

namespace Game::Character::Modes {

// The camera behind a driven vehicle: keeps the configured distance, pulls back with speed, turns under the
// right stick and, once left alone, swings round behind the direction of travel. The pose is worked out in
// the physics step and put on the camera after everything has moved, through two moving averages so that the
// bumps of the physics do not shake the view.
class VehicleCameraMode : public TrailCameraMode {
public:
    // Sample count and weight of the position, direction, target and velocity filters.
    int filterCount = 2;
    float filterCoef = 0.0f;

    Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // The vehicle's horizontal velocity of the last physics step, units per second.
    const engine::Vector3& TargetVelocity() const { return targetVelocity; }
    float RollbackDistance() const { return rollbackDistance; }

    static void Declare(engine::Declaration<VehicleCameraMode>& d);

private:
    void UpdateCollision();
    void UpdateAutoReset();
    // "TargetOffset" in the vehicle's frame: its flattened forward and right, and its own up.
    engine::Vector3 VehicleOffset() const;

    Input::PositionFilter camPositionFilter{2, 0.0f};
    Input::PositionFilter camDirectionFilter{2, 0.0f};
};

} // namespace Game::Character::Modes
