/*
 * Moves a camera around a look point that it keeps at the centre of its view. PostUpdate reads the
 * pan, move, zoom, rotate and reset inputs, and each handler changes the look point, the rotation
 * or the distance, which together fix where the camera stands. A reset starts a timed glide of the
 * look point, and input is ignored until that ends. The target is read only on activation, so the
 * view does not follow it when it moves later.
 */
#include "src/camera/modes/OrbitCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/OrbitConfig.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

namespace {

// Any negative time means that no glide is running; zero still counts as gliding.
constexpr float NoGlide = -0.1f;
constexpr float ScreenPanUnit = 0.01f;
constexpr float StickPanUnit = 0.1f;

// Turns the camera about `pivot` by `rotation`.
void TurnAbout(engine::Transform& camera, const Vector3& pivot, const Quaternion& rotation)
{
    // Rotating the offset from the pivot keeps the distance to it, and giving the camera the same
    // rotation keeps the pivot at the same place in view.
    camera.SetPosition(pivot + rotation * (camera.Position() - pivot));
    camera.SetRotation(rotation * camera.Rotation());
}

} // namespace

void OrbitCameraMode::Init()
{
    CameraMode::Init();
    config = GetComponent<Config::OrbitConfig>();
}

void OrbitCameraMode::OnActivate()
{
    if (!RigCamera || !config)
        return;
    engine::Transform& rig = RigTransform();
    panValid = false;
    if (Target) {
        cameraTarget = newTarget = Target->Position();
        interpolateTime = NoGlide;
        rig.LookAt(cameraTarget);
        targetDistance = Vector3::Distance(rig.Position(), cameraTarget);
        RotateCamera({1.0f, 1.0f});
        return;
    }
    cameraTarget = newTarget = ViewPoint();
    targetDistance = Vector3::Distance(rig.Position(), cameraTarget);
    // Zero input turns nothing by itself, but the call still brings the pitch within its limits
    // unless rotation is disabled.
    RotateCamera(Vector2::Zero());
}

void OrbitCameraMode::SetCameraTarget(engine::Transform* target)
{
    Target = target;
    // Clearing the target leaves the look point and distance as they are, so the view does not
    // jump.
    if (Target)
        OnActivate();
}

void OrbitCameraMode::PostUpdate()
{
    if (disableInput || !RigCamera || !config)
        return;
    if (interpolateTime >= 0.0f) {
        Glide();
        return;
    }
    if (!InputManager)
        return;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (InputManager->GetInput(InputType::Pan).Valid) {
        PanByScreen(InputManager->GetInput(InputType::Pan, Vector2{}));
    } else {
        // A pan that stopped must not resume from where it left off.
        panValid = false;
        if (InputManager->GetInput(InputType::Move).Valid)
            PanBy(InputManager->GetInput(InputType::Move, Vector2{}));
    }
    if (InputManager->GetInput(InputType::Zoom).Valid)
        Zoom(InputManager->GetInput(InputType::Zoom, 0.0f));
    if (InputManager->GetInput(InputType::Rotate).Valid)
        RotateCamera(InputManager->GetInput(InputType::Rotate, Vector2{}));
    if (InputManager->GetInput(InputType::Reset, false)) {
        const Vector3 pointer = engine::Input::MousePosition();
        ResetAt({pointer.x, pointer.y});
    }
}

void OrbitCameraMode::Glide()
{
    const float dt = engine::Time::DeltaTime();
    interpolateTime -= dt;
    // Closes a share of the remaining gap each frame, 10 * 0.02 = 20% at 0.02 s. The glide ends
    // when its time runs out, not on arrival, so a short time can leave the look point before its
    // goal.
    cameraTarget = Vector3::Lerp(cameraTarget, newTarget, GlideRate * dt);
    PlaceBehindLookPoint();
}

void OrbitCameraMode::PlaceBehindLookPoint()
{
    engine::Transform& rig = RigTransform();
    rig.SetPosition(cameraTarget - rig.Forward() * targetDistance);
}

void OrbitCameraMode::RotateCamera(const Vector2& input)
{
    if (config->GetBool("DisableRotation"))
        return;
    engine::Transform& rig = RigTransform();
    // Pitch comes first and is limited before the yaw. The yaw turns about the world's up axis,
    // which leaves the pitch unchanged, so the limit still holds afterwards.
    TurnAbout(rig, cameraTarget, Quaternion::AngleAxis(-input.y * config->GetFloat("RotationSpeedY"), rig.Right()));
    LimitPitch();
    TurnAbout(rig, cameraTarget, Quaternion::AngleAxis(input.x * config->GetFloat("RotationSpeedX"), Vector3::Up()));
}

