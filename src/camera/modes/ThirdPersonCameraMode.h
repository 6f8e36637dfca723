#pragma once

#include "src/camera/modes/CameraMode.h"
#include "src/camera/modes/FollowCollision.h"
#include "src/camera/modes/TargetPointFollower.h"

#include "engine/math/Vector2.h"


namespace Game::Character::Modes {

// The camera on foot: orbits the target at the configured distance around a smoothed target point (with an
// optional elliptical dead zone), turns under rotation input, swings behind a running target, drifts back to
// the default pitch, re-centres on request or after idle time, keeps in front of walls through the view
// collision, and briefly pulls towards the auto-aim target when aiming starts.
class ThirdPersonCameraMode : public CameraMode {
public:
    // Seconds the camera is held behind the target after activation.
    static constexpr float ActivateHoldTime = 1.0f;
    // Seconds the Reset input holds it there.
    static constexpr float ResetHoldTime = 0.1f;
    // Per-frame moves of the target point beyond this count as this much for the follow speed.
    static constexpr float MaxFrameDisplacement = 5.0f;

    float AutoResetTimeout = 1.0f;
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    // At Init, restart the target point at the target (else it glides from where it was).
    bool LerpFromLastPos = true;
    bool dbgRing = false;
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;

    Modes::Type Type() const override { return Modes::Type::ThirdPerson; }
    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    const engine::Vector3& TargetPos() const { return follower.point; }
    float TargetVelocity() const { return targetVelocity; }

    static void Declare(engine::Declaration<ThirdPersonCameraMode>& d);

protected:
    // The configuration component this mode reads, on its own object.
    virtual Config::Config* FindConfiguration() const;

private:
    void RotateCamera(const engine::Vector2& input);
    void UpdateFollow();
    void UpdateDistance();
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset(engine::Vector3& dir);
    void UpdateYRotation();
    void UpdateAutoAim();
    void UpdateCollision();
    engine::Vector2 DeadZone() const;
    // The pitch in degrees, positive looking down.
    float PitchDegrees() const;
    engine::Vector3 TargetForward() const;

    bool rotationInput = false;
    float rotationInputTimeout = 0.0f;
    bool hasRotated = false;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetVelocity = 0.0f;
    FollowCollision view;
    TargetPointFollower follower;
    engine::Vector3 lastTargetPos;
    float activateTimeout = 0.0f;
    float resetTimeout = 0.0f;
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;
};

// The same camera for big heroes, with a configuration of its own.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
public:
    Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }

    static void Declare(engine::Declaration<ThirdPersonCameraModeBIG>& d);

protected:
    Config::Config* FindConfiguration() const override;
};

} // namespace Game::Character::Modes
