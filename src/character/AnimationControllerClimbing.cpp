/*
 * Vaults the character over low and medium obstacles, and lets it cling to walls, climb them and
 * leap off. A vault starts on the ground with jump held; the clip's events then bracket the
 * stretch in which ClimbRootMotion draws the body to the top with collider and gravity off. Wall
 * climbing follows the sensors, while collision contacts supply WallNormal, which turns the body
 * to the wall and gives the leap its direction. Both share animState, so a vault and a wall climb
 * exclude each other.
 */
#include "src/character/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/Tweener.h"
#include "src/character/abilities/ClimbingSensors.h"
#include "src/character/rope/Rope.h"
#include "src/weapons/WeaponController.h"

namespace Game::Character::CharacterController {

using engine::Quaternion;
using engine::Vector3;
using Utils::ObstacleHelper;
using Utils::ObstacleType;

namespace {
constexpr float VaultTurnTime = 0.3f;
constexpr float ClimbToTopTime = 0.2f;
constexpr float VaultLift = 0.1f;
constexpr float ObstacleReach = 3.0f;
constexpr float InnerCornerDot = 0.8f;

void SwitchCameraConfiguration(const char* name)
{
    if (auto* manager = CameraManager::Instance())
        if (auto* mode = manager->GetCurrentCameraMode())
            mode->SetCameraConfigMode(name);
}
} // namespace

bool AnimationController::CanClimb() const
{
    return EnableClimbOverObstacles && input.jump &&
           (animState == AnimState::Move || animState == AnimState::MoveAim || animState == AnimState::GetInOutVehicle) &&
           !ropeIsActive && animOnGround;
}

void AnimationController::CheckForObstacles()
{
    if (!CanClimb())
        return;
    obstacle = ObstacleHelper::FindObstacle(transform().Position(), transform().Forward(), ObstacleReach,
                                            MaxmaxHeightObstacle, ObstaclesLayerMask);
    // High obstacles are measured but not vaulted.
    if (obstacle.Type != ObstacleType::ObstacleLow && obstacle.Type != ObstacleType::ObstacleMedium)
        return;
    animState = AnimState::Obstacle;
    climbTrigger = true;
    // The body stays where it is until the clip reaches its ClimbStart event; ClimbRootMotion
    // waits for this flag.
    startClimbEvent = false;
    const bool medium = obstacle.Type == ObstacleType::ObstacleMedium;
    climbVelocity = medium ? advancedSettings.climbVelocityMedium : advancedSettings.climbVelocityLow;
    climbTriggerHash = medium ? hash.climbMedium : hash.climbLow;
    // Only the yaw is kept, so a tilted surface does not tilt the body. A normal of (-1, 0, 0)
    // means facing +x, a heading of 90 degrees.
    const float heading = Quaternion::LookRotation(-obstacle.WallNormal).EulerAngles().y;
    Utils::Tweener::Instance().RotateTo(transform(), Quaternion::Euler(0, heading, 0), VaultTurnTime);
}

// The collider goes off so the body can pass over the edge without being pushed back, and gravity
// so it does not work against the smoothed rise. ClimbEnd has to follow to restore both.
void AnimationController::ClimbStart()
{
    startClimbEvent = true;
    rbody->SetUseGravity(false);
    if (coll)
        coll->SetEnabled(false);
}

void AnimationController::ClimbEnd()
{
    startClimbEvent = false;
    animState = defAnimState;
    if (rbody)
        rbody->SetUseGravity(true);
    if (coll)
        coll->SetEnabled(true);
}

void AnimationController::SetHasWall(bool value)
{
    // Callers may repeat the same value on every step; the camera is touched only on a change.
    if (value == _hasWall)
        return;
    _hasWall = value;
    SwitchCameraConfiguration(value ? "WallClimb" : "Default");
}

bool AnimationController::IsClimbAngle(const Vector3& normal) const
{
    // With the default 0.5, a unit normal must be more than 60 degrees away from the vertical
    // axis: an upright wall gives 0 and passes, a 45-degree slope gives 0.71 and fails.
    return std::abs(Vector3::Dot(Vector3::Up(), normal)) < climbDotParameter;
}

// The sensors are read first because the jump and the fall back to Move act on the state they may
// just have set.
void AnimationController::WallClimbCheck()
{
    if (animOnGround)
        SetHasWall(false);
    else
        CheckClimbSensors();
    if (animState != AnimState::WallClimb)
        return;
    // Without a normal gathered by FaceWall the leap has no direction, so jump is ignored here.
    if (input.jump && WallNormal != Vector3::Zero()) {
        JumpOffTheWall();
        return;
    }
    if (animOnGround || !_hasWall)
        animState = AnimState::Move;
}

void AnimationController::CheckClimbSensors()
{
    if (!climbingSensors)
        return;
    bool wall = false;
    bool shouldClimbToTop = false;
    climbingSensors->CheckWall(wall, shouldClimbToTop);
    SetHasWall(wall);
    // A jump held while rising along a wall is a jump up it, not a climb; the hands let go of the weapon.
    if (input.jump && _hasWall && rbody->Velocity().y > 0.0f) {
        if (weaponController)
            weaponController->ActivateFists();
        return;
    }
    if (animState == AnimState::WallClimb && shouldClimbToTop && !tweening) {
        tweening = true;
        // The target lies 1 / 1.5, about 0.67 units, ahead of the top point in the character's
        // local space, which carries the body onto the ledge. The tweening flag keeps the move
        // from being started again before it ends.
        const Vector3 top = transform().TransformPoint(climbingSensors->TopPoint
                                                           ? climbingSensors->TopPoint->LocalPosition() + Vector3(0, 0, 1.0f / 1.5f)
                                                           : Vector3(0, 0, 1.0f / 1.5f));
        Utils::Tweener::Instance().MoveTo(transform(), top, ClimbToTopTime, [this] { tweening = false; });
        return;
    }
    // Requiring jump to be released keeps a body that has just leapt from catching the wall again
    // while the button is still held.
    if (_hasWall && !animOnGround && !tweening && !input.jump && ropeState != RopeShootState::FlyStarting) {
        ropeState = RopeShootState::Default;
        animState = AnimState::WallClimb;
        rbody->SetUseGravity(false);
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        DisableRopeLine();
    }
}

void AnimationController::DisableRopeLine()
{
    if (rope && rope->RopeEnabled())
        rope->Disable();
}

// Impulse over mass gives the change of speed: 500 at a mass of 50 adds 10 units a second along
// the wall's normal.
void AnimationController::JumpOffTheWall()
{
    animState = defAnimState;
    if (climbingSensors)
        climbingSensors->DisableSensorsForJumpOffTheWall();
    // The impulse lands in the velocity this step writes to the body.
    velocity = velocity + WallNormal * (JumpOffTheWallForce / rbody->Mass());
}

void AnimationController::FaceWall(const engine::Collision& collision)
{
    if (animState != AnimState::WallClimb)
        return;
    // Climbable normals are summed afresh on each contact report, so the body faces the average of
    // the surfaces it touches. Normals (1, 0, 0) and then (0, 0, 1) have a dot product of 0, below
    // 0.8, and set reverseTurn.
    WallNormal = Vector3::Zero();
    reverseTurn = false;
    for (const engine::ContactPoint& contact : collision.contacts) {
        // Faces that differ much from the ones before mark an inner corner.
        if (!reverseTurn)
            reverseTurn = WallNormal != Vector3::Zero() && Vector3::Dot(WallNormal, contact.normal) < InnerCornerDot;
        if (IsClimbAngle(contact.normal))
            WallNormal = WallNormal + contact.normal;
    }
    if (WallNormal == Vector3::Zero() || !_hasWall)
        return;
    WallNormal = WallNormal.Normalized();
    transform().SetRotation(Quaternion::LookRotation(-WallNormal, Vector3::Up()));
}

void AnimationController::ClimbRootMotion()
{
    const float dt = engine::Time::DeltaTime();
    if (animState == AnimState::Obstacle) {
        // climbVelocity multiplies the smoothing time, so a larger value makes the vault slower:
        // with a 0.02 s step, 1 gives 0.02 s and 5 gives 0.1 s.
        if (startClimbEvent && dt > 0.0f)
            transform().SetPosition(Vector3::SmoothDamp(transform().Position(), obstacle.WallPoint + Vector3::Up() * VaultLift,
                                                         obstacleVelocity, dt * climbVelocity, dt));
        return;
    }
    // Pressed into the wall while the clip moves the body along it.
    Vector3 local = transform().InverseTransformDirection(MainAnimator->Velocity());
    // FaceWall keeps local z pointing into the wall, so this push holds the contact that the
    // facing depends on. In a corner it is dropped.
    local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
    rbody->SetVelocity(transform().TransformDirection(local));
}

} // namespace Game::Character::CharacterController
