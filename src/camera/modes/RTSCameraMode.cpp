/*
 * Moves a look point over a map by dragging the ground, by keys or by pushing the pointer against
 * the screen edge, and looks down on it. PostUpdate updates zoom and angles first, then lets one
 * kind of input win: rotation blocks all movement, and an active drag blocks keys and screen edge.
 * Movements pass through ClampWithinMapBounds, and PlaceCamera finally derives the rig from the
 * look point. A released drag runs on as momentum, using the velocity and slowdown that Drag left
 * behind.
 */
#include "src/camera/modes/RTSCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/RTSConfig.h"
#include "src/input/GameInput.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

void RTSCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::RTSConfig>();
}

void RTSCameraMode::OnActivate()
{
    OverheadCameraMode::OnActivate();
    if (config)
        groundPlane = engine::Plane(Vector3::Up(), -config->GetFloat("GroundOffset"));
    panning = false;
    dragVelocity = Vector3::Zero();
}

void RTSCameraMode::FixedStepUpdate() { HandOverToCollision(); }

void RTSCameraMode::PostUpdate()
{
    if (disableInput || !config || !RigCamera)
        return;
    if (!InputManager) {
        // The activation hold runs out even without an input manager, though the camera is not
        // placed.
        CountDownHold();
        return;
    }
    updatePanTarget = false;
    if (config->GetBool("FollowTargetY") && Target)
        cameraTarget.y = Target->Position().y;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    UpdateZoom();
    UpdateYAngle();
    UpdateXAngle(false);
    if (!UpdateRotation()) {
        if (config->GetBool("DraggingMove")) {
            if (InputManager->GetInput(InputType::Pan).Valid) {
                Drag(InputManager->GetInput(InputType::Pan, Vector2{}));
            } else {
                // Called on every frame without pan input, not just after a release, because it
                // also applies the soft border.
                ContinueMomentum();
                panning = false;
            }
        }
        if (!panning) {
            if (config->GetBool("KeyMove") && InputManager->GetInput(InputType::Move).Valid)
                MoveByKeys(InputManager->GetInput(InputType::Move, Vector2{}));
            if (config->GetBool("ScreenBorderMove"))
                MoveByScreenBorder();
        }
    }
    PlaceCamera();
    CountDownHold();
}

bool RTSCameraMode::GroundPoint(const Vector2& screenPoint, Vector3& point) const
{
    const engine::Ray ray = RigCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    float enter = 0.0f;
    // On a miss the output point is left unwritten, so callers must check the result.
    if (!groundPlane.Raycast(ray, enter))
        return false;
    point = ray.GetPoint(enter);
    return true;
}

void RTSCameraMode::Drag(const Vector2& screenPoint)
{
    engine::Transform& rig = RigTransform();
    if (!panning) {
        // The start of a drag fixes the pointer, look point and camera position that later frames
        // measure from. Working from the start instead of the last frame keeps errors from adding
        // up.
        panMousePosition = screenPoint;
        panCameraTarget = cameraTarget;
        panCameraPos = rig.Position();
        Vector3 picked;
        // When a position is found under the pointer, the plane goes through it, so the drag works
        // at that height; otherwise the current plane stays.
        if (Input::GameInput::FindWaypointPosition(screenPoint, picked))
            groundPlane = engine::Plane(Vector3::Up(), picked);
        dragVelocity = Vector3::Zero();
    }
    panning = true;
    dragSlowdown = 1.0f;
    // Both rays below must leave from the camera position at the start of the drag. Otherwise the
    // movement already made would shift the ground points and feed back into the drag.
    rig.SetPosition(panCameraPos);
    Vector3 start;
    Vector3 now;
    if (!GroundPoint(panMousePosition, start) || !GroundPoint(screenPoint, now))
        return;
    const Vector3 previous = cameraTarget;
    // If the drag began over x = 10 and the pointer is now over x = 13, the look point moves by
    // -3, which brings the grabbed ground back under the pointer.
    cameraTarget = ClampWithinMapBounds(panCameraTarget, panCameraTarget + (start - now));
    rig.SetPosition(panCameraPos + (cameraTarget - panCameraTarget));
    const float dt = engine::Time::DeltaTime();
    // A frame of zero length keeps the last velocity instead of dividing by zero.
    if (dt > 0.0f)
        dragVelocity = (cameraTarget - previous) / dt;
}

