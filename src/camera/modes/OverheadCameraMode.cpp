/*
 * Holds the shared steps of cameras that look down on a point, for derived modes to call from
 * their own updates. Zoom input sets the distance, the distance or orthographic size sets the
 * pitch, and PlaceCamera rebuilds the rig from look point, angles and distance. The zoom and pitch
 * steps therefore belong before PlaceCamera in a frame. These helpers use the configuration, rig
 * and input manager mostly unchecked, so callers test them first.
 */
#include "src/camera/modes/OverheadCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/Config.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Input::InputType;

namespace {

constexpr float RotationUnit = 0.01f;

} // namespace

void OverheadCameraMode::OnActivate()
{
    if (!config || !RigCamera)
        return;
    config->SetCameraMode(DefaultConfiguration);
    targetDistance = config->GetFloat("Distance");
    if (Target)
        cameraTarget = Target->Position();
    // Needs the distance set above, because the pitch is derived from it.
    UpdateYAngle(true);
    UpdateXAngle(true);
    activateTimeout = ActivateHoldTime;
}

void OverheadCameraMode::Reset()
{
    // The manager resets a mode right after activating it; that keeps the longer hold of the activation.
    activateTimeout = Mathf::Max(activateTimeout, ResetHoldTime);
    if (config)
        targetDistance = config->GetFloat("Distance");
    if (Target)
        cameraTarget = Target->Position();
}

void OverheadCameraMode::SetCameraTarget(engine::Transform* target)
{
    Target = target;
    if (Target)
        cameraTarget = Target->Position();
}

void OverheadCameraMode::UpdateZoom()
{
    // New input replaces the pending zoom instead of adding to it.
    if (InputManager->GetInput(InputType::Zoom).Valid)
        targetZoom = InputManager->GetInput(InputType::Zoom, 0.0f);
    float step = targetZoom * ZoomRate * engine::Time::DeltaTime();
    // At 0.02 s a frame the step is 20 * 0.02 = 40% of the pending zoom. Above 0.05 s it would
    // exceed the whole, overshoot and reverse the zoom, so it is capped.
    if (std::abs(step) > std::abs(targetZoom))
        step = targetZoom;
    // A zero step must not re-measure the distance: that would undo a distance blend in progress.
    if (step == 0.0f)
        return;
    Zoom(step);
    targetZoom -= step;
}

void OverheadCameraMode::Zoom(float amount)
{
    // UpdateZoom still subtracts its step, so input given while zoom is off drains away and does
    // not take effect later.
    if (!config->GetBool("EnableZoom"))
        return;
    ZoomAlongView(amount * config->GetFloat("ZoomSpeed") * ZoomStepFactor());
    if (IsOrthoCamera())
        RigCamera->setOrthographicSize(
            Mathf::Clamp(RigCamera->orthographicSize(), config->GetFloat("OrthoMin"), config->GetFloat("OrthoMax")));
    // Only the stored distance is clamped here; the rig itself comes within the range when
    // PlaceCamera next runs.
    targetDistance = Mathf::Clamp(Vector3::Distance(RigTransform().Position(), cameraTarget),
                                  config->GetFloat("DistanceMin"), config->GetFloat("DistanceMax"));
}

void OverheadCameraMode::UpdateYAngle(bool immediate)
{
    const float z = IsOrthoCamera() ? Mathf::InverseLerp(config->GetFloat("OrthoMin"), config->GetFloat("OrthoMax"),
                                                         RigCamera->orthographicSize())
                                    : Mathf::InverseLerp(config->GetFloat("DistanceMin"),
                                                         config->GetFloat("DistanceMax"), targetDistance);
    // Blends from AngleZoomMin when nearest to AngleY when farthest. With distances 5 to 25 and
    // angles 20 and 60, a distance of 10 gives z = 0.25 and a pitch of 0.75 * 20 + 0.25 * 60 = 30
    // degrees.
    const float pitch = (1.0f - z) * config->GetFloat("AngleZoomMin") + z * config->GetFloat("AngleY");
    const float t = immediate ? 1.0f : Mathf::Clamp01(PitchRate * engine::Time::DeltaTime());
    rotY = Mathf::Lerp(rotY, pitch * PitchToElevation, t);
}

void OverheadCameraMode::UpdateXAngle(bool force)
{
    // While the hold lasts, this overwrites the yaw each time it is called, so rotation input
    // cannot build up.
    if (force || !config->GetBool("EnableRotation") || activateTimeout > 0.0f)
        rotX = config->GetFloat("DefaultAngleX") * PitchToElevation;
}

bool OverheadCameraMode::UpdateRotation()
{
    if (!InputManager->GetInput(InputType::Rotate).Valid)
        return false;
    const Vector2 input = InputManager->GetInput(InputType::Rotate, Vector2{});
    if (config->GetBool("EnableRotation") && input.SqrMagnitude() > 0.0f)
        rotX += config->GetFloat("RotationSpeed") * input.x * RotationUnit;
    // True means the rotate input was present, even if rotation is off or the input was zero. A
    // caller can use it to keep other gestures from running at the same time.
    return true;
}

void OverheadCameraMode::PlaceCamera()
{
    Vector3 forward;
    Utils::Math::ToCartesian(rotX, rotY, forward);
    engine::Transform& rig = RigTransform();
    rig.SetForward(forward);
    rig.SetPosition(cameraTarget - forward * targetDistance);
}

void OverheadCameraMode::HandOverToCollision()
{
    if (!collision || !RigCamera)
        return;
    // Both results are dropped on return; this mode does not shorten its distance by them.
    float clearShare = 0.0f;
    float clearDistance = 0.0f;
    collision->ProcessCollision(cameraTarget, cameraTarget, RigTransform().Forward(), targetDistance, clearShare,
                                clearDistance);
}

void OverheadCameraMode::CountDownHold() { activateTimeout -= engine::Time::DeltaTime(); }

void OverheadCameraMode::Declare(engine::Declaration<OverheadCameraMode>& d) { d.Inherit<CameraMode>(); }

} // namespace Game::Character::Modes
