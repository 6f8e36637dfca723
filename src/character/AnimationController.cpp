/*
 * Drives a character whose walking comes from animation root motion and whose jumps and falls come
 * from physics. Initialization has to run first, since it finds the body, collider, animator and
 * sensors that the rest relies on. Move then takes one input, picks the animation state, reads the
 * body's velocity into a shared member, lets each stage edit it, feeds the animator and writes the
 * velocity back. OnAnimatorMove applies the resulting animation to the body and settles the aiming
 * flag that the next animator update reads. Flight, rope, swimming and wall climbing each switch
 * some of the ground and air handling off.
 */
#include "src/character/AnimationController.h"
#include "src/progress/StatsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/core/Layers.h"
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"
#include "src/character/abilities/ClimbingSensors.h"
#include "src/character/rope/Rope.h"
#include "src/weapons/WeaponController.h"

#include <cmath>
#include <limits>

namespace Game::Character::CharacterController {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::AnimationController);

namespace {
// The gap between 1 and the next float, about 0.0000001, used as the limit below which move input
// counts as none. It is not the smallest positive float.
constexpr float SmallestFloat = std::numeric_limits<float>::epsilon();
// An obstacle this close ahead of the character stops AnimOnGroundCheck from pulling it to the
// ground height.
constexpr float GlueRayLength = 0.7f;
constexpr float HeadroomRayLength = 0.7f;
} // namespace

// Each string is paired with its member by hand, so renaming a member leaves its string as it was,
// and the mixed capitals in the strings have to be kept as they stand.
void AdvancedSettings::DeclareFields(engine::RecordFields<AdvancedSettings>& f)
{
    f.Field("stationaryTurnSpeed", &AdvancedSettings::stationaryTurnSpeed)
        .Field("movingTurnSpeed", &AdvancedSettings::movingTurnSpeed)
        .Field("crouchHeightFactor", &AdvancedSettings::crouchHeightFactor)
        .Field("FlyHeightFactor", &AdvancedSettings::FlyHeightFactor)
        .Field("autoTurnThresholdAngle", &AdvancedSettings::autoTurnThresholdAngle)
        .Field("autoTurnSpeed", &AdvancedSettings::autoTurnSpeed)
        .Field("zeroFrictionMaterial", &AdvancedSettings::zeroFrictionMaterial)
        .Field("highFrictionMaterial", &AdvancedSettings::highFrictionMaterial)
        .Field("jumpRepeatDelayTime", &AdvancedSettings::jumpRepeatDelayTime)
        .Field("runCycleLegOffset", &AdvancedSettings::runCycleLegOffset)
        .Field("GroundLayerMask", &AdvancedSettings::GroundLayerMask)
        .Field("groundStickyEffect", &AdvancedSettings::groundStickyEffect)
        .Field("DefaultSpeedMult", &AdvancedSettings::DefaultSpeedMult)
        .Field("UnderWaterSpeedMult", &AdvancedSettings::UnderWaterSpeedMult)
        .Field("climbVelocityLow", &AdvancedSettings::climbVelocityLow)
        .Field("climbVelocityMedium", &AdvancedSettings::climbVelocityMedium)
        .Field("climbVelocityHigh", &AdvancedSettings::climbVelocityHigh)
        .Field("wallClimbDistanceLow", &AdvancedSettings::wallClimbDistanceLow)
        .Field("wallClimbDistanceMedium", &AdvancedSettings::wallClimbDistanceMedium)
        .Field("wallClimbDistanceHigh", &AdvancedSettings::wallClimbDistanceHigh)
        .Field("crouchChangeSpeed", &AdvancedSettings::crouchChangeSpeed)
        .Field("headLookResponseSpeed", &AdvancedSettings::headLookResponseSpeed)
        .Field("IdlelookAtWeights", &AdvancedSettings::IdlelookAtWeights)
        .Field("AimlookAtWeights", &AdvancedSettings::AimlookAtWeights)
        .Field("FlyAimlookAtWeights", &AdvancedSettings::FlyAimlookAtWeights);
}

