#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/AttackState.h"
#include "src/character/abilities/ObstacleHelper.h"

namespace Game::Character {
class ClimbingSensors;
class Rope;
class SurfaceSensor;
} // namespace Game::Character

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
    // Smoothing of the vault toward the obstacle's top.
    float climbVelocityLow = 1.0f;
    float climbVelocityMedium = 1.0f;

    static void DeclareFields(engine::RecordFields<AdvancedSettings>& f);
};

// Moves a humanoid character: once per physics step its owner hands it an Input; the motor picks the
// animation state, turns and moves the rigid body, scales the capsule, glues the body to the ground, adds the
// extra gravity of the air, drives the animator and writes the body's velocity. The animation's root motion
// becomes the body's velocity and rotation.
class AnimationController : public engine::Component, public engine::AnimatorMoveReceiver {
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
    engine::Ref<engine::Transform> CharacterModel;
    engine::Ref<Game::Character::SurfaceSensor> SurfaceSensor;
    bool DebugLog = false;
    AdvancedSettings advancedSettings;

    // Raised when a jump leaves the ground.
    engine::Event<> JumpEvent;
    // Raised on landing with the body-local velocity of the fall.
    engine::Event<engine::Vector3> OnFallImpactCallback;

    // Once, by the character's set-up.
    void Initialization();
    void ComponentInitialize();
    void SetUpAnimator();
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
    engine::Vector2 SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(const engine::Vector2& value);
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }
    bool CanShootInCurrentState() const;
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

    void FixedUpdate() override { FUCounts += 1.0f; }
    void OnAnimatorMove() override;

    // --- vaulting and wall climbing (AnimationControllerClimbing.cpp) ---
    bool EnableClimbOverObstacles = false;
    // Set by the wall-climb ability.
    bool EnableClimbWalls = false;
    int ObstaclesLayerMask = ~0;
    float JumpOffTheWallForce = 500.0f;
    float climbDotParameter = 0.5f;
    float ClimbingForwardSpeed = 3.0f;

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

    // --- the rope ---
    // The line drawn from the hand to the rope's target.
    engine::Ref<Game::Character::Rope> rope;
    RopeShootState RopeState() const { return ropeState; }

    static void Declare(engine::Declaration<AnimationController>& d);

    static constexpr int BaseLayer = 0;

private:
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
    engine::Ref<engine::Transform> lookTarget;
    // Set by the flight and rope abilities.
    bool IsSuperFlying = false;
    bool ropeIsActive = false;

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

    struct Hashes {
        int flying, nearWall, gliding, strafe, strafeDir, forward, isOnWater, sprint, isFlying, groundedSpeedMultiplier,
            isMoving, turn, crouch, reset, die, onGround, jump, jumpLeg, rangedWeaponShoot, rangedWeaponType,
            rangedWeaponRecharge, climbLow, climbMedium;
    } hash{};
};

} // namespace Game::Character::CharacterController
