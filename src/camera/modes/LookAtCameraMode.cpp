/*
 * Turns a camera that keeps its position towards a goal point while a countdown runs. LookAt
 * stores the start and goal of the turn and arms the countdown; PostUpdate then moves the view on
 * each frame, by rotation or by sliding the look point, until the countdown falls below zero and
 * the finish event fires. While a target is set, each physics step arms a new short turn, so the
 * goal follows it.
 */
#include "src/camera/modes/LookAtCameraMode.h"

#include "src/camera/Interpolation.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/LookAtConfig.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void LookAtCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::LookAtConfig>();
    targetTimeoutMax = 1.0f;
    targetTimeout = -1.0f;
}

void LookAtCameraMode::OnActivate()
{
    if (!RigCamera)
        return;
    // The look point the turn starts from is the one in view now, not the world origin.
    cameraTarget = oldTarget = ViewPoint();
    targetDistance = Vector3::Distance(RigTransform().Position(), cameraTarget);
}

void LookAtCameraMode::LookAt(const Vector3& from, const Vector3& point, float timeout)
{
    if (!RigCamera)
        return;
    timeout = Mathf::Max(timeout, 0.0f);
    oldRot = RigTransform().Rotation();
    oldTarget = cameraTarget;
    newTarget = point;
    newRot = Quaternion::LookRotation(point - from);
    targetTimeoutMax = targetTimeout = timeout;
}

void LookAtCameraMode::LookAt(const Vector3& point, float timeout)
{
    if (RigCamera)
        LookAt(RigTransform().Position(), point, timeout);
}

void LookAtCameraMode::LookFrom(const Vector3& from, float timeout) { LookAt(from, newTarget, timeout); }

void LookAtCameraMode::FixedStepUpdate()
{
    if (Target)
        LookAt(Target->Position() + Vector3::Up(), FollowTurnTime);
}

void LookAtCameraMode::PostUpdate()
{
    if (!RigCamera || !config)
        return;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (targetTimeout < 0.0f)
        return;
    const float dt = engine::Time::DeltaTime();
    targetTimeout -= dt;
    // With 0.75 s left of a 1 s turn, t is 1 - 0.75 = 0.25. A turn of no length counts as
    // complete, which also avoids dividing by zero.
    const float t = targetTimeoutMax < Mathf::Epsilon ? 1.0f : 1.0f - targetTimeout / targetTimeoutMax;
    engine::Transform& rig = RigTransform();
    if (!config->GetBool("InterpolateTarget")) {
        const Quaternion q = Quaternion::Slerp(oldRot, newRot, Utils::Interpolation::LerpS(0.0f, 1.0f, t));
        rig.SetRotation(Quaternion::Slerp(rig.Rotation(), q, dt));
    } else {
        // Because oldTarget moves along, each frame closes a share of the gap that remains: at
        // 0.02 s a frame, 2 * 0.02 = 4%.
        cameraTarget = Vector3::Lerp(oldTarget, newTarget, TargetRate * dt);
        oldTarget = cameraTarget;
        rig.LookAt(cameraTarget);
    }
    // Fires once per turn, since later frames return at the check above until LookAt arms the
    // countdown again.
    if (targetTimeout < 0.0f)
        finishedCallback.Invoke();
}

void LookAtCameraMode::Declare(engine::Declaration<LookAtCameraMode>& d) { d.Inherit<CameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::LookAtCameraMode);