// The Operation entries at the end bind methods by name; the others bind data. gravityMultiplier
// is listed here, yet AirborneVelocities overwrites it while useGravityMults is on. The working
// flight speeds are left out because UpdatePlayerStats derives them from the two SuperFlyDefault
// values.
void AnimationController::Declare(engine::Declaration<AnimationController>& d)
{
    d.Field("jumpPower", &AnimationController::jumpPower)
        .Field("airSpeed", &AnimationController::airSpeed)
        .Field("airControl", &AnimationController::airControl)
        .Field("gravityMultiplier", &AnimationController::gravityMultiplier)
        .Field("moveToSprintMultiplier", &AnimationController::moveToSprintMultiplier)
        .Field("moveSpeedMultiplier", &AnimationController::moveSpeedMultiplier)
        .Field("animSpeedMultiplier", &AnimationController::animSpeedMultiplier)
        .Field("useGravityMults", &AnimationController::useGravityMults)
        .Field("jumpGravityMultiplier", &AnimationController::jumpGravityMultiplier)
        .Field("fallGravityMultiplier", &AnimationController::fallGravityMultiplier)
        .Field("MaxFallSpeed", &AnimationController::MaxFallSpeed)
        .Field("jumpToFallSpeed", &AnimationController::jumpToFallSpeed)
        .Field("MaxHigh", &AnimationController::MaxHigh)
        .Field("OverHighDamagePerTic", &AnimationController::OverHighDamagePerTic)
        .Field("KeepFlyingAfterRagdoll", &AnimationController::KeepFlyingAfterRagdoll)
        .Field("CharacterModel", &AnimationController::CharacterModel)
        .Field("SurfaceSensor", &AnimationController::SurfaceSensor)
        .Field("DebugLog", &AnimationController::DebugLog)
        .Field("advancedSettings", &AnimationController::advancedSettings)
        .Field("EnableClimbOverObstacles", &AnimationController::EnableClimbOverObstacles)
        .Field("EnableClimbWalls", &AnimationController::EnableClimbWalls)
        .Field("ObstaclesLayerMask", &AnimationController::ObstaclesLayerMask)
        .Field("JumpOffTheWallForce", &AnimationController::JumpOffTheWallForce)
        .Field("climbDotParameter", &AnimationController::climbDotParameter)
        .Field("ClimbingForwardSpeed", &AnimationController::ClimbingForwardSpeed)
        .Field("ClimbingSpeed", &AnimationController::ClimbingSpeed)
        .Field("rope", &AnimationController::rope)
        .Field("UseSuperFly", &AnimationController::UseSuperFly)
        .Field("FlyInputs", &AnimationController::FlyInputs)
        .Field("FlyInputsCD", &AnimationController::FlyInputsCD)
        .Field("MaxAngleNearTheGround", &AnimationController::MaxAngleNearTheGround)
        .Field("SuperFlyDefaultSpeed", &AnimationController::SuperFlyDefaultSpeed)
        .Field("SuperFlyDefaultSprintSpeed", &AnimationController::SuperFlyDefaultSprintSpeed)
        .Field("RDExpInvulOnFly", &AnimationController::RDExpInvulOnFly)
        .Field("RDCollInvulOnFly", &AnimationController::RDCollInvulOnFly)
        .Field("UseRopeWhileFlying", &AnimationController::UseRopeWhileFlying)
        .Field("FlyRotationLerpMult", &AnimationController::FlyRotationLerpMult)
        .Field("superheroAirSpeed", &AnimationController::superheroAirSpeed)
        .Field("superheroFastAirSpeed", &AnimationController::superheroFastAirSpeed)
        .Field("maxGlideAngle", &AnimationController::maxGlideAngle)
        .Field("fallToGlideSpeed", &AnimationController::fallToGlideSpeed)
        .Field("MinHeightForGlide", &AnimationController::MinHeightForGlide)
        .Field("useRope", &AnimationController::useRope)
        .Field("WallsLayerMask", &AnimationController::WallsLayerMask)
        .Field("DragLayerMask", &AnimationController::DragLayerMask)
        .Field("DoNotShootThroughThisLayerMask", &AnimationController::DoNotShootThroughThisLayerMask)
        .Field("maxRopeXZDistance", &AnimationController::maxRopeXZDistance)
        .Field("ropeStartForce", &AnimationController::ropeStartForce)
        .Field("ropeForce", &AnimationController::ropeForce)
        .Field("dragDelay", &AnimationController::dragDelay)
        .Field("ropeExpandTime", &AnimationController::ropeExpandTime)
        .Field("ropeStraighteningTime", &AnimationController::ropeStraighteningTime)
        .Field("cooldownTime", &AnimationController::cooldownTime)
        .Field("StaminaCost", &AnimationController::StaminaCost)
        .Field("flyStartDelay", &AnimationController::flyStartDelay)
        .Field("targetOffset", &AnimationController::targetOffset)
        .Field("ShootRopeButtons", &AnimationController::ShootRopeButtons)
        .Field("SprintButton", &AnimationController::SprintButton)
        .Field("cameraTransform", &AnimationController::cameraTransform)
        .Field("SmashPrefab", &AnimationController::SmashPrefab)
        .Field("SmashOffset", &AnimationController::SmashOffset)
        .Field("meleeWeaponAttackSpeedMultipler", &AnimationController::meleeWeaponAttackSpeedMultipler)
        .Field("fistsAttackSpeedMultipler", &AnimationController::fistsAttackSpeedMultipler)
        .Operation("Smash", &AnimationController::Smash)
        .Operation("RopeFlyReshoot", &AnimationController::RopeFlyReshoot)
        .Operation("ClimbStart", &AnimationController::ClimbStart)
        .Operation("ClimbEnd", &AnimationController::ClimbEnd);
}