void OrbitCameraMode::LimitPitch()
{
    engine::Transform& rig = RigTransform();
    float yaw = 0.0f;
    float elevation = 0.0f;
    Math::ToSpherical(rig.Forward(), yaw, elevation);
    // The sign flips along with the unit: an elevation of -0.5236 radians is a pitch of 30
    // degrees, looking down.
    const float pitch = elevation * ElevationToPitch;
    const float low = config->GetFloat("RotationYMin");
    const float high = config->GetFloat("RotationYMax");
    // A limit left at the end of its range leaves the pitch free.
    float limit = 0.0f;
    if (low > config->GetFloatMin("RotationYMin") && pitch < low)
        limit = low;
    else if (high < config->GetFloatMax("RotationYMax") && pitch > high)
        limit = high;
    else
        return;
    Vector3 forward;
    Math::ToCartesian(yaw, limit * PitchToElevation, forward);
    rig.SetForward(forward);
    // Changing the direction alone would swing the look point out of the centre, so the camera is
    // moved back onto the line through it.
    PlaceBehindLookPoint();
}

void OrbitCameraMode::Zoom(float amount)
{
    if (config->GetBool("DisableZoom"))
        return;
    ZoomAlongView(amount * config->GetFloat("ZoomSpeed") * ZoomStepFactor());
    // The distance must be measured again here, or the next pan or glide would put the camera back
    // at the distance from before the zoom.
    targetDistance = Vector3::Distance(RigTransform().Position(), cameraTarget);
}

void OrbitCameraMode::PanByScreen(const Vector2& point)
{
    if (!panValid) {
        // The first point of a pan only serves as the reference; measuring from an older one would
        // make the view jump.
        panValid = true;
        lastPanPosition = point;
        return;
    }
    const Vector2 moved = point - lastPanPosition;
    // Stored even while panning is disabled, so that enabling it in the middle of a gesture does
    // not apply all the movement made until then.
    lastPanPosition = point;
    if (config->GetBool("DisablePan"))
        return;
    // The scene follows the pointer, so the camera moves the other way.
    const float scale = config->GetFloat("PanSpeed") * ScreenPanUnit * ZoomStepFactor();
    const engine::Transform& rig = RigTransform();
    Shift((rig.Right() * -moved.x + rig.Up() * -moved.y) * scale);
}

void OrbitCameraMode::PanBy(const Vector2& input)
{
    if (config->GetBool("DisablePan"))
        return;
    const float scale = config->GetFloat("PanSpeed") * StickPanUnit * ZoomStepFactor();
    const engine::Transform& rig = RigTransform();
    Shift((rig.Right() * input.x + rig.Up() * input.y) * scale);
}

void OrbitCameraMode::Shift(const Vector3& offset)
{
    cameraTarget += offset;
    if (config->GetBool("DragLimits")) {
        const Vector2 x = config->GetVector2("DragLimitX");
        const Vector2 y = config->GetVector2("DragLimitY");
        const Vector2 z = config->GetVector2("DragLimitZ");
        // Each limit vector holds the lowest value in x and the highest in y. The look point is
        // clamped before the camera is placed, so both stop together at a limit.
        cameraTarget = {Mathf::Clamp(cameraTarget.x, x.x, x.y), Mathf::Clamp(cameraTarget.y, y.x, y.y),
                        Mathf::Clamp(cameraTarget.z, z.x, z.y)};
    }
    newTarget = cameraTarget;
    PlaceBehindLookPoint();
}

void OrbitCameraMode::ResetAt(const Vector2& screenPoint)
{
    engine::RaycastHit hit;
    // When the ray hits nothing, the look point stays and no glide starts.
    if (!engine::Physics::Raycast(RigCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hit))
        return;
    newTarget = hit.point;
    // Setting a time of zero or more is what starts the glide, from the next PostUpdate on.
    interpolateTime = config->GetFloat("TargetInterpolation");
}

void OrbitCameraMode::Declare(engine::Declaration<OrbitCameraMode>& d) { d.Inherit<CameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::OrbitCameraMode);
