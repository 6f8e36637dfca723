#pragma once

#include "src/camera/modes/CameraMode.h"
#include "src/camera/modes/FollowCollision.h"
#include "src/camera/modes/TargetPointFollower.h"
#include "src/input/PositionFilter.h"

namespace Game::Character::Modes {

// The camera behind a driven vehicle: keeps the configured distance, pulls back with speed, turns under the
// right stick and, once left alone, swings round behind the direction of travel. The pose is worked out in
// the physics step and put on the camera after everything has moved, through two moving averages so that the
// bumps of the physics do not shake the view.
class VehicleCameraMode : public CameraMode {
public:
    // Seconds the camera is held behind the vehicle after activation, and after the Reset input.
    static constexpr float ActivateHoldTime = 1.0f;
    static constexpr float ResetHoldTime = 0.1f;

    // At Init, restart the target point at the vehicle (else it glides from where it was).
    bool LerpFromLastPos = true;
    bool dbgRing = false;
    // Sample count and weight of the position, direction, target and velocity filters.
    int filterCount = 2;
    float filterCoef = 0.0f;

    Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // The vehicle's horizontal velocity of the last physics step, units per second.
    const engine::Vector3& TargetVelocity() const { return targetVelocity; }
    float RollbackDistance() const { return rollbackDistance; }
    bool AutoCameraVelocityTurn() const { return autoCameraVelocityTurn; }
    float AutoRotSpeed() const { return autoRotSpeed; }

    static void Declare(engine::Declaration<VehicleCameraMode>& d);

private:
    void RotateCamera();
    void UpdateCollision();
    void UpdateAutoReset();
    // "TargetOffset" in the vehicle's frame: its flattened forward and right, and its own up.
    engine::Vector3 VehicleOffset() const;
    engine::Vector3 VehicleForward() const;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    engine::Vector3 targetVelocity;
    FollowCollision view;
    float rollbackDistance = 0.0f;
    // The target point (its filter is the vehicle position filter).
    TargetPointFollower follower;
    // The vehicle's position at the previous physics step.
    engine::Vector3 lastTargetPos;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Input::PositionFilter camPositionFilter{2, 0.0f};
    Input::PositionFilter camDirectionFilter{2, 0.0f};
    Input::PositionFilter velocityFilter{2, 0.0f};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
};

} // namespace Game::Character::Modes
