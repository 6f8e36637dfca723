#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <vector>
#include "src/character/AttackState.h"
#include "src/character/abilities/ObstacleHelper.h"
#include "src/core/VehicleType.h"

namespace Game::Character {
class CharacterStat;
class ClimbingSensors;
class Rope;
class SurfaceSensor;
} // namespace Game::Character

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class Player;

enum class RopeShootState { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

enum class AnimState { Move = 0, MoveAim = 1, Crouch = 2, Death = 3, Obstacle = 4, Jump = 5, WallClimb = 6, GetInOutVehicle = 7, Fly = 8, FlyAim = 9 };

// What the character's owner asks of the motor for one physics step.
struct Input {
    engine::Vector3 camMove;   // world-space move direction, magnitude 0..1
    engine::Vector3 inputMove; // raw stick: x right, y forward
    engine::Vector3 lookPos;   // world point looked or aimed at
    bool crouch = false;
    bool jump = false;
    bool die = false;
    bool reset = false;
    bool smoothAimRotation = false;
    bool aimTurn = false;
    bool sprint = false;
    bool shootRope = false;
    bool fly = false;
    Game::Character::AttackState* AttackState = nullptr;
};

// How far the look-at pass turns the body, head and eyes toward the look point.
struct LookAtWeights {
    float weight = 1.0f;
    float bodyWeight = 0.2f;
    float headWeight = 2.5f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;

    static void DeclareFields(engine::RecordFields<LookAtWeights>& f);
};

// The motor's tuning that comes with the character's template.
struct AdvancedSettings {
    float stationaryTurnSpeed = 180.0f; // degrees a second per unit of turn amount, standing
    float movingTurnSpeed = 360.0f;     // the same at full forward speed
    float crouchHeightFactor = 0.6f;
    float FlyHeightFactor = 1.2f;
    float autoTurnThresholdAngle = 100.0f;
    float autoTurnSpeed = 2.0f;
    engine::Ref<engine::PhysicsMaterial> zeroFrictionMaterial;
    engine::Ref<engine::PhysicsMaterial> highFrictionMaterial;
    float jumpRepeatDelayTime = 0.25f;
    float runCycleLegOffset = 0.2f;
    int GroundLayerMask = ~0;
    float groundStickyEffect = 1.0f;
    float DefaultSpeedMult = 1.0f;
    float UnderWaterSpeedMult = 0.5f;
    // Smoothing of the vault toward the obstacle's top (the high form has no vault of its own).
    float climbVelocityLow = 1.0f;
    float climbVelocityMedium = 1.0f;
    float climbVelocityHigh = 1.0f;
    // Carried with the template, read by nothing: the reach of a wall climb by obstacle height, the rate the
    // capsule changes at when crouching (the motor's rate is its own), and the head's look response.
    float wallClimbDistanceLow = 0.6f;
    float wallClimbDistanceMedium = 0.6f;
    float wallClimbDistanceHigh = 0.6f;
    float crouchChangeSpeed = 4.0f;
    float headLookResponseSpeed = 2.0f;
    LookAtWeights IdlelookAtWeights;
    LookAtWeights AimlookAtWeights;
    LookAtWeights FlyAimlookAtWeights;

    static void DeclareFields(engine::RecordFields<AdvancedSettings>& f);
};

// Moves a humanoid character: once per physics step its owner hands it an Input; the motor picks the
// animation state, turns and moves the rigid body, scales the capsule, glues the body to the ground, adds the
// extra gravity of the air, drives the animator and writes the body's velocity. The animation's root motion
// becomes the body's velocity and rotation.
class AnimationController : public engine::Component,
                            public engine::AnimatorMoveReceiver,
                            public engine::AnimatorIKReceiver {
public:
    float jumpPower = 12.0f;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float gravityMultiplier = 1.0f;
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    float MaxFallSpeed = 110.0f;
    float jumpToFallSpeed = 3.0f;
    // Carried for the hero step: the flight ceiling and the damage per second above it.
    float MaxHigh = 100.0f;
    float OverHighDamagePerTic = 25.0f;
    // Carried for the ragdoll switch: a flying hero keeps flying after a knock-down.
    bool KeepFlyingAfterRagdoll = true;
    engine::Ref<engine::Transform> CharacterModel;
    engine::Ref<Game::Character::SurfaceSensor> SurfaceSensor;
    bool DebugLog = false;
    AdvancedSettings advancedSettings;

    // Raised when a jump leaves the ground.
    engine::Event<> JumpEvent;
    // Raised on landing with the body-local velocity of the fall.
    engine::Event<engine::Vector3> OnFallImpactCallback;

    // Once, by the character's set-up: the references, the animator, the camera and the layer numbers.
    void Initialization();
    void ComponentInitialize();
    // The references alone, leaving the animators of the children as they are.
    void InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }
    void SetUpAnimator();
    // The hero's flight speeds and melee attack speed from his stats; a hero without a stat table keeps those of
    // his template.
    void UpdatePlayerStats();
    // The capsule upright (axis y, centre one unit up); nothing when it already is.
    void SetCapsuleToVertical();
    void SetAnimator(engine::Animator* animator) { MainAnimator = animator; }

