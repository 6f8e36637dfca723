/*
 * Runs super flight and gliding for the player. ManageSuperFlying compares the player's default
 * move state with IsSuperFlying and starts or stops the flight, which changes drag, ragdoll
 * protection and the fly buttons. While flying, SuperFlyMovement turns the look point and the
 * stick into rotation and velocity, and collision callbacks leave it a collisionNormal to slide
 * along. Gliding is separate: it writes only the horizontal part of the shared velocity and is
 * ended when flight begins.
 */
#include "src/character/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "src/camera/CameraManager.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"

#include <array>
#include <cmath>
#include <span>

namespace Game::Character::CharacterController {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
// The stick counts as released only when both axes are below this.
constexpr float StickDeadZone = 0.1f;
constexpr float GlideRayLift = 0.1f;

void SwitchCameraToFly()
{
    if (auto* manager = CameraManager::Instance(); manager && manager->HasMode(Modes::Type::Fly))
        manager->SetMode(Modes::Type::Fly, true);
}

void ReturnCameraToStart()
{
    if (auto* manager = CameraManager::Instance())
        manager->ResetCameraMode();
}
} // namespace

void AnimationController::FixedUpdate()
{
    FUCounts += 1.0f;
    if (UseSuperFly)
        AutoResetButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
}

void AnimationController::ManageSuperFlying()
{
    if (!UseSuperFly || !player)
        return;
    const bool flyState = player->defMoveState == Player::MoveState::Fly;
    // The glide ends before flight starts, so its camera reset comes ahead of StartSuperFlyEvent.
    if (flyState && _gliding)
        SetGliding(false);
    if (flyState && !IsSuperFlying)
        StartSuperFlying();
    else if (!flyState && IsSuperFlying)
        StopSuperFlying();
}

void AnimationController::StartSuperFlying()
{
    rbody->SetDrag(1.0f);
    if (player && RDCollInvulOnFly) {
        // The flag records that this flight switched the protection on, so that stopping, or
        // turning the option off, releases it exactly once.
        player->SetRDCollInvul(true);
        collInvulTaken = true;
    }
    if (player && RDExpInvulOnFly) {
        player->SetRDExpInvul(true);
        expInvulTaken = true;
    }
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    IsSuperFlying = true;
    StartSuperFlyEvent();
}

void AnimationController::ResetDrag()
{
    if (rbody)
        rbody->SetDrag(defaultDrag);
}

void AnimationController::StopSuperFlying()
{
    ResetDrag();
    ResetCollisionNormal();
    // Only what this flight took is given back: a switch turned on mid-flight took nothing.
    if (player && collInvulTaken)
        player->SetRDCollInvul(false);
    if (player && expInvulTaken)
        player->SetRDExpInvul(false);
    collInvulTaken = expInvulTaken = false;
    FlyInputsCDstart = SwitchButtonsState(FlyInputs, FlyInputsCDstart, FlyInputsCD);
    // The flag is cleared before the event is raised, but the body is turned upright and the
    // capsule reset only after it.
    IsSuperFlying = false;
    StopSuperFlyEvent();
    const Quaternion upright = Quaternion::Euler(0, transform().EulerAngles().y, 0);
    transform().SetRotation(upright);
    SetCapsuleToVertical();
}

// Turning the option off in mid-flight gives the protection back at once; turning it on takes
// effect at the next start of a flight.
void AnimationController::SetCollisionInvulStatus(bool status)
{
    RDCollInvulOnFly = status;
    if (!status && collInvulTaken && player) {
        player->SetRDCollInvul(false);
        collInvulTaken = false;
    }
}

void AnimationController::SetExplosionInvulStatus(bool status)
{
    RDExpInvulOnFly = status;
    if (!status && expInvulTaken && player) {
        player->SetRDExpInvul(false);
        expInvulTaken = false;
    }
}

// The caller keeps the returned time and passes it in again. With a start of 10 and a cooldown of
// 1, a call at 10.5 changes nothing and returns 10; a call at 11 inverts the buttons and returns
// 11.
float AnimationController::SwitchButtonsState(const std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime, float cd)
{
    const float now = engine::Time::Now();
    if (now < startTime + cd)
        return startTime;
    for (const auto& button : buttons)
        if (button)
            button->SetActive(!button->ActiveSelf());
    return now;
}

