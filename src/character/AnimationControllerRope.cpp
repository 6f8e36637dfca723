/*
 * Runs the rope as a state machine that HandleRopeStage advances by one stage per call. From
 * Default, ShootRope casts a ray and settles on a wall to fly to, an object to drag or a miss. The
 * first two wait out a delay counted from startTime before the flight or the pull begins. All
 * stages share target: ShootRope fills it, the flight steers by it, and RopeFlightContact replaces
 * its point and normal when the body touches a wall early. ropeIsActive stays set while a shot is
 * under way, and clearing it brings the state back to Default.
 */
#include "src/character/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "src/audio/PointSoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/ITargeting.h"
#include "src/character/Player.h"
#include "src/character/abilities/IDraggable.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/character/rope/Rope.h"
#include "src/core/CharacterStat.h"
#include "src/weapons/WeaponController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Game::Character::CharacterController {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float ButtonsDelay = 0.5f;
constexpr float LaunchUpSpeed = 10.0f;
constexpr float SkipCloserThan = 1.0f;
constexpr float LevelWithTarget = 0.5f;
constexpr float FinishSteps = 10.0f;
constexpr float ClingOffWall = 0.5f;
// Aiming almost straight up the ray is held to this multiple of the horizontal reach.
constexpr float MaxRayLengthFactor = 4.0f;

// layer is a bit position, not a mask: layer 3 is in mask 8, because 1 << 3 is 8.
bool InMask(int layer, int mask) { return (mask & (1 << layer)) != 0; }

// Sets the object only on a real change, so calling this on every step costs no repeated
// activation. A null object is ignored.
void Show(engine::GameObject* object, bool value)
{
    if (object && object->ActiveSelf() != value)
        object->SetActive(value);
}
} // namespace

// Measured from the rigid body. For a wall shot target.point already has targetOffset taken off,
// so this leads to where the body should arrive and not to the rope's end.
Vector3 AnimationController::TargetDirection() const { return (target.point - rbody->Position()).Normalized(); }

float AnimationController::TargetDistance() const { return Vector3::Distance(rbody->Position(), target.point); }

// While either clip plays on the base layer, ShootRope refuses a new shot.
bool AnimationController::RopeAnimationsFinished() const
{
    const auto state = MainAnimator->GetCurrentAnimatorStateInfo(BaseLayer);
    return !state.IsName("RopeDrag") && !state.IsName("Fail");
}

// True only with the input held and the cooldown fully over. It changes nothing itself; the
// cooldown restarts in ShootRope.
bool AnimationController::ShotRequested() const
{
    return input.shootRope && engine::Time::Now() - cooldownStartTime > cooldownTime;
}

void AnimationController::HandleRopeStage()
{
    if (!_gliding && CharacterModel)
        CharacterModel->SetLocalRotation(Quaternion::Identity());
    // Catches endings that clear only the flag. RopeFlyStart, for one, leaves FlyStarting behind
    // when it finds a wall, and without this the next shot would resume that stage.
    if (!ropeIsActive)
        ropeState = RopeShootState::Default;
    // Gives the camera back once after a flight, on landing or on reaching a wall. The mode is
    // reset first, so that the wall setting goes to the mode that is current afterwards.
    if (flyCameraEnabled && (animOnGround || animState == AnimState::WallClimb)) {
        if (auto* manager = CameraManager::Instance()) {
            manager->ResetCameraMode();
            if (_hasWall)
                if (auto* mode = manager->GetCurrentCameraMode())
                    mode->SetCameraConfigMode("WallClimb");
        }
        flyCameraEnabled = false;
    }
    HideShowButtons();
    const bool request = ShotRequested();
    if (request && !ropeIsActive) {
        // A shot from a wall has to leave it first, as ShootRope won't drag anything while the
        // state is WallClimb.
        if (animState == AnimState::WallClimb)
            JumpOffTheWall();
        ropeIsActive = true;
    }
    // A rope under way goes on without the button being held; only an idle rope with no request
    // stops here.
    if (!request && !ropeIsActive)
        return;
    switch (ropeState) {
    case RopeShootState::FlyStarting:
        RopeFlyStart();
        break;
    case RopeShootState::DragStarting:
        Drag();
        break;
    case RopeShootState::Flying:
        RopeFlying();
        break;
    case RopeShootState::Default:
        if (input.shootRope)
            ShootRope();
        break;
    }
}

