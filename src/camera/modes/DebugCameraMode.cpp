/*
 * Flies the rig freely from mouse and keys, with no look point to orbit. rotX and rotY hold the
 * direction between frames and are written to the rig in each PostUpdate, whether or not the mouse
 * turned it.
 */
#include "src/camera/modes/DebugCameraMode.h"

#include "src/camera/CursorLocking.h"
#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/DebugConfig.h"
#include "src/input/InputWrapper.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"

namespace Game::Character::Modes {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using Utils::Math;

namespace {

constexpr float RotationUnit = 0.01f;

} // namespace

void DebugCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::DebugConfig>();
}

void DebugCameraMode::OnActivate()
{
    if (!Target || !RigCamera || !config)
        return;
    cameraTarget = Target->Position();
    // Zero input turns nothing but loads the angles from the rig; otherwise PostUpdate could snap
    // the view to stale ones while the cursor is unlocked.
    RotateCamera(Vector2::Zero());
}

void DebugCameraMode::RotateCamera(const Vector2& input)
{
    Math::ToSpherical(RigTransform().Forward(), rotX, rotY);
    // An input of 0.5 at speed 10 adds 0.5 * 10 * 0.01 = 0.05.
    rotY += input.y * config->GetFloat("RotationSpeedY") * RotationUnit;
    rotX += input.x * config->GetFloat("RotationSpeedX") * RotationUnit;
}

Vector3 DebugCameraMode::MoveDirection() const
{
    const engine::Transform& rig = RigTransform();
    Vector3 v;
    if (Input::GetKey(KeyCode::W))
        v += rig.Forward();
    if (Input::GetKey(KeyCode::S))
        v -= rig.Forward();
    if (Input::GetKey(KeyCode::A))
        v -= rig.Right();
    if (Input::GetKey(KeyCode::D))
        v += rig.Right();
    // Normalised so that a diagonal is no faster: W with D has length 1, not 1.41. Opposite keys
    // cancel out.
    return v.Normalized();
}

void DebugCameraMode::PostUpdate()
{
    if (!config || !RigCamera)
        return;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (Utils::CursorLocking::IsLocked)
        RotateCamera({Character::Input::InputWrapper::GetAxis("Mouse X"), Character::Input::InputWrapper::GetAxis("Mouse Y")});
    engine::Transform& rig = RigTransform();
    // Moves along the axes the rig had before this frame's turn, which is applied below. MoveSpeed
    // 2 over 0.02 s covers 2 * 0.02 * 10 = 0.4 units.
    rig.SetPosition(rig.Position() +
                    MoveDirection() * (config->GetFloat("MoveSpeed") * engine::Time::DeltaTime() * MoveScale));
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    rig.SetForward(dir);
}

void DebugCameraMode::Declare(engine::Declaration<DebugCameraMode>& d) { d.Inherit<CameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::DebugCameraMode);
