/*
 * Steps a camera behind a vehicle at the physics rate and draws it between the two ends of the
 * last step. FixedStepUpdate follows the vehicle, turns the angles, works out collision and feeds
 * the resulting position and direction to two filters, whose outputs PostUpdate interpolates onto
 * the rig. That leaves the rig on a blended pose, so the next step first restores the stepped one
 * through ShowSteppedPose, because the dead zone and the collision read the rig's transform.
 */
#include "src/camera/modes/VehicleCameraMode.h"

#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/CarConfig.h"
#include "src/camera/modes/PitchClamp.h"
#include "src/input/InputManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Input::InputType;
using Utils::Math;

void VehicleCameraMode::Init()
{
    // These two filters are built before the base Init, which resets both to their starting
    // values; replacing them afterwards would lose that.
    follower.SetFilter(filterCount, filterCoef);
    velocityFilter = Input::PositionFilter(filterCount, filterCoef);
    TrailCameraMode::Init();
    config = GetComponent<Config::CarConfig>();
    camPositionFilter = Input::PositionFilter(filterCount, filterCoef);
    camDirectionFilter = Input::PositionFilter(filterCount, filterCoef);
    if (RigCamera)
        ResetPoseFilters();
}

void VehicleCameraMode::ResetPoseFilters()
{
    // Filters and step start all begin at the rig's present pose, so the first frames glide away
    // from it instead of jumping.
    const engine::Transform& rig = RigTransform();
    camPositionFilter.Reset(rig.Position());
    camDirectionFilter.Reset(rig.Forward());
    stepStartPosition = rig.Position();
    stepStartDirection = rig.Forward();
    showing = false;
}

void VehicleCameraMode::ShowSteppedPose()
{
    if (!showing)
        return;
    // One restore per drawn frame: further physics steps before the next PostUpdate leave the rig
    // as it is.
    showing = false;
    engine::Transform& rig = RigTransform();
    // A rig that no longer matches was moved by something else since it was drawn, and that pose
    // is kept.
    if (rig.Position() == shownPosition && rig.Rotation() == shownRotation) {
        rig.SetForward(camDirectionFilter.GetValue());
        rig.SetPosition(camPositionFilter.GetValue());
    }
}

Vector3 VehicleCameraMode::VehicleOffset() const
{
    if (!config->IsVector3("TargetOffset") || !Target)
        return Vector3::Zero();
    const Vector3 offset = config->GetVector3("TargetOffset");
    // Forward and right are flattened, so a pitching or rolling vehicle does not shorten or tilt
    // the horizontal part of the offset; the height follows the vehicle's own up.
    return Math::VectorXZ(Target->Forward()).Normalized() * offset.z +
           Math::VectorXZ(Target->Right()).Normalized() * offset.x + Target->Up() * offset.y;
}

void VehicleCameraMode::FixedStepUpdate()
{
    if (!config || !Target || !RigCamera)
        return;
    ShowSteppedPose();
    const float dt = engine::Time::DeltaTime();
    const Vector3 vehicle = Target->Position();
    follower.AddSample(vehicle);
    // Measured from the vehicle's own last position, so a dead zone holding the target point still
    // leaves the speed (and with it the pull-back and the turn behind the vehicle) right.
    const Vector3 d = vehicle - lastTargetPos;
    lastTargetPos = vehicle;
    if (dt > 0.0f) {
        // Height is left out, so a fall neither pulls the camera back nor sets off the turn behind
        // the vehicle.
        targetVelocity = Vector3{d.x, 0.0f, d.z} / dt;
        velocityFilter.AddSample(targetVelocity);
    }
    const float spring = config->GetFloat("Spring");
    const Vector2 deadZone = config->GetVector2("DeadZone");
    // Without a dead zone the spring aims at the vehicle's raw position; Follow would aim at the
    // filtered one and add the filter's lag.
    if (deadZone.SqrMagnitude() > Mathf::Epsilon)
        follower.Follow(RigTransform(), spring, deadZone, dt);
    else
        follower.SpringTo(vehicle, spring, dt);

    RotateCamera();
    UpdateCollision();
    cameraTarget = view.LookPoint(follower.point + VehicleOffset(), GetTargetHeadPos());
    UpdateAutoReset();

    if (InputManager && InputManager->GetInput(InputType::Reset, false))
        activateTimeout = ResetHoldTime;
    // Comes after the stick and the re-centring, so the angles of the hold win over both.
    activateTimeout -= dt;
    if (activateTimeout > 0.0f) {
        const Vector3 forward = TargetForward();
        rotY = config->GetFloat("DefaultYRotation") * PitchToElevation;
        rotX = std::atan2(forward.x, forward.z);
    }
    Vector3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    // Saved before the new samples go in, which gives PostUpdate both ends of this step to blend
    // between.
    stepStartPosition = camPositionFilter.GetValue();
    stepStartDirection = camDirectionFilter.GetValue();
    camPositionFilter.AddSample(cameraTarget - dir * targetDistance);
    camDirectionFilter.AddSample(dir);
}