// Buttons are hidden at once but come back only after a delay. A character without a stamina stat
// counts as able to pay.
void AnimationController::HideShowButtons()
{
    Show(SprintButton.Get(), !ropeIsActive && animState != AnimState::WallClimb);
    const Game::Character::CharacterStat* stamina = player ? player->StaminaStat() : nullptr;
    const bool affordable = !stamina || stamina->Current >= StaminaCost;
    if (affordable && animState != AnimState::MoveAim) {
        for (const auto& button : ShootRopeButtons)
            if (button && !button->ActiveSelf())
                ActivateObjectWithDelay(*button, ButtonsDelay);
        return;
    }
    for (const auto& button : ShootRopeButtons)
        Show(button.Get(), false);
    // Starts the wait afresh, so time gathered before the buttons were hidden doesn't shorten the
    // next one.
    activateTimer = 0.0f;
}

// Meant to be called on every fixed step while the object is hidden. With a step of 0.02 and a
// delay of 0.5, about 25 calls fill the timer and the next one shows the object.
void AnimationController::ActivateObjectWithDelay(engine::GameObject& object, float delay)
{
    if (object.ActiveSelf())
        return;
    if (delay > activateTimer) {
        activateTimer += engine::Time::FixedDeltaTime();
        return;
    }
    object.SetActive(true);
    activateTimer = 0.0f;
}

// Takes the first source that answers: the targeting's ray, then the camera's line of sight, then
// a level line from the character at originalHeight.
engine::Ray AnimationController::RopeAimRay() const
{
    engine::Ray ray;
    if (const ITargeting* targets = ITargeting::Find(); targets && targets->RopeAimRay(ray))
        return ray;
    if (cameraTransform)
        return {cameraTransform->Position(), cameraTransform->Forward()};
    return {transform().Position() + Vector3::Up() * originalHeight, transform().Forward()};
}

void AnimationController::ShootRope()
{
    if (RopeAnimationsFinished()) {
        const float now = engine::Time::Now();
        if (now - cooldownStartTime <= cooldownTime)
            return;
        // The cooldown starts with the attempt, so a miss costs the same wait as a hit.
        cooldownStartTime = now;
        const engine::Ray ray = RopeAimRay();
        // Stretches the ray so that its horizontal reach stays the same at any pitch. With a
        // maximum of 20, a level aim gives 20 and an aim 60 degrees up has a cosine of 0.5 and
        // gives 40. Straight up, the 1e-6 floor prevents a division by zero and the factor holds
        // the length to 80. The clamp keeps rounding from passing asin a value outside -1 to 1.
        const float cosine = std::cos(std::asin(std::clamp(Vector3::Dot(ray.direction, Vector3::Up()), -1.0f, 1.0f)));
        const float length = std::min(maxRopeXZDistance / std::max(cosine, 1e-6f), maxRopeXZDistance * MaxRayLengthFactor);
        std::array<engine::RaycastHit, 32> hits;
        const int mask = WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask;
        const int count = engine::Physics::RaycastNonAlloc(ray, std::span(hits), length, mask);
        Vector3 facing = ray.direction;
        facing.y = 0.0f;
        // Aiming straight up or down leaves no horizontal direction to turn to, so the character
        // keeps its facing.
        if (facing != Vector3::Zero())
            transform().SetRotation(Quaternion::LookRotation(facing.Normalized()));
        for (int i = 0; i < count; ++i) {
            const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
            engine::GameObject& object = hit.collider->gameObject();
            const int layer = object.Layer();
            // A blocking layer ends the search, and the shot then counts as a miss.
            if (InMask(layer, DoNotShootThroughThisLayerMask))
                break;
            // The player and things within a unit are passed over without stopping the shot.
            if (object.CompareTag("Player") || hit.distance <= SkipCloserThan)
                continue;
            target = hit;
            // A wall that fails one of these tests can still be dragged if its layer is in the
            // drag mask too. While super flying, a wall is never flown to.
            if (!IsSuperFlying && InMask(layer, WallsLayerMask) && IsClimbAngle(hit.normal) && EnableClimbWalls) {
                // The body is sent to a point shifted from the wall, while the rope is drawn to
                // the real hit: adding targetOffset back in the next call restores it.
                target.point = target.point - targetOffset;
                if (rope)
                    rope->ShootTarget(target.point + targetOffset, ropeExpandTime, ropeStraighteningTime, false);
                BeginRopeFlyStage();
                PlayRopeSound();
                return;
            }
            if (InMask(layer, DragLayerMask) && animState != AnimState::WallClimb && !_gliding) {
                PlayRopeSound();
                // The object may move while the rope flies out, so the rope is given its transform
                // and an offset instead of a fixed point.
                movingTargetOffset = Abilities::RopeDragAbility::MovingTargetOffset(hit);
                if (rope && hit.transform())
                    rope->ShootMovingTarget(*hit.transform(), movingTargetOffset, ropeExpandTime, ropeStraighteningTime, false);
                BeginDragStage();
                return;
            }
        }
        PlayRopeSound();
        if (rope)
            rope->ShootFail(ray.direction, length, ropeExpandTime, ropeStraighteningTime, false);
        // In an ordinary jump or fall a miss shows only the rope and leaves the body's animation
        // alone.
        if (animOnGround || IsSuperFlying)
            MainAnimator->SetTrigger(hash.ropeFail);
    }
    // Reached after a miss and also when the animations weren't finished, so a refused shot ends
    // the rope as well.
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
}