void AnimationController::Initialization()
{
    // ComponentInitialize has to come before SetUpAnimator, which ends in UpdatePlayerStats and
    // needs isPlayer to be set by then.
    ComponentInitialize();
    SetUpAnimator();
    // An assigned camera is kept. Otherwise every link of the chain may be null, and
    // cameraTransform then stays null.
    if (!cameraTransform)
        if (auto* manager = CameraManager::Instance())
            if (auto* rig = manager->RigCamera.Get())
                if (auto* camera = rig->MainCamera())
                    cameraTransform = &camera->transform();
    SimpleObjectsLH = engine::Layers::NameToLayer("SimpleStaticObject");
    ComplexObjectsLH = engine::Layers::NameToLayer("ComplexStaticObject");
    SmallDynamicLH = engine::Layers::NameToLayer("SmallDynamic");
}

void AnimationController::ComponentInitialize()
{
    rbody = GetComponent<engine::Rigidbody>();
    coll = GetComponent<engine::Collider>();
    // Points to the same collider as coll and is null for any other shape, so the height code
    // checks it before use.
    capsule = dynamic_cast<engine::CapsuleCollider*>(coll);
    // The Player may sit on a parent object. Finding one is what makes this a player, which
    // unlocks flight, rope, wall climbing, gliding and the fall speed limit in the other methods.
    player = gameObject().GetComponentInParent<Player>();
    isPlayer = player != nullptr;
    weaponController = GetComponent<Weapons::WeaponController>();
    if (!SurfaceSensor)
        SurfaceSensor = gameObject().GetComponentInChildren<Game::Character::SurfaceSensor>();
    if (capsule) {
        // The standing height that ScaleCapsule and PreventStandingInLowHeadroom measure from. The
        // centre goes to half of it so that the bottom of the capsule lies at the object's origin.
        originalHeight = capsule->Height();
        capsule->SetCenter(Vector3::Up() * (originalHeight * 0.5f));
    } else {
        engine::Log::Error(" collider cannot be cast to CapsuleCollider");
    }
    GenerateAnimatorHashes();
    climbingSensors = gameObject().GetComponentInChildren<Game::Character::ClimbingSensors>();
    if (rbody)
        defaultDrag = rbody->Drag();
}

void AnimationController::SetUpAnimator()
{
    MainAnimator = GetComponent<engine::Animator>();
    // A model imported with its own animator lends its avatar to ours and goes.
    std::vector<engine::Animator*> animators;
    gameObject().GetComponentsInChildren(animators);
    for (engine::Animator* child : animators) {
        // The search also returns our own animator, which must not be destroyed, and animators
        // without an avatar have nothing to lend. The loop ends at the first match, so later ones
        // are left alone.
        if (child == MainAnimator || child->AvatarPath().empty())
            continue;
        if (MainAnimator)
            MainAnimator->SetAvatar(child->AvatarPath());
        engine::Object::Destroy(child);
        break;
    }
    UpdatePlayerStats();
}

// Works from the default speeds and not from the current ones, so repeated calls do not compound.
// With a default of 20 and a stat of 1.5, forward flight becomes 30 and backward and sideways
// flight 15; sprint scales its own default. Characters that are not players keep the values they
// have.
void AnimationController::UpdatePlayerStats()
{
    if (!isPlayer || !StatsManager::Instance())
        return;
    meleeWeaponAttackSpeedMultipler = StatsManager::GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    const float flight = StatsManager::GetPlayerStat(StatsList::SuperFlySpeedMult);
    SuperFlySpeed = SuperFlyDefaultSpeed * flight;
    SuperFlyBackwardsSpeed = SuperFlyStrafeSpeed = SuperFlyDefaultSpeed * flight * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * flight;
}

