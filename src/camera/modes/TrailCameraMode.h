#pragma once

#include "src/camera/modes/CameraMode.h"
#include "src/camera/modes/FollowCollision.h"
#include "src/camera/modes/TargetPointFollower.h"
#include "src/input/PositionFilter.h"

#include "engine/math/Vector3.h"

namespace Game::Character::Modes {

// What the cameras trailing a moving target share: the start of the follow at Init, the hold behind the
// target after activation and after the Reset input, the turn under the right stick, the quiet spell before
// the automatic re-centring and the choice to turn behind the direction of travel at speed.
class TrailCameraMode : public CameraMode {
public:
    // Seconds the camera is held behind the target after activation, and after the Reset input.
    static constexpr float ActivateHoldTime = 1.0f;
    static constexpr float ResetHoldTime = 0.1f;
    static constexpr float KmhPerMs = 3.6f;

    // At Init, restart the target point at the target (else it glides from where it was).
    bool LerpFromLastPos = true;
    bool dbgRing = false;

    void Init() override;
    void OnActivate() override;
    void Reset() override;

    float AutoRotSpeed() const { return autoRotSpeed; }
    bool AutoCameraVelocityTurn() const { return autoCameraVelocityTurn; }
    // The point the camera follows, trailing the target.
    const engine::Vector3& TargetPoint() const { return follower.point; }

    static void Declare(engine::Declaration<TrailCameraMode>& d);

protected:
    TrailCameraMode() = default;

    engine::Vector3 TargetPosition() const { return Target ? Target->Position() : cameraTarget; }
    engine::Vector3 TargetForward() const { return Target ? Target->Forward() : engine::Vector3::Forward(); }
    // The right stick turns rotX and rotY; moving it restarts the quiet spell and the turn speed.
    void RotateCamera();
    // Counts the quiet spell down (re-armed while the stick was moved lately); true while it lasts.
    bool AutoResetWaits(float deltaTime);
    // The yaw to turn to: along `velocity` above the configured speed, and, once turning, down to a tenth
    // of it; else the present yaw, with the turn speed back at its minimum.
    float TurnGoalYaw(const engine::Vector3& velocity, float speedKmh);

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    engine::Vector3 targetVelocity;
    float rollbackDistance = 0.0f;
    FollowCollision view;
    TargetPointFollower follower;
    // The target point the velocity is measured from.
    engine::Vector3 lastTargetPos;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Input::PositionFilter velocityFilter{TargetPointFollower::FilterSamples, TargetPointFollower::FilterWeight};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
};

} // namespace Game::Character::Modes
