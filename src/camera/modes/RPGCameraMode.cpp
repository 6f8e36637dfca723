/*
 * Looks down on a smoothed point that trails the target. The physics step feeds target positions
 * to the follower, and PostUpdate builds the view from the follower's point, so the two meet only
 * in that point. Configuration changes reach the mode through two callbacks that blend the
 * distance, which zoom and pitch then work from.
 */
#include "src/camera/modes/RPGCameraMode.h"

#include "src/camera/MultiCamera.h"
#include "src/camera/config/RPGConfig.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

namespace Game::Character::Modes {

using engine::Vector3;

void RPGCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::RPGConfig>();
    const Vector3 start = Target ? Target->Position() : cameraTarget;
    follower.Reset(start);
    follower.point = start;
    if (dbgRing)
        follower.ShowRing();
    if (!config)
        return;
    // The start callback records the distance to blend from, and the transit callback interpolates
    // from it: from 10 to 20 at t = 0.5 gives 15. Both capture this mode, which is why OnDestroy
    // clears them.
    config->TransitionStartCallback = [this](const std::string&, const std::string&) {
        transitDistance = targetDistance;
        transiting = true;
    };
    config->TransitCallback = [this](const std::string& mode, float t) {
        targetDistance = engine::Mathf::Lerp(transitDistance, config->GetFloat(mode, "Distance"), t);
    };
}

void RPGCameraMode::OnActivate()
{
    OverheadCameraMode::OnActivate();
    // A blend already running (the configuration's own, after loading) starts from here, not from 0.
    transitDistance = targetDistance;
}

void RPGCameraMode::FixedStepUpdate()
{
    if (!config || !RigCamera)
        return;
    if (Target) {
        follower.AddSample(Target->Position());
        follower.Follow(RigTransform(), config->GetFloat("Spring"), config->GetVector2("DeadZone"),
                        engine::Time::DeltaTime());
    }
    HandOverToCollision();
    UpdateTargetDummy();
}

void RPGCameraMode::FollowConfigurationBlend()
{
    // The blend's callback stops short of its end; the last frame lands on the new distance.
    if (!transiting || config->GetTransitionTime(config->GetCurrentMode()) < 1.0f)
        return;
    // Clearing the flag makes the final distance apply once; setting it every frame would undo any
    // zoom made afterwards.
    transiting = false;
    targetDistance = config->GetFloat(config->GetCurrentMode(), "Distance");
}

void RPGCameraMode::PostUpdate()
{
    if (disableInput || !InputManager || !config || !RigCamera)
        return;
    // Runs before the pitch update, which reads the distance.
    FollowConfigurationBlend();
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    UpdateZoom();
    UpdateYAngle();
    UpdateXAngle(false);
    UpdateRotation();
    // Set after the zoom, which measures from the rig to the look point; moving the point first
    // would count the target's movement as zoom.
    cameraTarget = follower.point + GetOffsetPos();
    PlaceCamera();
    CountDownHold();
}

void RPGCameraMode::OnDestroy()
{
    // The configuration may outlive this mode; its callbacks must not reach it then.
    if (!config)
        return;
    config->TransitionStartCallback = nullptr;
    config->TransitCallback = nullptr;
}

void RPGCameraMode::Declare(engine::Declaration<RPGCameraMode>& d)
{
    d.Inherit<OverheadCameraMode>().Field("dbgRing", &RPGCameraMode::dbgRing);
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::RPGCameraMode);