void AnimationController::GenerateAnimatorHashes()
{
    const auto id = engine::Animator::StringToHash;
    // Filled by position, so the order here must match the order of the members of hash. All
    // entries have the same type: a swapped pair would still compile and drive the wrong animator
    // parameters.
    hash = {id("Flying"),   id("NearWall"), id("Gliding"),  id("Strafe"),   id("StrafeDir"),
            id("Forward"),  id("IsOnWater"), id("Sprint"),  id("IsFlying"), id("GroundedSpeedMultiplier"),
            id("IsMoving"), id("Turn"),     id("Crouch"),   id("Reset"),    id("Die"),
            id("OnGround"), id("Jump"),     id("JumpLeg"),  id("RangedWeaponShoot"), id("RangedWeaponType"),
            id("RangedWeaponRecharge"), id("ClimbLow"), id("ClimbMedium"),
            id("RopeFail"), id("ShootRopeFly"), id("ShootRopeDrag"), id("DoSmash"), id("DoMelee"),
            id("MeleeWeaponAttackSpeed"), id("Melee"), id("MeleeWeaponType")};
}

// x scales the root motion speed in OnAnimatorMove. y is the playback speed, which UpdateAnimator
// applies only from 1 upwards.
void AnimationController::SetSpeedMults(const engine::Vector2& value)
{
    moveSpeedMultiplier = value.x;
    animSpeedMultiplier = value.y;
}

bool AnimationController::Swimming() const { return player && player->IsSwiming; }

// An active rope or a wall climb rules shooting out first, even for a character that is flying or
// swimming.
bool AnimationController::CanShootInCurrentState() const
{
    if (ropeIsActive || animState == AnimState::WallClimb)
        return false;
    return IsSuperFlying || Swimming() || animOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const
{
    return !IsSuperFlying && !useRope && animOnGround && isGetinOutState;
}

// The rope and gliding switch the check off outright, while flight does so only when
// RDCollInvulOnFly is set.
bool AnimationController::NeedCollisionCheckInCurrentState() const
{
    if (ropeIsActive || _gliding)
        return false;
    return !(IsSuperFlying && RDCollInvulOnFly);
}

void AnimationController::SetAnimation(int id, bool value)
{
    if (MainAnimator)
        MainAnimator->SetBool(id, value);
}

bool AnimationController::CanRotate() const
{
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

void AnimationController::PreventStandingInLowHeadroom()
{
    if (input.crouch || !capsule)
        return;
    // Sweeps a sphere of half the capsule's radius upwards until its centre reaches the standing
    // height. With a radius of 0.5 and a height of 1.8 it starts 0.25 above the body's position
    // and travels 1.55. A hit on the ground layers forces the crouch.
    const float half = capsule->Radius() * 0.5f;
    const Vector3 origin = rbody ? rbody->Position() + Vector3::Up() * half : transform().Position() + Vector3::Up() * half;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(origin, half, Vector3::Up(), hit, originalHeight - half, advancedSettings.GroundLayerMask))
        animState = AnimState::Crouch;
}

// Guards both the pull to the ground height and GroundedVelocities. In the states ruled out here
// something else decides the height, and the pull would work against it.
bool AnimationController::ShouldStickToTheGround() const
{
    return animState != AnimState::Jump && animState != AnimState::WallClimb && animState != AnimState::Fly &&
           animState != AnimState::FlyAim && !ropeIsActive && !Swimming();
}

void AnimationController::Move(const Input& next)
{
    // Without an animator or a body the call has no effect; even the input is not stored.
    if (!MainAnimator || !rbody)
        return;
    input = next;
    if (isPlayer)
        ManageSuperFlying();
    // Runs after ManageSuperFlying because the default state depends on IsSuperFlying, and before
    // the stages below, which branch on animState.
    UpdateAnimState();
    if (!IsSuperFlying)
        CheckForObstacles();
    lookPos = input.lookPos;
    // The working copy for this call. The stages below change this member, and the last line
    // writes it to the body, so a velocity set directly on the body in between would be lost.
    velocity = rbody->Velocity();
    ConvertMoveInput();
    TurnTowardsCameraForward();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    AnimOnGroundCheck();
    SetFriction();
    const bool swimming = Swimming();
    // While swimming neither branch runs, because ShouldStickToTheGround is false then and the
    // second branch excludes water. The velocity read from the body passes through both unchanged.
    if ((animOnGround || swimming) && ShouldStickToTheGround() && !IsSuperFlying)
        GroundedVelocities();
    else if (!animOnGround && !swimming && !IsSuperFlying)
        AirborneVelocities();
    if (isPlayer && EnableClimbWalls && !IsSuperFlying)
        WallClimbCheck();
    // Sprinting in the Fly state skips the rope, even with UseRopeWhileFlying on.
    if (isPlayer && (useRope || (IsSuperFlying && UseRopeWhileFlying)) && !(animState == AnimState::Fly && input.sprint))
        HandleRopeStage();
    // Comes after the stages so that the animator gets the state and velocity they settled on in
    // this call.
    UpdateAnimator();
    rbody->SetVelocity(velocity);
}

void AnimationController::UpdateAnimState()
{
    defAnimState = IsSuperFlying ? AnimState::Fly : AnimState::Move;
    switch (animState) {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
        const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
        // The order sets the priority: dying beats crouching, and crouching beats aiming. A crouch
        // request in flight is ignored. With none of them the state returns to the default, which
        // is also how Fly becomes Move once super flight ends.
        if (input.die)
            animState = AnimState::Death;
        else if (input.crouch && !flying)
            animState = AnimState::Crouch;
        else if (Aiming())
            animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
        else
            animState = defAnimState;
        break;
    }
    // Death holds until a reset arrives, whatever other input comes in.
    case AnimState::Death:
        if (input.reset)
            animState = defAnimState;
        break;
    case AnimState::Jump:
        if (IsSuperFlying)
            animState = AnimState::Fly;
        break;
    // States not named above, such as WallClimb and Obstacle, are not ended here; they last until
    // some other code changes them.
    default:
        break;
    }
}