void AnimationController::PlayRopeSound() const
{
    if (auto* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(transform().Position(), Audio::TypeOfSound::RopeShoot);
}

// Without a player or a stamina stat the shot is free, which agrees with HideShowButtons showing
// the buttons in that case.
void AnimationController::SpendRopeStamina()
{
    if (Game::Character::CharacterStat* stamina = player ? player->StaminaStat() : nullptr)
        stamina->SetAmount(-StaminaCost);
}

// Works only from Default, so a flight can't be paid for or started twice. RopeFlyStart takes over
// once flyStartDelay has passed since startTime.
void AnimationController::BeginRopeFlyStage()
{
    if (ropeState != RopeShootState::Default)
        return;
    rbody->SetUseGravity(false);
    SpendRopeStamina();
    startTime = engine::Time::Now();
    ropeState = RopeShootState::FlyStarting;
    MainAnimator->SetTrigger(hash.shootRopeFly);
    // From the ground the character is first thrown upward. Clearing animOnGround matters, because
    // RopeFlying cancels the flight as soon as it finds it set.
    if (animOnGround) {
        velocity.y = LaunchUpSpeed;
        animOnGround = false;
        JumpEvent();
    }
}

// Unlike the flight, a drag leaves gravity and velocity untouched, since it is the other object
// that gets pulled.
void AnimationController::BeginDragStage()
{
    if (ropeState != RopeShootState::Default)
        return;
    SpendRopeStamina();
    startTime = engine::Time::Now();
    ropeState = RopeShootState::DragStarting;
    MainAnimator->SetTrigger(hash.shootRopeDrag);
}

void AnimationController::RopeFlyStart()
{
    if (engine::Time::Now() - startTime <= flyStartDelay)
        return;
    // If a wall was met during the delay there is nothing left to fly. The character starts
    // climbing, and the trigger is withdrawn so that the flight clip can't start late.
    if (_hasWall) {
        MainAnimator->ResetTrigger(hash.shootRopeFly);
        animState = AnimState::WallClimb;
        DisableRopeLine();
        ropeIsActive = false;
        return;
    }
    // Clears the launch lift and any earlier motion, so the flight starts straight at the target.
    rbody->SetVelocity(Vector3::Zero());
    velocity = Vector3::Zero();
    if (auto* manager = CameraManager::Instance(); manager && manager->HasMode(Modes::Type::Fly))
        manager->SetMode(Modes::Type::Fly, true);
    flyCameraEnabled = true;
    // Force divided by mass gives the starting speed: 1000 on a mass of 50 makes 20 units per
    // second.
    velocity = TargetDirection() * (ropeStartForce / rbody->Mass());
    ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlying()
{
    transform().LookAt(target.point);
    rbody->AddForce(TargetDirection() * ropeForce);
    // The hands hold the rope all through the flight, whatever was taken up on the way.
    if (Weapons::WeaponController* weapons = weaponController.Get(); weapons && !weapons->HoldsFists())
        weapons->ActivateFists();
    const Vector3 bodyVelocity = rbody->Velocity();
    // Within half a unit of the target's height the vertical part is dropped, so a body velocity
    // of (8, 3, 0) is carried on as (8, 0, 0) and doesn't overshoot.
    if (std::abs(target.point.y - rbody->Position().y) < LevelWithTarget && bodyVelocity.y != 0.0f)
        velocity = Vector3(bodyVelocity.x, 0.0f, bodyVelocity.z);
    // Tested before arrival, so a jump pressed in the last moment lets go of the rope instead of
    // clinging to the wall.
    if (animOnGround || _hasWall || input.jump) {
        RopeFlyCancel();
        return;
    }
    // Arrival is judged by speed, so that a fast body can't pass the point between two frames. At
    // 30 units per second and 0.02 seconds a frame, the flight finishes within 6 units.
    if (TargetDistance() < bodyVelocity.Magnitude() * engine::Time::DeltaTime() * FinishSteps) {
        RopeFlyFinish();
        return;
    }
    if (ShotRequested()) {
        // Default has to come first: both Begin methods return at once in any other state, and the
        // new shot would have no effect.
        ropeState = RopeShootState::Default;
        ShootRope();
    }
}

void AnimationController::RopeFlyReshoot()
{
    ropeState = RopeShootState::Default;
    ShootRope();
}

// Leaves the velocity alone, so the character carries on with its momentum after letting go.
void AnimationController::RopeFlyCancel()
{
    Vector3 forward = rbody->Rotation() * Vector3::Forward();
    // The flight pitched the body toward the target; dropping y sets it upright again while
    // keeping its heading.
    forward.y = 0.0f;
    if (forward != Vector3::Zero())
        transform().SetRotation(Quaternion::LookRotation(forward.Normalized()));
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    DisableRopeLine();
}

void AnimationController::RopeFlyFinish()
{
    velocity = Vector3::Zero();
    rbody->SetVelocity(Vector3::Zero());
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    ropeIsActive = false;
    // Places the body half a unit out along the normal, facing the wall. For a point (0, 5, 10)
    // with normal (0, 0, -1) it ends at (0, 5, 9.5), looking along (0, 0, 1).
    transform().SetPosition(target.point + target.normal * ClingOffWall);
    transform().SetRotation(Quaternion::LookRotation(-target.normal));
    DisableRopeLine();
}

void AnimationController::Drag()
{
    if (engine::Time::Now() - startTime <= dragDelay)
        return;
    if (rope)
        rope->Decrease();
    // The rope is finished before the caught object is looked up, so the stage ends even if that
    // object is gone or can't be dragged.
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    if (engine::Transform* caught = target.transform())
        if (auto* draggable = caught->gameObject().GetComponent<Abilities::IDraggable>())
            draggable->Drag(target, rbody);
}

void AnimationController::RopeFlightContact(const engine::Collision& collision)
{
    // Counts only during the flight and only for wall layers. The empty check has to come before
    // front(), which needs at least one contact.
    if (ropeState != RopeShootState::Flying || collision.contacts.empty() ||
        !InMask(collision.gameObject().Layer(), WallsLayerMask))
        return;
    // The touched spot replaces the aimed one, so RopeFlyFinish attaches the character where it
    // really is. A surface too flat or steep for IsClimbAngle cancels the flight instead.
    target.point = collision.contacts.front().point;
    target.normal = collision.contacts.front().normal;
    if (IsClimbAngle(target.normal))
        RopeFlyFinish();
    else
        RopeFlyCancel();
}

} // namespace Game::Character::CharacterController
