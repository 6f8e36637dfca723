/*
 * Orbits a smoothed follow point using two angles, rotX for yaw and rotY for elevation, from which
 * PostUpdate rebuilds the camera's pose. The fixed step samples the target, works out collision
 * and moves the follow point. PostUpdate then applies input, the swing behind a running target,
 * the look point and the pitch return, before UpdateDir writes the rig and auto-aim bends the
 * result. The two phases meet in the follow point, the collision view and targetDistance.
 */
#include "src/camera/modes/ThirdPersonCameraMode.h"

#include "src/camera/DebugDraw.h"
#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/config/ThirdPersonConfigBIG.h"
#include "src/camera/modes/AutoAim.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

namespace {

// Compared with a yaw in radians, so about 5.7 degrees.
constexpr float RecentreDone = 0.1f;
// Multiplies AutoResetSpeed: at a speed of 1 and a frame of 0.02 s, a fifth of the remaining turn
// is covered.
constexpr float RecentreRate = 10.0f;
constexpr float FollowShare = 0.2f;
constexpr float PitchReturnMinSpeed = 0.1f;

} // namespace

Config::Config* ThirdPersonCameraMode::FindConfiguration() const { return GetComponent<Config::ThirdPersonConfig>(); }

void ThirdPersonCameraMode::Init()
{
    CameraMode::Init();
    // Without a target the last look point stands in, so the filter and the follow point still get
    // a defined start.
    const Vector3 target = Target ? Target->Position() : cameraTarget;
    if (LerpFromLastPos)
        follower.point = target;
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = FindConfiguration();
    lastTargetPos = target;
    targetVelocity = 0.0f;
    if (dbgRing)
        follower.ShowRing();
    follower.Reset(target);
    Utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void ThirdPersonCameraMode::OnActivate()
{
    if (config)
        config->SetCameraMode(DefaultConfiguration);
    targetVelocity = 0.0f;
    activateTimeout = ActivateHoldTime;
}

// Nothing moves here: arming the timer makes UpdateDir override yaw and pitch until it runs out.
void ThirdPersonCameraMode::Reset() { activateTimeout = ActivateHoldTime; }

// Reads the configuration unchecked, so callers test it first.
Vector2 ThirdPersonCameraMode::DeadZone() const { return config->GetVector2("DeadZone"); }

void ThirdPersonCameraMode::GameUpdate()
{
    CameraMode::GameUpdate();
    // With neither spring nor dead zone the point belongs exactly on the filtered target, so it is
    // set there directly.
    if (config && config->GetFloat("Spring") <= 0.0f && DeadZone().SqrMagnitude() <= Mathf::Epsilon)
        follower.point = follower.Filtered();
    UpdateTargetDummy();
}

void ThirdPersonCameraMode::FixedStepUpdate()
{
    if (!config || !Target || !RigCamera)
        return;
    // The sample opens the step, collision is worked out around the point as the previous step
    // left it, and the point moves last.
    follower.AddSample(Target->Position());
    UpdateCollision();
    follower.Follow(RigTransform(), config->GetFloat("Spring"), DeadZone(), engine::Time::DeltaTime());
}

void ThirdPersonCameraMode::UpdateCollision()
{
    view.Step(collision.Get(), follower.point + GetOffsetPos(), GetTargetHeadPos(), RigTransform().Forward(),
              config->GetFloat("Distance"), targetDistance, engine::Time::DeltaTime());
}

void ThirdPersonCameraMode::PostUpdate()
{
    // Disabled input stops the whole camera update, not just the turning: neither pose nor field
    // of view is written.
    if (disableInput || !InputManager || !config || !RigCamera)
        return;
    // The short hold replaces whatever is left of an activation hold, even if that was longer.
    if (InputManager->GetInput(InputType::Reset, false))
        activateTimeout = ResetHoldTime;
    UpdateFOV();
    if (InputManager->GetInput(InputType::Rotate).Valid)
        RotateCamera(InputManager->GetInput(InputType::Rotate, Vector2{}));
    // The order matters: UpdateFollow measures the speed that gates UpdateYRotation,
    // UpdateDistance sets the look point UpdateDir places the rig around, and auto-aim comes last
    // because UpdateDir would overwrite its turn.
    UpdateFollow();
    UpdateDistance();
    UpdateYRotation();
    UpdateDir();
    UpdateAutoAim();
}

void ThirdPersonCameraMode::UpdateFOV() { RigCamera->SetFieldOfView(config->GetFloat("FOV")); }

float ThirdPersonCameraMode::PitchDegrees() const { return rotY * ElevationToPitch; }

Vector3 ThirdPersonCameraMode::TargetForward() const { return Target ? Target->Forward() : Vector3::Forward(); }

void ThirdPersonCameraMode::RotateCamera(const Vector2& input)
{
    const float dt = engine::Time::DeltaTime();
    rotationInput = input.SqrMagnitude() > Mathf::Epsilon;
    // Seconds since the last turn input. The follow swing and the pitch return are scaled by this
    // value up to 1, so both fade back in over one second after the player lets go.
    rotationInputTimeout += dt;
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        // Arms UpdateAutoReset, which leaves a camera alone that the player has not turned.
        hasRotated = true;
    }
    // Whatever turned the camera last frame (re-centring, aim pull, a mode blend) is the new start.
    TurnByInput(input, rotX, rotY);
}