void AnimationController::ConvertMoveInput()
{
    if (!input.sprint) {
        // Only sprint reaches full magnitude.
        input.camMove = input.camMove * moveToSprintMultiplier;
        input.inputMove = input.inputMove * moveToSprintMultiplier;
    }
    const Vector3 local = transform().InverseTransformDirection(input.camMove);
    // When aiming, or flying without sprint, the stick maps straight to forward and sideways
    // movement and asks for no turn.
    if (Aiming() || (IsSuperFlying && !input.sprint)) {
        forwardAmount = input.inputMove.y;
        turnAmount = 0.0f;
        strafeAmount = input.inputMove.x;
    } else {
        forwardAmount = local.z;
        strafeAmount = local.x;
        // The angle in radians from the character's forward to the wanted direction, positive to
        // the right. Input straight to the right gives forward 0 and a turn of about 1.57. No
        // input gives 0, as atan2(0, 0) is 0.
        turnAmount = std::atan2(local.x, local.z);
    }
}

void AnimationController::TurnTowardsCameraForward()
{
    // Turning towards the look point is only for a character that is not moving forward or back;
    // otherwise the turn from ConvertMoveInput stands alone.
    if (std::abs(forwardAmount) >= 0.01f)
        return;
    const Vector3 local = transform().InverseTransformDirection(lookPos - transform().Position());
    const float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    // The threshold leaves a range in which the character can look around without turning its
    // body. With a threshold of 45 and an autoTurnSpeed of 2, a look point 30 degrees aside adds
    // nothing, while one at 90 degrees adds 90 * 2 * 0.001 = 0.18.
    if (std::abs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ScaleCapsule()
{
    if (!capsule)
        return;
    float factor = 1.0f;
    if (animState == AnimState::Fly || animState == AnimState::FlyAim)
        factor = advancedSettings.FlyHeightFactor;
    else if (animState == AnimState::Crouch && animOnGround)
        factor = advancedSettings.crouchHeightFactor;
    const float dt = engine::Time::DeltaTime();
    const float height = factor * originalHeight;
    // The height moves at 4 units per second and the centre at 2, so the bottom of the capsule
    // stays at the origin while it shrinks or grows. Going from 1.8 to 0.9, after 0.1 seconds the
    // height is 1.4 and the centre 0.7. Changing one rate alone would lift the bottom or sink it.
    if (std::abs(capsule->Height() - height) > 0.01f)
        capsule->SetHeight(Mathf::MoveTowards(capsule->Height(), height, 4.0f * dt));
    capsule->SetCenter(Vector3::MoveTowards(capsule->Center(), Vector3(0, height * 0.5f, 0), 2.0f * dt));
}

void AnimationController::ApplyExtraTurnRotation()
{
    if (animState != AnimState::Move && animState != AnimState::Crouch && animState != AnimState::Fly)
        return;
    // Blends the two turn speeds by forward movement: 180 standing and 360 moving give 270 at a
    // forward amount of 0.5. turnAmount then acts as a factor on that speed, so a larger angle to
    // the wanted direction turns the character faster.
    const float speed = Mathf::Lerp(advancedSettings.stationaryTurnSpeed, advancedSettings.movingTurnSpeed, forwardAmount);
    transform().Rotate(Vector3::Up(), turnAmount * speed * engine::Time::DeltaTime(), engine::Transform::Space::World);
}

void AnimationController::AnimOnGroundCheck()
{
    if (animState == AnimState::Obstacle)
        return;
    const bool swimming = Swimming();
    // Water holds the state at Move on every call and turns gravity and gliding off, except while
    // a rope is active, which keeps its own state.
    if (swimming && !ropeIsActive) {
        rbody->SetUseGravity(false);
        animState = AnimState::Move;
        SetGliding(false);
    }
    const bool wasOnGround = animOnGround;
    const bool sensed = SurfaceSensor && SurfaceSensor->AboveGround();
    // Just after takeoff the sensor may still report ground. With a jumpPower of 12 the sensor is
    // ignored until the rise slows below 6, so the false that GroundedVelocities stored at takeoff
    // survives and the jump is not cancelled. Super flight follows the sensor at any speed.
    if (velocity.y < jumpPower * 0.5f) {
        if (!IsSuperFlying && !swimming)
            rbody->SetUseGravity(true);
        animOnGround = sensed;
    } else if (IsSuperFlying) {
        animOnGround = sensed;
    }
    // A character still rising from a jump keeps the flag it had.

    const float dt = engine::Time::DeltaTime();
    // sensed is tested again because animOnGround can be a value kept from an earlier call while
    // the character rises.
    if (animOnGround && sensed && ShouldStickToTheGround() && !IsSuperFlying) {
        const Vector3 position = rbody->Position();
        const float ground = SurfaceSensor->CurrGroundSurfaceHeight();
        const Vector3 forward = transform().Forward();
        if (velocity.y <= 0.0f &&
            !engine::Physics::Raycast(position, forward, GlueRayLength, advancedSettings.GroundLayerMask)) {
            // Sets how fast the body is drawn to the ground height. With a groundStickyEffect of 5
            // and a step of 0.02, walking at 3 allows 3 * 0.02 * 5 = 0.3 units and standing still
            // 0.01. A gap above 0.2 raises the rate to at least 5, allowing 0.5.
            float rate = std::max(Vector3::Dot(velocity, forward), 0.1f);
            if (std::abs(ground - position.y) > 0.2f)
                rate = std::max(rate, advancedSettings.groundStickyEffect);
            const Vector3 target(position.x, ground, position.z);
            transform().SetPosition(Vector3::MoveTowards(position, target, rate * dt * advancedSettings.groundStickyEffect));
            // Keeps only the heading, so any tilt picked up in the air or in flight is removed on
            // the ground.
            const float heading = transform().EulerAngles().y;
            transform().SetRotation(Quaternion::Euler(0, heading, 0));
        }
        SetGliding(false);
        // Undoes the gravity switched on earlier in this method: on the ground the height comes
        // from the pull above. Off the ground the earlier setting stands.
        rbody->SetUseGravity(false);
        if (animState == AnimState::Jump)
            animState = defAnimState;
    }
    // Renewed on each call in the air, so the delay in CanJump counts from the landing.
    if (!animOnGround)
        lastAirTime = engine::Time::FixedTime();
    // True only on the call in which ground contact begins. The callback gets a sample taken on an
    // earlier call, in the character's own frame, because the refresh further down has not run
    // yet. Without a callback the horizontal velocity is kept.
    if (!wasOnGround && animOnGround && !IsSuperFlying && !OnFallImpactCallback.Empty()) {
        OnFallImpactCallback(prevFallVelocity);
        velocity.x = velocity.z = 0.0f;
    }
    if (FUCounts >= 5.0f) {
        prevFallVelocity = transform().InverseTransformDirection(velocity);
        FUCounts = 0.0f;
    }
}

void AnimationController::SetFriction()
{
    if (!coll)
        return;
    // High friction is used only when standing on the ground without move input. Moving, flying or
    // in the air the collider gets the zero friction material, so that contact does not brake it.
    if (animOnGround && !IsSuperFlying && input.camMove.Magnitude() < SmallestFloat) {
        coll->SetMaterial(advancedSettings.highFrictionMaterial);
        return;
    }
    coll->SetMaterial(advancedSettings.zeroFrictionMaterial);
    rbody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
}

bool AnimationController::CanJump() const
{
    // With a landing at 10.0 and a delay of 0.25, a jump is refused up to and including 10.25.
    if (engine::Time::FixedTime() <= lastAirTime + advancedSettings.jumpRepeatDelayTime)
        return false;
    if (animState != AnimState::Move && animState != AnimState::Jump && animState != AnimState::WallClimb &&
        animState != AnimState::GetInOutVehicle)
        return false;
    // The animator has to have reached its Grounded state as well; the ground flag alone is not
    // enough.
    if (!MainAnimator->GetCurrentAnimatorStateInfo(BaseLayer).IsName("Grounded"))
        return false;
    if (!coll)
        return true;
    const engine::Bounds bounds = coll->GetBounds();
    const Vector3 up = transform().Up();
    // The ray starts 0.2 below an upper corner of the collider's bounds and is 0.7 long, so for an
    // upright character it looks for a ceiling up to 0.5 above the top.
    const Vector3 corner = bounds.center + bounds.extents - up * 0.2f;
    return !engine::Physics::Raycast(corner, up, HeadroomRayLength, advancedSettings.GroundLayerMask);
}

void AnimationController::GroundedVelocities()
{
    // Height is handled by AnimOnGroundCheck here, so leftover vertical speed is dropped before a
    // jump may set its own.
    velocity.y = 0.0f;
    if (input.camMove.Magnitude() < SmallestFloat)
        velocity.x = velocity.z = 0.0f;
    if (input.jump && CanJump()) {
        JumpEvent();
        animState = AnimState::Jump;
        // Cleared by hand because the sensor will still see the ground; AnimOnGroundCheck keeps
        // this value during the fast part of the rise.
        animOnGround = false;
        velocity = Vector3(input.camMove.x * airSpeed, jumpPower, input.camMove.z * airSpeed);
    }
    if (CharacterModel)
        CharacterModel->SetLocalRotation(Quaternion::Identity());
}

void AnimationController::AirborneVelocities()
{
    rbody->SetUseGravity(!ropeIsActive && animState != AnimState::WallClimb);
    if (useGravityMults) {
        // A jump that turned into a fall falls by the fall multiplier.
        gravityMultiplier = animState != AnimState::Move ? jumpGravityMultiplier : fallGravityMultiplier;
    } else {
        // Steers only the horizontal part, since the target reuses the current vertical speed.
        // With an airControl of 2 and a step of 0.02, each call covers 4 percent of the
        // difference.
        const Vector3 steered(input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed);
        velocity = Vector3::Lerp(velocity, steered, engine::Time::DeltaTime() * airControl);
    }
    if (rbody->UseGravity()) {
        const Vector3 gravity = engine::Physics::Gravity();
        // The engine already applies gravity once, so only the difference is added. A multiplier
        // of 2 adds one more gravity, 1 adds nothing, and a value below 1 makes the fall softer.
        rbody->AddForce((gravity * gravityMultiplier - gravity) * rbody->Mass());
    }
    if (!isPlayer)
        return;
    velocity = velocity + transform().Forward() * 0.1f;
    // Leaving Jump here is what makes the next airborne call choose the fall multiplier. With a
    // jumpToFallSpeed of 5 it happens once the vertical speed passes below -5.
    if (velocity.y < -jumpToFallSpeed && animState == AnimState::Jump)
        animState = AnimState::Move;
    SetGliding(velocity.y < -fallToGlideSpeed && EnoughHeightForGlide());
    velocity.y = std::max(velocity.y, -MaxFallSpeed);
}

void AnimationController::UpdateAnimator()
{
    // Leaves before climbTrigger is consumed, so a pending climb waits until the animator is
    // ready.
    if (!MainAnimator->IsInitialized())
        return;
    engine::Animator& a = *MainAnimator;
    const float dt = engine::Time::DeltaTime();
    const bool swimming = Swimming();
    const Game::Character::AttackState* attack = input.AttackState;
    const RangedAttackState ranged = attack ? attack->RangedAttackState : RangedAttackState::None;

    a.SetBool(hash.flying, ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    // In the air the physics velocity carries the body, so root motion is limited to ground,
    // flight and water.
    a.applyRootMotion = animOnGround || IsSuperFlying || swimming;
    a.SetBool(hash.nearWall, _hasWall);
    a.SetBool(hash.gliding, _gliding);
    a.SetBool(hash.strafe, attack && attack->Aim);
    a.SetFloat(hash.strafeDir, strafeAmount);
    a.SetFloat(hash.forward, forwardAmount, 0.1f, dt);
    a.SetBool(hash.isOnWater, swimming);
    a.SetBool(hash.sprint, input.sprint);
    a.SetBool(hash.isFlying, IsSuperFlying);
    if (player && player->IsTransformer) {
        if (player->IsDrowning) {
            a.SetFloat(hash.groundedSpeedMultiplier, advancedSettings.UnderWaterSpeedMult);
            // Overrides the value set above, so a drowning transformer uses the ground animations
            // at the underwater speed. This has to stay after the first write.
            a.SetBool(hash.isOnWater, false);
        } else {
            a.SetFloat(hash.groundedSpeedMultiplier, advancedSettings.DefaultSpeedMult);
        }
    }
    a.SetBool(hash.isMoving, strafeAmount != 0.0f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // While aiming, turn and crouch keep the last values they were given.
    if (!isAiming) {
        a.SetFloat(hash.turn, static_cast<float>(turnAnimMult) * turnAmount, 0.1f, dt);
        a.SetBool(hash.crouch, animState == AnimState::Crouch);
    }
    // Each trigger clears its opposite so that an unused one cannot fire later. If both requests
    // arrive together, the die block runs second and wins.
    if (input.reset) {
        a.SetTrigger(hash.reset);
        a.ResetTrigger(hash.die);
    }
    if (input.die) {
        a.SetTrigger(hash.die);
        a.ResetTrigger(hash.reset);
    }
    a.SetBool(hash.onGround, animOnGround);
    if (!animOnGround && !swimming)
        a.SetFloat(hash.jump, velocity.y);
    if (climbTrigger) {
        a.SetTrigger(climbTriggerHash);
        climbTrigger = false;
    }
    if (animOnGround) {
        // Which leg leads in the run cycle, for the jump that starts from it.
        const float cycle = Mathf::Repeat(a.GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime +
                                              advancedSettings.runCycleLegOffset, 1.0f);
        a.SetFloat(hash.jumpLeg, cycle < 0.5f ? forwardAmount : -forwardAmount);
    }
    // With a multiplier below 1 or no move input, the playback speed stays at its last value.
    if (animSpeedMultiplier >= 1.0f && input.camMove.Magnitude() > 0.0f)
        a.speed = animOnGround && !IsSuperFlying ? animSpeedMultiplier : 1.0f;
    UpdateMeleeAnimator(a, attack);
    a.SetBool(hash.rangedWeaponShoot, ranged == RangedAttackState::Shoot);
    // -1 stands for no attack state, as the pointer may be null.
    a.SetInteger(hash.rangedWeaponType, attack ? static_cast<int>(attack->RangedWeaponType) : -1);
    a.SetBool(hash.rangedWeaponRecharge, ranged == RangedAttackState::Recharge);
}

void AnimationController::OnAnimatorMove()
{
    // The vehicle entry places the body itself.
    if (!MainAnimator || !rbody || isGetinOutState)
        return;
    const float dt = engine::Time::DeltaTime();
    if (animState == AnimState::WallClimb || animState == AnimState::Obstacle)
        ClimbRootMotion();
    else if (animState == AnimState::MoveAim) {
        const Vector3 delta = transform().InverseTransformDirection(lookPos - transform().Position());
        float angle = std::atan2(delta.x, delta.z) * Mathf::Rad2Deg;
        if (input.smoothAimRotation)
            angle *= dt * 10.0f;
        transform().Rotate(Vector3::Up(), angle, engine::Transform::Space::World);
    }
    if (IsSuperFlying) {
        SuperFlyMovement(transform().InverseTransformDirection(lookPos - transform().Position()));
    } else {
        transform().SetRotation(MainAnimator->RootRotation());
        if ((animOnGround || Swimming()) && dt > 0.0f) {
            // Turns the distance the animation covered in this frame into a speed: 0.1 units in
            // 0.02 seconds is 5 units per second, before the multiplier. The check on dt prevents
            // a division by zero, and the vertical part is dropped so that animation cannot lift
            // the body.
            Vector3 v = MainAnimator->DeltaPosition() * moveSpeedMultiplier / dt;
            v.y = 0.0f;
            rbody->SetVelocity(v);
        }
    }
    const RangedAttackState ranged = input.AttackState ? input.AttackState->RangedAttackState : RangedAttackState::None;
    // Recharging counts as not aiming even though the state stays MoveAim or FlyAim, so
    // UpdateAnimator resumes its turn and crouch updates meanwhile.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) && ranged != RangedAttackState::Recharge;
}

void AnimationController::Reset()
{
    // AttackState is a pointer, so this clears the flag in the object itself, for everyone who
    // holds it.
    if (input.AttackState)
        input.AttackState->Aim = false;
    input.crouch = input.die = input.jump = input.shootRope = false;
    animOnGround = true;
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = prevFallVelocity = Vector3::Zero();
    // Move runs AnimOnGroundCheck, which reads the sensor again; without this an old reading could
    // undo the ground flag set above.
    if (SurfaceSensor)
        SurfaceSensor->SetAboveGround(true);
    // Cleared before Move, because the state assigned above may still be Fly from the last call,
    // and UpdateAnimState picks the default again from this flag.
    IsSuperFlying = false;
    Move(input);
}

} // namespace Game::Character::CharacterController
