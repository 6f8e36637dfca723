#pragma once

#include "src/camera/modes/CameraMode.h"
#include "src/camera/modes/FollowCollision.h"
#include "src/camera/modes/TargetPointFollower.h"
#include "src/input/PositionFilter.h"

#include "engine/math/Vector3.h"

namespace Game::Character::Modes {

// The camera of a flight on the rope or a glide: follows like the camera on foot, turns under the right stick,
// pulls back with speed, and re-centres itself behind the flight and in line with it, pitch included.
class FlyCameraMode : public CameraMode {
public:
    static constexpr float ActivateHoldTime = 1.0f;
    static constexpr float ResetHoldTime = 0.1f;
    static constexpr float KmhPerMs = 3.6f;

    bool LerpFromLastPos = true;
    bool dbgRing = false;

    Modes::Type Type() const override { return Modes::Type::Fly; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    float AutoRotSpeed() const { return autoRotSpeed; }

    static void Declare(engine::Declaration<FlyCameraMode>& d);

private:
    void RotateCamera();
    void UpdateDistance();
    void UpdateDir();
    void UpdateAutoReset();
    // The elevation (as rotY) of the filtered flight direction.
    float FlightElevation() const;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    engine::Vector3 targetVelocity;
    float rollbackDistance = 0.0f;
    FollowCollision collisionStep;
    TargetPointFollower follower;
    engine::Vector3 lastTargetPos;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    Input::PositionFilter velocityFilter{TargetPointFollower::FilterSamples, TargetPointFollower::FilterWeight};
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.0f;
};

} // namespace Game::Character::Modes