    // One physics step. Does nothing without an animator.
    void Move(const Input& input);
    // Back to standing: used on resurrection and before a ragdoll takes over.
    void Reset();

    AnimState CurAnimState() const { return animState; }
    bool AnimOnGround() const { return animOnGround; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    float GetTurnAmount() const { return turnAmount; }
    bool IsAming() const { return isAiming; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    engine::Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(const engine::Vector2& value);
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }
    bool CanShootInCurrentState() const;
    // Whether the body's speed check may knock it down now: on the ground while getting in or out.
    bool NeedSpeedCheckInCurrentState() const;
    // Whether a hard knock may ragdoll the body now.
    bool NeedCollisionCheckInCurrentState() const;
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    engine::Transform* LookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::Transform* target) { lookTarget = target; }
    bool CanRotate() const;
    // The character's weapons, found at initialisation; abilities that need free hands switch to fists.
    Weapons::WeaponController* WeaponController() const { return weaponController.Get(); }
    // Sets a boolean animator parameter by identifier.
    void SetAnimation(int hash, bool value);
    // Unless crouch is held, a character without room above its head is made to crouch.
    void PreventStandingInLowHeadroom();

    void FixedUpdate() override;
    void OnAnimatorMove() override;

    // The skeleton blend of a vehicle entry runs while this is set.
    void StartTweak() { tweakStart = true; }
    bool TweakStarted() const { return tweakStart; }

    // --- vaulting and wall climbing (AnimationControllerClimbing.cpp) ---
    bool EnableClimbOverObstacles = false;
    // Set by the wall-climb ability.
    bool EnableClimbWalls = false;
    int ObstaclesLayerMask = ~0;
    float JumpOffTheWallForce = 500.0f;
    float climbDotParameter = 0.5f;
    float ClimbingForwardSpeed = 3.0f;
    // Scaled with the other speeds by speed buffs; the climb itself moves at ClimbingForwardSpeed.
    float ClimbingSpeed = 2.0f;

    // Events of the vault clips.
    void ClimbStart();
    void ClimbEnd();
    void JumpOffTheWall();
    bool IsClimbAngle(const engine::Vector3& normal) const;
    bool hasWall() const { return _hasWall; }
    // A change switches the current camera mode to "WallClimb" or back to "Default".
    void SetHasWall(bool value);
    const Utils::Obstacle& LastObstacle() const { return obstacle; }
    void OnCollisionStay(const engine::Collision& collision) override { FaceWall(collision); }

    // --- super flight and gliding (AnimationControllerFlight.cpp) ---
    // Set by the fly ability.
    bool UseSuperFly = false;
    // The two fly controls, shown and hidden in turn.
    std::vector<engine::Ref<engine::GameObject>> FlyInputs;
    float FlyInputsCD = 1.0f;
    float MaxAngleNearTheGround = 5.0f;
    float SuperFlyDefaultSpeed = 10.0f;
    float SuperFlySpeed = 10.0f;
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float SuperFlySprintSpeed = 30.0f;
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool UseRopeWhileFlying = false;
    float FlyRotationLerpMult = 10.0f;
    float superheroAirSpeed = 5.0f;
    float superheroFastAirSpeed = 10.0f;
    float maxGlideAngle = 45.0f; // carried with the template, read by nothing
    float fallToGlideSpeed = 10.0f;
    float MinHeightForGlide = 5.0f;
    engine::Event<> StartSuperFlyEvent;
    engine::Event<> StopSuperFlyEvent;