void AnimationController::AutoResetButtonsState(const std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime, float cd)
{
    // The first button stands for the whole group: while it is visible, nothing is reset.
    if (buttons.empty() || !buttons.front() || buttons.front()->ActiveSelf() || engine::Time::Now() < startTime + cd)
        return;
    for (const auto& button : buttons)
        if (button)
            button->SetActive(true);
}

void AnimationController::ResetCollisionNormal()
{
    collisionNormal = Vector3::Zero();
    // Makes the next SuperFlyMovement treat the body as near a wall for one pass, although the
    // normal is already zero.
    resetNearWalls = true;
}

bool AnimationController::StaticGeometry(const engine::Collision& collision) const
{
    const int layer = collision.gameObject().Layer();
    return layer == SimpleObjectsLH || layer == ComplexObjectsLH;
}

void AnimationController::OnCollisionEnter(const engine::Collision& collision)
{
    // The impulse's direction serves as the surface normal. The rope is told of every contact,
    // whatever its layer.
    if (IsSuperFlying && StaticGeometry(collision))
        collisionNormal = collision.impulse.Normalized();
    RopeFlightContact(collision);
}

void AnimationController::OnCollisionExit(const engine::Collision& collision)
{
    if (StaticGeometry(collision))
        collisionNormal = Vector3::Zero();
}

void AnimationController::SetCapsuleToVertical()
{
    // An upright capsule is left alone, so a centre set elsewhere for it survives this call.
    if (!capsule || capsule->Direction() == 1)
        return;
    capsule->SetDirection(1);
    capsule->SetCenter({0, 1, 0});
}

void AnimationController::SetCapsuleToHorizontal()
{
    if (!capsule)
        return;
    // Axis 2 is z, so the capsule lies along the body in a sprint.
    capsule->SetDirection(2);
    capsule->SetCenter({0, 0.55f, 0});
}

bool AnimationController::EnoughHeightForGlide() const
{
    if (_gliding)
        return true;
    std::array<engine::RaycastHit, 8> hits;
    const int count = engine::Physics::RaycastNonAlloc(transform().Position() + Vector3::Up() * GlideRayLift, Vector3::Down(),
                                                       std::span(hits), MinHeightForGlide, advancedSettings.GroundLayerMask);
    for (int i = 0; i < count; ++i)
        if (hits[static_cast<std::size_t>(i)].collider && !hits[static_cast<std::size_t>(i)].collider->IsTrigger())
            return false;
    return true;
}

void AnimationController::SetGliding(bool value)
{
    // Meant to be called repeatedly: the camera switches only on the first call, while the
    // horizontal velocity is set on each. At the default speeds a glider facing +z moves at 5 with
    // no stick, 15 with full forward and -5 with full back. The vertical speed is left as it was.
    if (value) {
        if (!_gliding) {
            SwitchCameraToFly();
            flyCameraEnabled = true;
            _gliding = true;
        }
        Vector3 heading = transform().Forward();
        heading.y = 0.0f;
        const Vector3 glide = heading.Normalized() * superheroAirSpeed +
                              Vector3(input.camMove.x, 0, input.camMove.z) * superheroFastAirSpeed;
        velocity.x = glide.x;
        velocity.z = glide.z;
        return;
    }
    if (!_gliding)
        return;
    ReturnCameraToStart();
    flyCameraEnabled = false;
    _gliding = false;
}

