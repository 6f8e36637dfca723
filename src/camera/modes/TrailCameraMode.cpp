/*
 * Supplies the angle, timer and velocity-turn steps on which a camera behind a moving target is
 * built, leaving the update loop to the derived mode. RotateCamera times the quiet spell that
 * AutoResetWaits then checks, so it has to run first in a step. TurnGoalYaw follows once the wait
 * is over, and its choice carries over between calls in autoCameraVelocityTurn. All three read the
 * configuration unchecked, so the derived mode must have set it by then.
 */
#include "src/camera/modes/TrailCameraMode.h"

#include "src/camera/DebugDraw.h"
#include "src/camera/config/Config.h"
#include "src/input/Controls.h"
#include "src/input/GameInput.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <cmath>
#include <string>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float RotationInputRecent = 0.1f;
// The velocity turn, once started, lasts down to this share of its start speed.
constexpr float TurnKeepShare = 0.1f;

} // namespace

void TrailCameraMode::Init()
{
    CameraMode::Init();
    const Vector3 target = TargetPosition();
    if (LerpFromLastPos)
        follower.point = target;
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    lastTargetPos = target;
    targetVelocity = Vector3::Zero();
    if (dbgRing)
        follower.ShowRing();
    follower.Reset(target);
    // Clears the earlier motion, so a speed from before Init cannot set off a turn.
    velocityFilter.Reset(Vector3::Zero());
    Utils::DebugDraw::Enabled = true;
    resetTimeout = 0.0f;
}

void TrailCameraMode::OnActivate()
{
    if (config)
        config->SetCameraMode(DefaultConfiguration);
    activateTimeout = ActivateHoldTime;
    targetVelocity = Vector3::Zero();
}

// Only arms the hold; counting it down and forcing the angles is left to the derived mode's step.
void TrailCameraMode::Reset() { activateTimeout = ActivateHoldTime; }

void TrailCameraMode::RotateCamera()
{
    // The stick, or the mouse with the cursor locked, as the hero's own look.
    const Vector2 input =
        Input::GameInput::LookInput([](const char* axis) { return GlobalComponent::Controls::GetAxis(axis); });
    rotationInput = input.SqrMagnitude() > Mathf::Epsilon;
    rotationInputTimeout += engine::Time::DeltaTime();
    if (rotationInput) {
        rotationInputTimeout = 0.0f;
        autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    }
    TurnByInput(input, rotX, rotY);
}

bool TrailCameraMode::AutoResetWaits(float deltaTime)
{
    resetTimeout -= deltaTime;
    // The countdown can run only once the stick has rested for 0.1 s: with a timeout of 2,
    // re-centring begins about 2.1 s after the last input.
    if (rotationInputTimeout < RotationInputRecent)
        resetTimeout = config->GetFloat("AutoResetTimeout");
    if (resetTimeout > 0.0f) {
        // After a wait, a turn has to pass the full speed threshold again, not just the lower one
        // that keeps it going.
        autoCameraVelocityTurn = false;
        return true;
    }
    resetTimeout = 0.0f;
    return false;
}

float TrailCameraMode::TurnGoalYaw(const Vector3& velocity, float speedKmh)
{
    const float threshold = config->GetFloat("WhenRotateSpeed");
    // Two limits stop a speed hovering around the threshold from switching the turn on and off:
    // with WhenRotateSpeed at 20, it starts above 20 km/h and lasts while the speed is above 2.
    if (speedKmh > threshold || (autoCameraVelocityTurn && speedKmh > TurnKeepShare * threshold)) {
        autoCameraVelocityTurn = true;
        return std::atan2(velocity.x, velocity.z);
    }
    autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    if (speedKmh < TurnKeepShare * threshold)
        autoCameraVelocityTurn = false;
    // With the present yaw as the goal, only the pitch is left for the caller to re-centre.
    return rotX;
}

void TrailCameraMode::Declare(engine::Declaration<TrailCameraMode>& d)
{
    d.Inherit<CameraMode>()
        .Field("LerpFromLastPos", &TrailCameraMode::LerpFromLastPos)
        .Field("dbgRing", &TrailCameraMode::dbgRing);
}

} // namespace Game::Character::Modes