    bool SuperFlying() const { return IsSuperFlying; }
    void StartSuperFlying();
    void StopSuperFlying();
    bool IsGliding() const { return _gliding; }
    void SetGliding(bool value);
    bool EnoughHeightForGlide() const;
    bool FlyNearWalls() const { return flyNearWalls; }
    void ResetCollisionNormal();
    // The body's drag as it was at start (flight and rope change it).
    void ResetDrag();
    // Whether flight protects from ragdolling by collisions and by explosions; set by the fly ability.
    void SetCollisionInvulStatus(bool status);
    void SetExplosionInvulStatus(bool status);
    // Inverts every button once `cd` seconds have passed since `startTime`; returns the new start.
    static float SwitchButtonsState(const std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime, float cd);
    static void AutoResetButtonsState(const std::vector<engine::Ref<engine::GameObject>>& buttons, float startTime, float cd);
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // --- the rope ---
    // Set by the rope ability.
    bool useRope = false;
    int WallsLayerMask = 0;
    int DragLayerMask = 0;
    int DoNotShootThroughThisLayerMask = 0;
    // Horizontal reach of a shot, metres.
    float maxRopeXZDistance = 100.0f;
    float ropeStartForce = 1000.0f;
    float ropeForce = 800.0f;
    float dragDelay = 0.5f;
    // The line drawn from the hand to the rope's target.
    engine::Ref<Game::Character::Rope> rope;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float cooldownTime = 1.0f;
    // Stamina spent from the hero's stamina stat by each shot that starts a flight or a pull.
    float StaminaCost = 0.0f;
    float flyStartDelay = 0.4f;
    engine::Vector3 targetOffset{0.0f, 1.0f, 0.0f};
    std::vector<engine::Ref<engine::GameObject>> ShootRopeButtons;
    engine::Ref<engine::GameObject> SprintButton;
    // The main camera, whose forward aims the rope; taken from the camera manager when not given.
    engine::Ref<engine::Transform> cameraTransform;

    RopeShootState RopeState() const { return ropeState; }
    const engine::RaycastHit& RopeTarget() const { return target; }
    engine::Vector3 TargetDirection() const;
    float TargetDistance() const;
    // Shoots again from flight (an animation event may call it).
    void RopeFlyReshoot();

    // --- melee, the ground smash and the look-at pass (AnimationControllerMelee.cpp) ---
    // A hero with this template smashes the ground instead of striking when nothing stands in front.
    engine::Ref<engine::GameObject> SmashPrefab;
    // Right, up and forward offsets of the smash from the character.
    engine::Vector3 SmashOffset{0.0f, 0.0f, 1.0f};
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    float fistsAttackSpeedMultipler = 1.0f;

    // An event of the smash clip: the smash's explosion, started by the character and sparing it.
    void Smash();
    // Whether a robot or the player stands within 4 m in front, where a smash would not reach.
    bool HasRobotInFront() const;
    bool MeleePerformed() const { return meleePerformed; }
    bool UsesIKLook() const { return useIKLook; }
    // Off while a transformer hero changes form, so the head does not turn to the aim meanwhile.
    void SetUseIKLook(bool value) { useIKLook = value; }
    void OnAnimatorIK(int layerIndex) override;

    // --- Vehicles (AnimationControllerVehicles.cpp) ---
    // Share of the current clip after which a get-out hands control back.
    static constexpr float ExitTimeMultipler = 0.7f;
    // Ends the skeleton blend of a vehicle entry.
    void StopTweak() { tweakStart = false; }
    engine::Animator* MainAnimatorOf() const { return MainAnimator; }
    // The clips of a get-in, get-out or jump-out; a get-out keeps the hero's own step off until it has played.
    void GetInOutVehicle(Vehicle::VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                         bool jumpInAir);
    // Shown seated at once.
    void SetGetInTrigger(const Vehicle::DrivableVehicle& vehicle);
    void StartInCar(Vehicle::VehicleType vehicleType, bool force, bool driverDead);
    void NotAnimatedGetInOutVehicle(bool on, engine::GameObject* hidedObject);
    void ExitAnimStart();
    // Does nothing outside a get-in or get-out.
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);

    static void Declare(engine::Declaration<AnimationController>& d);

    static constexpr int BaseLayer = 0;
    // The tallest obstacle the vault check measures.
    static constexpr float MaxmaxHeightObstacle = 3.0f;