void AnimationController::SuperFlyMovement(const Vector3& lookDelta)
{
    const float dt = engine::Time::DeltaTime();
    rbody->SetUseGravity(false);
    flyNearWalls = collisionNormal != Vector3::Zero();
    if (resetNearWalls) {
        flyNearWalls = true;
        resetNearWalls = false;
    }
    // Share of the angle to the look point covered in one pass: with smoothing and a 0.02 s step
    // it is 0.2, so 30 degrees off turns the body by 6.
    const float smoothing = input.smoothAimRotation ? dt * 10.0f : 1.0f;
    const bool stick = std::abs(input.inputMove.y) >= StickDeadZone || std::abs(input.inputMove.x) >= StickDeadZone;
    Quaternion candidate = transform().Rotation();
    if (input.sprint) {
        // A sprint steers by pitch alone. A look point up and ahead gives a positive angle,
        // negated because positive pitch is nose-down.
        const float pitch = std::atan2(lookDelta.y, lookDelta.z) * Mathf::Rad2Deg * smoothing;
        candidate = candidate * Quaternion::Euler(-pitch, 0, 0);
    } else if (stick || Aiming()) {
        const float yaw = std::atan2(lookDelta.x, lookDelta.z) * Mathf::Rad2Deg * smoothing;
        candidate = candidate * Quaternion::Euler(0, yaw, 0);
    }
    const Vector3 euler = candidate.EulerAngles();
    float pitchC = euler.x; // positive nose-down
    const float headingD = euler.y;

    Vector3 flight = cameraTransform ? cameraTransform->Forward() : transform().Forward();
    const bool nearSurface = animOnGround || (SurfaceSensor && (SurfaceSensor->AboveWater() || SurfaceSensor->InWater()));
    if (nearSurface) {
        // Near the ground or water only a shallow dive is allowed; a climb (a negative pitch) stays a climb.
        pitchC = Mathf::DeltaAngle(0.0f, pitchC);
        // The angle is now signed: 350 became -10 and passes as a climb, while 20 is cut to the
        // default 5.
        if (pitchC > MaxAngleNearTheGround)
            pitchC = MaxAngleNearTheGround;
        // The forward vector is not lengthened again, so looking down costs speed: (0, -0.6, 0.8)
        // becomes (0, 0, 0.8), 80 percent of full.
        if (flight.y < 0.0f && input.inputMove.y > 0.0f)
            flight.y = 0.0f;
    }
    if (SurfaceSensor && SurfaceSensor->InWater()) {
        Vector3 position = transform().Position();
        // Eases the flyer to the water's surface, closing 4 percent of the gap in a 0.02 s step.
        position.y = Mathf::Lerp(position.y, SurfaceSensor->CurrWaterSurfaceHeight(), 2.0f * dt);
        transform().SetPosition(position);
    }
    Quaternion rotation;
    if (flyNearWalls) {
        turnAnimMult = -1;
        // Only motion into the wall is bent along it; flying away is untouched. With a normal of
        // (-1, 0, 0), (0.6, 0, 0.8) becomes (0, 0, 1), so no speed is lost.
        if (Vector3::Dot(flight, collisionNormal) < 0.0f && input.inputMove.y > 0.0f)
            flight = Vector3::ProjectOnPlane(flight, collisionNormal).Normalized();
        rotation = transform().Rotation();
    } else {
        turnAnimMult = 1;
        rotation = Quaternion::Euler(pitchC, headingD, 0);
    }
    float speed = 0.0f;
    float strafeSpeed = 0.0f;
    if (input.sprint) {
        speed = SuperFlySprintSpeed;
        transform().SetRotation(rotation);
        SetCapsuleToHorizontal();
    } else {
        strafeSpeed = SuperFlyStrafeSpeed;
        speed = input.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        // Outside a sprint the target has heading only, so any pitch left from one levels out
        // gradually.
        transform().SetRotation(Quaternion::Lerp(transform().Rotation(), Quaternion::Euler(0, headingD, 0),
                                                 dt * FlyRotationLerpMult));
        SetCapsuleToVertical();
    }
    if (!stick)
        return; // the flyer keeps its velocity, slowed only by the body's drag
    const Vector3 right = cameraTransform ? cameraTransform->Right() : transform().Right();
    // A sprint in open air follows the body's nose, so the rotation must be set before this point.
    // Near ground or water it follows the flattened camera direction instead, and only the slower
    // flight can strafe.
    if (!input.sprint)
        rbody->SetVelocity(flight * (forwardAmount * speed) + right * (strafeAmount * strafeSpeed));
    else if (nearSurface)
        rbody->SetVelocity(flight * (forwardAmount * speed));
    else
        rbody->SetVelocity(transform().Forward() * (forwardAmount * speed));
}

} // namespace Game::Character::CharacterController