void ThirdPersonCameraMode::UpdateFollow()
{
    const float dt = engine::Time::DeltaTime();
    // UpdateDir stored lastTargetPos at the end of the previous frame, so this is the follow
    // point's travel over one frame. Height is dropped, so jumps and falls do not count as
    // running.
    Vector3 d = follower.point - lastTargetPos;
    d.y = 0.0f;
    // Limits what a teleport does to the speed: a jump of 50 units counts as 5, which at 0.02 s
    // still reads as 250 units per second.
    const float m = Mathf::Clamp(d.Magnitude(), 0.0f, MaxFrameDisplacement);
    targetVelocity = dt > Mathf::Epsilon ? m / dt : 0.0f;
    if (!InputManager->GetInput(InputType::Move).Valid)
        return;
    const Vector2 v = InputManager->GetInput(InputType::Move, Vector2{}).Normalized();
    // The sine is the sideways share of the move input: 1 for full right, 0 for straight ahead or
    // back, so only sideways running swings the camera. With FollowCoef 1, speed 5, a 0.02 s frame
    // and the fade complete, full right adds 0.02 radians.
    rotX += std::sin(std::atan2(v.x, v.y)) * dt * config->GetFloat("FollowCoef") * targetVelocity * FollowShare *
            Mathf::Clamp01(rotationInputTimeout);
}

void ThirdPersonCameraMode::UpdateDistance()
{
    cameraTarget = view.LookPoint(follower.point + GetOffsetPos(), GetTargetHeadPos());
}

void ThirdPersonCameraMode::UpdateYRotation()
{
    // A target that is nearly still keeps the pitch the player chose.
    if (rotationInput || targetVelocity <= PitchReturnMinSpeed)
        return;
    const float dt = engine::Time::DeltaTime();
    // At speed 5, AutoYRotation 0.5 and 0.02 s, a full second after the last input, t is 0.05: a
    // twentieth of the remaining way in this frame.
    const float t = Mathf::Clamp01(rotationInputTimeout) *
                    Mathf::Clamp01(targetVelocity * config->GetFloat("AutoYRotation") * dt);
    // The blend runs in degrees, as the configured pitch does, and is converted back to the
    // elevation kept in rotY.
    rotY = Mathf::Lerp(PitchDegrees(), config->GetFloat("DefaultYRotation"), t) * PitchToElevation;
}