void VehicleCameraMode::UpdateCollision()
{
    const float distance = config->GetFloat("Distance");
    // With Distance 6 and SpeedRollback 0.02, a speed of 25 gives a share of 0.5 and 3 extra
    // units. The clamp limits the pull-back to one more Distance, 12 units in all.
    rollbackDistance =
        distance * Mathf::Clamp01(config->GetFloat("SpeedRollback") * velocityFilter.GetValue().Magnitude());
    view.Step(collision.Get(), follower.point + VehicleOffset(), GetTargetHeadPos(), RigTransform().Forward(),
              distance + rollbackDistance, targetDistance, engine::Time::DeltaTime());
}

void VehicleCameraMode::UpdateAutoReset()
{
    if (!config->GetBool("AutoReset"))
        return;
    const float dt = engine::Time::DeltaTime();
    if (AutoResetWaits(dt))
        return;
    const float minSpeed = config->GetFloat("AutoTurnMinSpeed");
    const float maxSpeed = config->GetFloat("AutoTurnMaxSpeed");
    const Vector3 velocity = velocityFilter.GetValue();
    // A speed of 10 units per second becomes 36 for the comparison in km/h.
    const float goalYaw = TurnGoalYaw(velocity, velocity.Magnitude() * KmhPerMs);
    Vector3 goal;
    Math::ToCartesian(goalYaw, config->GetFloat("DefaultYRotation") * PitchToElevation, goal);
    Vector3 cur;
    Math::ToCartesian(rotX, rotY, cur);
    // A single rotation between the two directions turns yaw and pitch together, instead of each
    // at its own pace.
    const Quaternion q = Quaternion::FromToRotation(cur, goal);
    const float a = Quaternion::Angle(Quaternion::Identity(), q);
    autoRotSpeed = Mathf::Min(autoRotSpeed + config->GetFloat("AutoTurnAcceleration") * dt, maxSpeed);
    // The floor falls with the angle left: at a minimum of 10 with 4 degrees to go it is 4, so a
    // slower turn is not forced up to 10 at its end.
    autoRotSpeed = Mathf::Clamp(autoRotSpeed, Mathf::Min(minSpeed, a), maxSpeed);
    // The turn is complete when nothing is left of it; a step's own angle cannot tell, as one of a few
    // hundredths of a degree reads as none.
    if (a <= 0.0f)
        autoRotSpeed = minSpeed;
    // At 30 degrees per second and a step of 0.02 s, this takes up to 0.6 degrees of the turn.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), q, autoRotSpeed * dt);
    Math::ToSpherical(step * cur, rotX, rotY);
}

void VehicleCameraMode::PostUpdate()
{
    if (!config || !RigCamera)
        return;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    engine::Transform& rig = RigTransform();
    const float fraction = engine::Time::FixedStepFraction();
    rig.SetForward(Vector3::Slerp(stepStartDirection, camDirectionFilter.GetValue(), fraction));
    rig.SetPosition(Vector3::Lerp(stepStartPosition, camPositionFilter.GetValue(), fraction));
    // Read back from the rig, not taken from the values just set, so the exact comparison in
    // ShowSteppedPose is not upset by rounding in the transform.
    shownPosition = rig.Position();
    shownRotation = rig.Rotation();
    showing = true;
}

void VehicleCameraMode::Declare(engine::Declaration<VehicleCameraMode>& d)
{
    // Init builds the filters from these two, so a later change does not reach filters that
    // already exist.
    d.Inherit<TrailCameraMode>()
        .Field("filterCount", &VehicleCameraMode::filterCount)
        .Field("filterCoef", &VehicleCameraMode::filterCoef);
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::VehicleCameraMode);
