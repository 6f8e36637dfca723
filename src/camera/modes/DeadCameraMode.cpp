/*
 * Orbits the look point at a configured pitch. Each PostUpdate reads the rig's direction back,
 * adds a yaw step, eases the distance towards what collision allows and places the rig behind the
 * refreshed target. Because the yaw comes from the rig, the orbit carries on from wherever the
 * camera pointed.
 */
#include "src/camera/modes/DeadCameraMode.h"

#include "src/camera/Interpolation.h"
#include "src/camera/Math.h"
#include "src/camera/MultiCamera.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/DeadConfig.h"
#include "src/camera/modes/PitchClamp.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace Game::Character::Modes {

using engine::Vector3;
using Utils::Math;

void DeadCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::DeadConfig>();
}

void DeadCameraMode::OnActivate()
{
    if (RigCamera)
        targetDistance = Vector3::Distance(RigTransform().Position(), cameraTarget);
}

void DeadCameraMode::PostUpdate()
{
    if (!config || !RigCamera || !Target)
        return;
    RigCamera->SetFieldOfView(config->GetFloat("FOV"));
    engine::Transform& rig = RigTransform();
    Math::ToSpherical(rig.Forward(), rotX, rotY);
    // Scaled by frame time: a speed of 0.5 over 0.02 s turns 0.01 radians.
    angle = config->GetFloat("RotationSpeed") * engine::Time::DeltaTime();
    rotY = config->GetFloat("Angle") * PitchToElevation;
    rotX += angle;
    // With collision off, targetDistance stays as it was measured on activation.
    if (config->GetBool("Collision") && collision) {
        float lookShare = 0.0f;
        float collisionDistance = 0.0f;
        collision->ProcessCollision(cameraTarget, GetTargetHeadPos(), rig.Forward(), config->GetFloat("Distance"),
                                    lookShare, collisionDistance);
        const float k =
            targetDistance > collisionDistance ? collision->GetClipSpeed() : collision->GetReturnSpeed();
        targetDistance = Utils::Interpolation::Lerp(targetDistance, collisionDistance, k);
    }
    Vector3 forward;
    Math::ToCartesian(rotX, rotY, forward);
    rig.SetForward(forward);
    // Follows SetForward because GetOffsetPos reads the rig's axes, which must already be this
    // frame's.
    cameraTarget = Target->Position() + GetOffsetPos();
    rig.SetPosition(cameraTarget - rig.Forward() * targetDistance);
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::DeadCameraMode);