void RTSCameraMode::ContinueMomentum()
{
    if (dragVelocity.SqrMagnitude() > 0.0f) {
        const float dt = engine::Time::DeltaTime();
        // The factor falls from 1 to 0 within a second and multiplies a velocity that is already
        // reduced, so the slowdown gets steeper. With frames of 0.1 s, a speed of 10 becomes 9,
        // then 7.2, then 5.04.
        dragSlowdown = Mathf::Max(0.0f, dragSlowdown - dt);
        dragVelocity = dragVelocity * dragSlowdown;
        MoveLookPoint(dragVelocity * (dt * config->GetFloat("DragMomentum") * MomentumScale));
    }
    PullInsideSoftBorder();
}

void RTSCameraMode::PullInsideSoftBorder()
{
    const float soft = config->GetFloat("SoftBorder");
    // Without a soft border the clamp already stops at the map's edge, and the division below
    // would be by zero.
    if (soft <= 0.0f)
        return;
    const Vector2 centre = config->GetVector2("MapCenter");
    const Vector2 half = config->GetVector2("MapSize") * 0.5f;
    const float step = SoftBorderPull / soft * engine::Time::DeltaTime();
    // Removes a share of the excess over the map's edge each frame. With an edge at 100, a value
    // of 104 and a step of 0.1, the result is 103.6. A wider soft border gives a gentler pull.
    const auto pull = [step](float& v, float low, float high) {
        if (v < low)
            v += (low - v) * step;
        else if (v > high)
            v -= (v - high) * step;
    };
    pull(cameraTarget.x, centre.x - half.x, centre.x + half.x);
    pull(cameraTarget.z, centre.y - half.y, centre.y + half.y);
}

void RTSCameraMode::MoveByKeys(const Vector2& input)
{
    const engine::Transform& rig = RigTransform();
    const Vector2 step = input * (config->GetFloat("MoveSpeed") * KeyMoveUnit * ZoomStepFactor());
    MoveLookPoint(Math::VectorXZ(rig.Forward()) * step.y + Math::VectorXZ(rig.Right()) * step.x);
}

void RTSCameraMode::MoveByScreenBorder()
{
    const float border = config->GetFloat("ScreenBorderOffset");
    const Vector3 pointer = engine::Input::MousePosition();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // A pointer outside the window does not scroll, and a border of zero or less turns the feature
    // off before it is used as a divisor.
    if (border <= 0.0f || pointer.x < 0.0f || pointer.y < 0.0f || pointer.x > w || pointer.y > h)
        return;
    // Strength rises from 0 at the inner limit to 1 at the edge.
    const auto push = [border](float p, float size) {
        // With a border of 20 on a width of 1000, a pointer at 5 gives -0.75, one at 990 gives
        // 0.5, and one in the middle gives 0.
        if (p < border)
            return -(border - p) / border;
        if (p > size - border)
            return (p - (size - border)) / border;
        return 0.0f;
    };
    const Vector2 dir{push(pointer.x, w), push(pointer.y, h)};
    // The larger push sets the speed and the normalized vector only the direction, so a corner
    // scrolls no faster than an edge. The check below also keeps a zero vector from being
    // normalized.
    const float strength = Mathf::Max(std::abs(dir.x), std::abs(dir.y));
    if (strength <= 0.0f)
        return;
    const float dt = engine::Time::DeltaTime();
    const Vector2 move = dir.Normalized() * (strength * dt * config->GetFloat("ScreenBorderSpeed") * ZoomStepFactor() *
                                             Mathf::Clamp01(BorderBlendRate * dt));
    const engine::Transform& rig = RigTransform();
    MoveLookPoint(Math::VectorXZ(rig.Forward()) * move.y + Math::VectorXZ(rig.Right()) * move.x);
}

void RTSCameraMode::MoveLookPoint(const Vector3& offset)
{
    cameraTarget = ClampWithinMapBounds(cameraTarget, cameraTarget + offset);
}

Vector3 RTSCameraMode::ClampWithinMapBounds(const Vector3& from, const Vector3& to) const
{
    const Vector2 centre = config->GetVector2("MapCenter");
    const Vector2 half = config->GetVector2("MapSize") * 0.5f;
    const float soft = config->GetFloat("SoftBorder");
    Vector3 v = to;
    // A disabled axis keeps its value from before the move. Otherwise the limit is half the map
    // plus the soft border: a centre of 0, a size of 200 and a border of 10 allow -110 to 110. The
    // height passes through unchanged.
    v.x = config->GetBool("DisableHorizontal") ? from.x
                                               : Mathf::Clamp(v.x, centre.x - half.x - soft, centre.x + half.x + soft);
    v.z = config->GetBool("DisableVertical") ? from.z
                                             : Mathf::Clamp(v.z, centre.y - half.y - soft, centre.y + half.y + soft);
    return v;
}

void RTSCameraMode::Declare(engine::Declaration<RTSCameraMode>& d) { d.Inherit<OverheadCameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::RTSCameraMode);