private:
    // The attack's part of the animator step.
    void UpdateMeleeAnimator(engine::Animator& a, const Game::Character::AttackState* attack);
    bool meleePerformed = false;
    bool useIKLook = false;

    // Vehicles.
    float CurrentClipExitDelay() const;
    engine::Routine ExitAnimEndAfter(float delay);
    engine::RoutineHandle exitAnimEnd;


    bool Swimming() const;
    bool Aiming() const { return input.AttackState && input.AttackState->Aim; }
    bool ShouldStickToTheGround() const;
    bool CanJump() const;
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void SetFriction();
    void GroundedVelocities();
    void AirborneVelocities();
    void UpdateAnimator();
    void GenerateAnimatorHashes();

    bool CanClimb() const;
    void CheckForObstacles();
    void WallClimbCheck();
    void CheckClimbSensors();
    void FaceWall(const engine::Collision& collision);
    // The root-motion pass while vaulting or clinging to a wall.
    void ClimbRootMotion();
    void DisableRopeLine();

    void ManageSuperFlying();
    // The root-motion pass while super-flying, with the look point in the character's frame.
    void SuperFlyMovement(const engine::Vector3& lookDelta);
    void SetCapsuleToHorizontal();
    bool StaticGeometry(const engine::Collision& collision) const;

    void HandleRopeStage();
    bool ShotRequested() const;
    engine::Ray RopeAimRay() const;
    void ShootRope();
    void PlayRopeSound() const;
    void SpendRopeStamina();
    void BeginRopeFlyStage();
    void BeginDragStage();
    void RopeFlyStart();
    void RopeFlying();
    void RopeFlyCancel();
    void RopeFlyFinish();
    void Drag();
    bool RopeAnimationsFinished() const;
    void HideShowButtons();
    void ActivateObjectWithDelay(engine::GameObject& object, float delay);
    void RopeFlightContact(const engine::Collision& collision);
    Player* Hero() const { return player; }

    engine::Rigidbody* rbody = nullptr;
    engine::Collider* coll = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    Player* player = nullptr;
    bool isPlayer = false;
    engine::Animator* MainAnimator = nullptr;
    engine::Ref<Weapons::WeaponController> weaponController;

    Input input;
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    bool animOnGround = true;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f;
    float strafeAmount = 0.0f;
    int turnAnimMult = 1;
    engine::Vector3 lookPos;
    engine::Vector3 velocity;
    engine::Vector3 prevFallVelocity;
    float FUCounts = 0.0f;
    float lastAirTime = 0.0f;
    float originalHeight = 0.0f;
    bool isAiming = false;
    bool isGetinOutState = false;
    bool tweakStart = false;
    // Set by the flight and rope abilities.
    bool IsSuperFlying = false;
    bool ropeIsActive = false;
    engine::Ref<engine::Transform> lookTarget;

    Utils::Obstacle obstacle;
    engine::Vector3 obstacleVelocity;
    bool climbTrigger = false;
    int climbTriggerHash = 0;
    float climbVelocity = 1.0f;
    bool startClimbEvent = false;
    bool _hasWall = false;
    Game::Character::ClimbingSensors* climbingSensors = nullptr;
    engine::Vector3 WallNormal;
    bool tweening = false;
    bool reverseTurn = false;

    RopeShootState ropeState = RopeShootState::Default;
    float startTime = 0.0f;
    engine::RaycastHit target;
    float cooldownStartTime = -1000.0f;
    engine::Vector3 movingTargetOffset;
    float activateTimer = 0.0f;

    float defaultDrag = 1.0f;
    float FlyInputsCDstart = 0.0f;
    engine::Vector3 collisionNormal;
    bool resetNearWalls = false;
    bool flyNearWalls = false;
    bool _gliding = false;
    bool flyCameraEnabled = false;
    // The invulnerability counts this flight took, so it gives back only those.
    bool collInvulTaken = false;
    bool expInvulTaken = false;
    // Layer numbers, found at initialisation.
    int SimpleObjectsLH = -1;
    int ComplexObjectsLH = -1;
    int SmallDynamicLH = -1;

    struct Hashes {
        int flying, nearWall, gliding, strafe, strafeDir, forward, isOnWater, sprint, isFlying, groundedSpeedMultiplier,
            isMoving, turn, crouch, reset, die, onGround, jump, jumpLeg, rangedWeaponShoot, rangedWeaponType,
            rangedWeaponRecharge, climbLow, climbMedium, ropeFail, shootRopeFly,
            shootRopeDrag, doSmash, doMelee, meleeWeaponAttackSpeed, melee, meleeWeaponType;
    } hash{};
};

} // namespace Game::Character::CharacterController
