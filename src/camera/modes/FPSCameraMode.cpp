/*
 * Keeps the rig at the target's eye point and turns it by the rotation input. Activation and a
 * change of target both go through FaceTargetWay, which aligns the rig and then reads its angles
 * back, so that rotX and rotY agree with it. activateTimeout runs down in PostUpdate: while
 * positive it holds the view along the target's forward, and once negative it lets HideTarget take
 * effect.
 */
#include "src/camera/modes/FPSCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/FPSConfig.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/camera/modes/TargetVisibility.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace Game::Character::Modes {

using engine::Vector2;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

namespace {

constexpr float RotationUnit = 0.01f;

} // namespace

Vector3 FPSCameraMode::EyePoint() const
{
    const Vector3 base = Target ? Target->Position() : cameraTarget;
    // Added along world axes, unlike GetOffsetPos, so the eye does not swing round as the view
    // turns.
    return config && config->IsVector3("TargetOffset") ? base + config->GetVector3("TargetOffset") : base;
}

void FPSCameraMode::RotateCamera(const Vector2& input)
{
    Math::ToSpherical(RigTransform().Forward(), rotX, rotY);
    rotY += input.y * config->GetFloat("RotationSpeedY") * RotationUnit;
    rotX += input.x * config->GetFloat("RotationSpeedX") * RotationUnit;
    ClampPitch(rotY, config->GetFloat("RotationYMin"), config->GetFloat("RotationYMax"));
}

void FPSCameraMode::Init()
{
    CameraMode::Init();
    config = GetComponent<Config::FPSConfig>();
    if (!RigCamera || !config)
        return;
    if (Target)
        cameraTarget = Target->Position();
    RigTransform().SetPosition(EyePoint());
    // RotateCamera reads the rotation values unchecked, so it is skipped for a configuration
    // without them.
    if (config->IsFloat("RotationSpeedY"))
        RotateCamera(Vector2::Zero());
}

void FPSCameraMode::FaceTargetWay()
{
    if (!Target || !RigCamera || !config)
        return;
    cameraTarget = Target->Position();
    const Vector3 eye = EyePoint();
    RigTransform().SetPosition(eye);
    RigTransform().LookAt(eye + Target->Forward());
    // Zero input still loads the angles from the new direction and clamps the pitch.
    RotateCamera(Vector2::Zero());
}

void FPSCameraMode::OnActivate()
{
    FaceTargetWay();
    targetHide = false;
    activateTimeout = ActivateHoldTime;
}

void FPSCameraMode::SetCameraTarget(engine::Transform* target)
{
    Target = target;
    FaceTargetWay();
}

// Shows the meshes whatever HideTarget says, or the target would stay invisible in the next mode.
void FPSCameraMode::OnDeactivate() { ShowTarget(true); }

void FPSCameraMode::ShowTarget(bool show)
{
    if (Target)
        Utils::SetMeshesVisible(Target->gameObject(), show);
}

void FPSCameraMode::PostUpdate()
{
    if (disableInput || !InputManager || !config || !RigCamera)
        return;
    // targetHide is the state last applied, so the meshes are switched only when the setting
    // changes.
    if (activateTimeout < 0.0f && config->GetBool("HideTarget") != targetHide) {
        targetHide = config->GetBool("HideTarget");
        ShowTarget(!targetHide);
    }
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (InputManager->GetInput(InputType::Rotate).Valid)
        RotateCamera(InputManager->GetInput(InputType::Rotate, Vector2{}));
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    engine::Transform& rig = RigTransform();
    rig.SetForward(dir);
    const Vector3 eye = EyePoint();
    rig.SetPosition(eye);
    activateTimeout -= engine::Time::DeltaTime();
    // Comes last in order to override the direction set from the angles above.
    if (activateTimeout > 0.0f && Target)
        rig.LookAt(eye + Target->Forward());
}

void FPSCameraMode::Declare(engine::Declaration<FPSCameraMode>& d) { d.Inherit<CameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::FPSCameraMode);
