/*
 * Follows a target in flight in three stages. FixedStepUpdate samples the target, works out the
 * distance collision allows and advances the follower; GameUpdate derives a velocity from the
 * follower's point and filters it; PostUpdate turns the view, sets the look point and places the
 * rig. The stages share fields: rollbackDistance from UpdateDir lengthens the distance the next
 * fixed step asks for, and lastTargetPos saved there is the base of the next velocity.
 */
#include "src/camera/modes/FlyCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/config/FlyConfig.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

void FlyCameraMode::Init()
{
    TrailCameraMode::Init();
    config = GetComponent<Config::FlyConfig>();
}

void FlyCameraMode::GameUpdate()
{
    CameraMode::GameUpdate();
    if (!config)
        return;
    // With neither spring nor dead zone there is no lag to keep, so the point sits right on the
    // target. This has to precede the velocity below, which is measured from it.
    if (config->GetFloat("Spring") <= 0.0f && config->GetVector2("DeadZone").SqrMagnitude() <= Mathf::Epsilon && Target)
        follower.point = Target->Position();
    UpdateTargetDummy();
    const float dt = engine::Time::DeltaTime();
    // A frame of zero length would divide by zero; the last velocity is kept instead.
    if (dt > 0.0f) {
        targetVelocity = (follower.point - lastTargetPos) / dt;
        velocityFilter.AddSample(targetVelocity);
    }
}

void FlyCameraMode::FixedStepUpdate()
{
    if (!config || !Target || !RigCamera)
        return;
    follower.AddSample(Target->Position());
    const float wanted = config->GetFloat("Distance") + rollbackDistance;
    engine::Transform& rig = RigTransform();
    // Updates targetDistance in place, pulling in at once and easing out; UpdateDir later places
    // the rig with it.
    view.Step(collision.Get(), follower.point + GetOffsetPos(), GetTargetHeadPos(), rig.Forward(), wanted,
                targetDistance, engine::Time::DeltaTime());
    follower.Follow(rig, config->GetFloat("Spring"), config->GetVector2("DeadZone"), engine::Time::DeltaTime());
}

void FlyCameraMode::PostUpdate()
{
    if (!config || !RigCamera)
        return;
    // With the input switched off the camera is still placed; only the slots and the stick go unread.
    if (!disableInput && InputManager && InputManager->GetInput(InputType::Reset, false))
        activateTimeout = ResetHoldTime;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    if (!disableInput)
        RotateCamera();
    // Has to run before UpdateDir, which places the rig from the look point set here.
    UpdateDistance();
    UpdateDir();
}

void FlyCameraMode::UpdateDistance()
{
    // The look point slides to the head as collision takes distance away: a smoothed share of 1
    // keeps it on the offset point, and 0.25 puts it three quarters of the way to the head.
    cameraTarget = view.LookPoint(follower.point + GetOffsetPos(), GetTargetHeadPos());
}

float FlyCameraMode::FlightElevation() const
{
    const Vector3 flight = velocityFilter.GetValue();
    // Without movement there is no direction to take a pitch from, so the flight counts as level.
    if (flight.SqrMagnitude() <= Mathf::Epsilon)
        return 0.0f;
    // The look rotation's pitch, positive looking down, taken in -180..180.
    return PitchToElevation * Mathf::DeltaAngle(0.0f, Quaternion::LookRotation(flight).EulerAngles().x);
}

void FlyCameraMode::UpdateDir()
{
    activateTimeout -= engine::Time::DeltaTime();
    // During the hold, the stick's turn from RotateCamera is overwritten: pitch follows the flight
    // and yaw the target's forward, with 0 along +z.
    if (activateTimeout > 0.0f) {
        rotY = FlightElevation();
        const Vector3 forward = TargetForward();
        rotX = std::atan2(forward.x, forward.z);
    }
    UpdateAutoReset();
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // The clamp limits the pull-back to one more Distance. With Distance 4, SpeedRollback 0.02 and
    // speed 20, the share is 0.4 and the pull-back 1.6.
    rollbackDistance = config->GetFloat("Distance") *
                       Mathf::Clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().Magnitude());
    engine::Transform& rig = RigTransform();
    rig.SetForward(dir);
    rig.SetPosition(cameraTarget - dir * targetDistance);
    lastTargetPos = follower.point;
}

void FlyCameraMode::UpdateAutoReset()
{
    if (!config->GetBool("AutoReset"))
        return;
    const float dt = engine::Time::DeltaTime();
    if (AutoResetWaits(dt))
        return;
    // The fly camera turns along the unfiltered flight.
    const float goalYaw = TurnGoalYaw(targetVelocity, targetVelocity.Magnitude() * KmhPerMs);
    Vector3 goal;
    // Only the yaw uses the raw velocity; the pitch still comes from the filtered one.
    Math::ToCartesian(goalYaw, FlightElevation(), goal);
    Vector3 cur;
    Math::ToCartesian(rotX, rotY, cur);
    // A single rotation carries yaw and pitch together along the shortest arc.
    const Quaternion q = Quaternion::FromToRotation(cur, goal);
    const float angle = Quaternion::Angle(Quaternion::Identity(), q);
    // The turn follows the angle left but speeds up by at most the acceleration factor a frame, and never
    // slows until it is reset to the minimum.
    autoRotSpeed = std::clamp(angle, autoRotSpeed,
                              std::max(autoRotSpeed, std::min(autoRotSpeed * config->GetFloat("AutoTurnAcceleration"),
                                                              config->GetFloat("AutoTurnMaxSpeed"))));
    // Capped at the angle left so that the turn cannot overshoot. With speed 10, acceleration 1.1,
    // maximum 90 and 40 degrees left, the speed becomes 11, and 0.02 s turns 0.22 degrees.
    const float stepDegrees = std::min(angle, autoRotSpeed * dt);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), q, stepDegrees);
    // Taken from the angles rather than from the step's rotation, whose angle reads 0 for small steps in floats.
    if (stepDegrees < Mathf::Epsilon)
        autoRotSpeed = config->GetFloat("AutoTurnMinSpeed");
    Math::ToSpherical(step * cur, rotX, rotY);
}

void FlyCameraMode::Declare(engine::Declaration<FlyCameraMode>& d) { d.Inherit<TrailCameraMode>(); }

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::FlyCameraMode);