void ThirdPersonCameraMode::UpdateDir()
{
    activateTimeout -= engine::Time::DeltaTime();
    // While the hold lasts it overrides whatever input, swing and pitch return did to the angles
    // earlier in the frame.
    if (activateTimeout > 0.0f) {
        const Vector3 forward = TargetForward();
        rotY = config->GetFloat("DefaultYRotation") * PitchToElevation;
        // Yaw counts from positive z towards positive x: a target facing positive x gives a
        // quarter turn.
        rotX = std::atan2(forward.x, forward.z);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    UpdateAutoReset(dir);
    engine::Transform& rig = RigTransform();
    rig.SetForward(dir);
    // Runs after the rig has turned, as it takes the new forward, and before the position, which
    // is derived from targetDistance.
    view.Clip(collision.Get(), cameraTarget, GetTargetHeadPos(), rig.Forward(), config->GetFloat("Distance"),
              targetDistance);
    rig.SetPosition(cameraTarget - rig.Forward() * targetDistance);
    lastTargetPos = follower.point;
}

void ThirdPersonCameraMode::UpdateAutoReset(Vector3& dir)
{
    if (!AutoReset)
        return;
    const float dt = engine::Time::DeltaTime();
    resetTimeout -= dt;
    // Recent turning keeps the countdown full. With the default timeout of 1, re-centring starts
    // about 1.1 s after the last input.
    if (rotationInputTimeout < 0.1f)
        resetTimeout = AutoResetTimeout;
    if (resetTimeout >= 0.0f || !hasRotated)
        return;
    const float goalPitch = config->GetFloat("DefaultYRotation") * PitchToElevation;
    const Vector3 forward = TargetForward();
    const float goalYaw = std::atan2(forward.x, forward.z);
    // Close enough on both angles: this frame still takes its step below, and clearing the flag
    // stops the later ones until the player turns again.
    if (std::abs(goalYaw - rotX) < RecentreDone && std::abs(goalPitch - rotY) < RecentreDone)
        hasRotated = false;
    Vector3 goal;
    Math::ToCartesian(goalYaw, goalPitch, goal);
    const Quaternion q = Quaternion::FromToRotation(dir, goal);
    // Applying a share of the remaining rotation makes the turn slow down as it nears the goal.
    dir = Quaternion::Slerp(Quaternion::Identity(), q, dt * AutoResetSpeed * RecentreRate) * dir;
}

void ThirdPersonCameraMode::UpdateAutoAim()
{
    const IAutoAim* aiming = IAutoAim::Current();
    if (!aiming || !aiming->AutoAimOn())
        return;
    const engine::Transform* t = aiming->AutoAimedAt();
    if (t && !t->gameObject().ActiveInHierarchy())
        return;
    const bool aimingNow = InputManager->GetInput(InputType::Aim, false);
    // One pull per aim: once AutoAimDuration is used up, the flag blocks further pulling until the
    // aim input is released or the target is lost. Otherwise the camera would be dragged along for
    // as long as the player aims.
    if (currentAutoAimPerformed) {
        if (!aimingNow || !t) {
            currentAutoAimPerformed = false;
            currentAutoAimDuration = 0.0f;
        }
        return;
    }
    if (!aimingNow || !t)
        return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& rig = RigTransform();
    const Vector3 toTarget = t->Position() + aiming->AutoAimOffset() - rig.Position();
    // A unit forward is mixed with the full offset to the target, so farther targets pull harder:
    // at a share of 0.02, a target 50 units away adds a length of 1 against the forward's 0.98.
    // Only the direction changes; the rig stays where UpdateDir put it.
    rig.SetForward(Vector3::LerpUnclamped(rig.Forward(), toTarget, Mathf::Clamp01(AutoAimSensitivity * dt)));
    currentAutoAimDuration += dt;
    if (currentAutoAimDuration >= AutoAimDuration)
        currentAutoAimPerformed = true;
}

void ThirdPersonCameraMode::Declare(engine::Declaration<ThirdPersonCameraMode>& d)
{
    d.Inherit<CameraMode>()
        .Field("AutoResetTimeout", &ThirdPersonCameraMode::AutoResetTimeout)
        .Field("AutoResetSpeed", &ThirdPersonCameraMode::AutoResetSpeed)
        .Field("AutoReset", &ThirdPersonCameraMode::AutoReset)
        .Field("LerpFromLastPos", &ThirdPersonCameraMode::LerpFromLastPos)
        .Field("dbgRing", &ThirdPersonCameraMode::dbgRing)
        .Field("AutoAimSensitivity", &ThirdPersonCameraMode::AutoAimSensitivity)
        .Field("AutoAimDuration", &ThirdPersonCameraMode::AutoAimDuration);
}

Config::Config* ThirdPersonCameraModeBIG::FindConfiguration() const
{
    return GetComponent<Config::ThirdPersonConfigBIG>();
}

void ThirdPersonCameraModeBIG::Declare(engine::Declaration<ThirdPersonCameraModeBIG>& d)
{
    // Only inherited fields are declared: this variant differs in its configuration component and
    // its mode type.
    d.Inherit<ThirdPersonCameraMode>();
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::ThirdPersonCameraMode);
ENGINE_REGISTER_TYPE(Game::Character::Modes::ThirdPersonCameraModeBIG);
