/*
 * Passes a driver's inputs to an animator and hands the motion of its clips back to the rigidbody.
 * Awake has to run first, since it looks up the animator and fills the parameter hashes that
 * everything else uses. Move then sets the parameters and one-shot triggers, and OnAnimatorMove
 * turns the resulting root motion into velocity. StandUp and Down bracket a drive and share one
 * routine handle, through which StandUp cancels the delayed switching off that Down started.
 */
#include "src/vehicles/MechAnimationController.h"

#include "src/camera/CameraManager.h"
#include "src/vehicles/DrivableMech.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace Game::Mech {

using engine::Animator;
using engine::Vector3;

Animator* MechAnimationController::FindAnimator(const engine::GameObject& body)
{
    if (Animator* own = body.GetComponent<Animator>())
        return own;
    return body.GetComponentInChildren<Animator>(true);
}

void MechAnimationController::Awake()
{
    animator = FindAnimator(gameObject());
    drivableMech = GetComponent<DrivableMech>();
    TurnHash = Animator::StringToHash("Turn");
    ForwardHash = Animator::StringToHash("Forward");
    UpHash = Animator::StringToHash("Up");
    DownHash = Animator::StringToHash("Down");
    Right90Hash = Animator::StringToHash("Right90");
    Left90Hash = Animator::StringToHash("Left90");
    Turn180Hash = Animator::StringToHash("Turn180");
    makeShootHash = Animator::StringToHash("MakeShoot");
}

void MechAnimationController::Move(const MechInputs& inputs)
{
    // Without an animator the whole call does nothing, and makeShoot keeps its last value.
    if (!animator)
        return;
    animator->SetFloat(ForwardHash, inputs.move.y);
    animator->SetFloat(TurnHash, inputs.move.x);
    // A spider takes only the two stick values: it gets no turn triggers and its makeShoot is left
    // alone.
    if (isSpider)
        return;
    // Decided afresh on each call, so letting go of fire clears the animator's flag in the same
    // step.
    makeShoot = false;
    TurnTriggers(inputs);
    const bool standing = inputs.move.y < StandingForward && std::fabs(inputs.move.x) < StandingTurn;
    if (inputs.fire && standing && ShootingPermitted())
        makeShoot = true;
    animator->SetBool(makeShootHash, makeShoot);
}

// Works as a latch. A stick held at -0.95 fires Turn180 once and disarms; easing it to -0.85 arms
// it again, provided both turn buttons are up. Going from one button straight to the other without
// a gap fires nothing new.
void MechAnimationController::TurnTriggers(const MechInputs& inputs)
{
    const bool pulledBack = inputs.move.y <= turnBackInputValue;
    if (buttonsAvailableForUse) {
        // Right wins over left, and both win over the pull back; 0 stands for no request.
        const int trigger = inputs.right90 ? Right90Hash : inputs.left90 ? Left90Hash : pulledBack ? Turn180Hash : 0;
        if (trigger) {
            animator->SetTrigger(trigger);
            buttonsAvailableForUse = false;
        }
    }
    // Re-armed only once the stick is off the pull-back line, or a stick resting on it would fire every step.
    if (!inputs.right90 && !inputs.left90 && !pulledBack)
        buttonsAvailableForUse = true;
}

// The answer is no while the mech, the camera manager or the camera's transform is missing.
bool MechAnimationController::ShootingPermitted() const
{
    const Character::CameraManager* camera = Character::CameraManager::Instance();
    const engine::Transform* view = camera ? camera->MainCameraTransform() : nullptr;
    return drivableMech && view && drivableMech->DirectionPermittedForShooting(view->Forward());
}

void MechAnimationController::StandUp()
{
    ResetMechPosition();
    // A countdown left from Down would otherwise switch the animator off under a driver who boards
    // again within its 2.8 seconds.
    StopRoutine(disabling);
    if (!animator)
        return;
    animator->SetEnabled(true);
    // Up and Down each clear the other's trigger first, so that a request not yet taken up can't
    // follow the new one.
    animator->ResetTrigger(DownHash);
    animator->SetTrigger(UpHash);
    buttonsAvailableForUse = true;
}

void MechAnimationController::Down()
{
    if (!animator)
        return;
    animator->ResetTrigger(UpHash);
    animator->SetTrigger(DownHash);
    // Ends an earlier countdown, so a repeated Down waits its full time again.
    StopRoutine(disabling);
    disabling = StartRoutine(DisableAfterDown());
}

engine::Routine MechAnimationController::DisableAfterDown()
{
    co_await engine::WaitForSeconds(DownAnimationTime);
    DisableAnimator();
}

engine::Quaternion MechAnimationController::Upright(const engine::Transform& body)
{
    Vector3 heading = body.Forward();
    heading.y = 0.0f;
    // A body pointing straight up or down has almost no level heading left to look along, so it
    // falls back to identity. A forward of (0.6, 0.8, 0) flattens to (0.6, 0, 0) and gives a plain
    // yaw.
    return heading.SqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(heading) : engine::Quaternion::Identity();
}

// Upright again, keeping the heading it was left with.
void MechAnimationController::ResetMechPosition() { transform().SetRotation(Upright(transform())); }

void MechAnimationController::DisableAnimator()
{
    if (animator)
        animator->SetEnabled(false);
}

void MechAnimationController::OnAnimatorMove()
{
    if (!animator)
        return;
    engine::Rigidbody* body = drivableMech ? drivableMech->MainRigidbody() : nullptr;
    // Velocity would not carry a kinematic body, so here the transform takes the clip's root pose
    // directly.
    if (!body || body->IsKinematic()) {
        transform().SetPositionAndRotation(animator->RootPosition(), animator->RootRotation());
        return;
    }
    // The clips' motion becomes the body's, so the machine is still held up by the ground and stopped by walls.
    const Vector3 walk = animator->Velocity();
    // The vertical speed stays the body's own, so falling goes on during a walk clip. Of the spin
    // only the yaw is kept, which stops pitch and roll at each call.
    body->SetVelocity({walk.x, body->Velocity().y, walk.z});
    body->SetAngularVelocity({0.0f, animator->AngularVelocity().y, 0.0f});
}

void MechAnimationController::Declare(engine::Declaration<MechAnimationController>& d)
{
    d.Field("isSpider", &MechAnimationController::isSpider)
        .Field("groundLayerMask", &MechAnimationController::groundLayerMask)
        .Field("OnGround", &MechAnimationController::OnGround)
        .Field("forwardValue", &MechAnimationController::forwardValue)
        .Field("turnLeftValue", &MechAnimationController::turnLeftValue)
        .Field("turnRightValue", &MechAnimationController::turnRightValue);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::MechAnimationController);
