#pragma once

#include "src/camera/modes/TrailCameraMode.h"

#include "engine/math/Quaternion.h"

namespace Game::Character::Modes {

// The camera behind a driven vehicle: keeps the configured distance, pulls back with speed, turns under the
// right stick and, once left alone, swings round behind the direction of travel. The pose is worked out in
// the physics step and put on the camera after everything has moved, through two moving averages so that the
// bumps of the physics do not shake the view. Between steps the camera is shown on its way from the pose of
// the step before to the last one, as the interpolated vehicle is drawn; each step sees the stepped pose.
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

    // Restarts both pose filters, and the step they are shown from, at the camera's pose.
    void ResetPoseFilters();
    // Before a step: the camera back from the blend it shows to the stepped pose, unless something else (the
    // switch between modes, an effect) has placed it since.
    void ShowSteppedPose();

    Input::PositionFilter camPositionFilter{2, 0.0f};
    Input::PositionFilter camDirectionFilter{2, 0.0f};
    // The filtered pose before the last physics step.
    engine::Vector3 stepStartPosition;
    engine::Vector3 stepStartDirection = engine::Vector3::Forward();
    // The blended pose PostUpdate put on the camera, while it stands there.
    engine::Vector3 shownPosition;
    engine::Quaternion shownRotation;
    bool showing = false;
};

} // namespace Game::Character::Modes
