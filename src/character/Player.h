#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavigationAgent.h"
#include "src/character/AnimationController.h"
#include "src/character/Human.h"
#include "src/character/TracedHero.h"
#include "src/input/InputFilter.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
} // namespace engine

namespace Game {
class StatsManager;
}
namespace Game::Weapons {
class Weapon;
class WeaponController;
} // namespace Game::Weapons
namespace Game::Character {
class CharacterSensor;
class DontGoThroughThings;
class IBlinkingBar;
class PlayerInteractionsManager;
namespace Input {
class InputManager;
}
namespace Modes {
class CameraMode;
}
} // namespace Game::Character

#include "engine/core/Routine.h"

#include "engine/core/Event.h"

namespace Game::Vehicle {
class DrivableVehicle;
class DriverStatus;
} // namespace Game::Vehicle

namespace Game::Character::CharacterController {

// The controlled hero. Once per physics step it reads the input slots, spends and refills stamina, tracks
// swimming and drowning, chooses its move state and the camera configuration that goes with it, and hands
// one input record to the locomotion motor, which does the moving. It also turns landings into damage,
// decides what a contact does and brings the hero back to life.
class Player : public Human, public TracedHero {
public:
    enum class MoveState { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

    // This step's input values, one record per hero.
    struct Inputs {
        bool crouch = false;
        engine::Vector2 moveInput;
        bool sprint = false;
        bool reset = false;
        bool jump = false;
        bool shootRope = false;
        bool fly = false;
    };

    // Vertical landing speed (m/s) above which a landing hurts.
    static constexpr float FallVelocityTreshhold = 10.0f;
    // Seconds of walking to a vehicle after which the entry is tried anyway.
    static constexpr float MoveToCarTimeout = 10.0f;
    // Vehicle speed (km/h) above which that timer restarts.
    static constexpr float BlocketMoveToCarSpeed = 7.0f;
    static constexpr float StaminaRefillDelayTimeout = 1.5f;
    // Distance at which walking to a vehicle is given up.
    static constexpr float RangeToStop = 15.0f;
    // Squared distance to the door point at which the entry starts.
    static constexpr float DistanceForDoor = 0.5f;

    // The layer "SmallDynamic", resolved when the first hero starts.
    static inline int smallDynamicLayerNumber = -1;

    // Smallest move vector used while walking to a vehicle.
    engine::Vector3 fakeRunningVector{0.4f, 0.0f, 0.0f};
    engine::Ref<StatsManager> stats;
    // The out-of-breath sound.
    engine::Ref<engine::AudioSource> StaminaAduioSource;
    // Inverts the walk input.
    bool WalkByDefault = false;
    // Walking to a vehicle to get in.
    bool MoveToCar = false;
    // The point walked to.
    engine::Ref<engine::Transform> CarToMove;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    // Walks the hero to a vehicle's door over the navigation mesh; disabled otherwise.
    engine::Ref<engine::NavigationAgent> agent;
    // The hero's trigger sensor (data field "CharacterSensor").
    engine::Ref<Game::Character::CharacterSensor> characterSensor;
    // Layers that block a vehicle door.
    int BlockedLayerMask = 0;
    float StaminaPerSprint = 0.4f;
    // Per second of sprinting in flight; the stat SuperFlySprintStaminaCost overwrites it.
    float StaminaPerFlySprint = 0.4f;
    float StaminaPerSwim = 0.4f;
    float StaminaPerJump = 5.0f;
    // Countdown until stamina may refill.
    float StaminaRefillDelay = 1.5f;
    // Seconds of sprinting at low stamina before the out-of-breath sound.
    float TimeForStaminaSound = 2.0f;
    bool UseSuperLandingExplosion = false;
    engine::Ref<engine::GameObject> LandingExplosionPrefab;
    // Relative to the hero; y relative to the ground below it.
    engine::Vector3 LandingExplosionOffset{0.0f, 0.03f, 0.0f};
    // Landing speed that triggers a super landing, with per-axis weights of the landing velocity.
    float TriggerSpeed = 5.0f;
    engine::Vector3 TriggerSpeedMults{0.0f, 1.0f, 0.0f};
    std::vector<std::shared_ptr<engine::AudioClip>> FlySounds;
    engine::Event<> PlayerDisableEvent;
    engine::Event<> PlayerEnableEvent;
    // Walking to a vehicle: seconds spent so far.
    float MoveToCarTimer = 0.0f;
    // The resting state: Default on foot, Fly in flight.
    MoveState defMoveState = MoveState::Default;

    Player();

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    // In flight above the motor's ceiling.
    bool ToHighToFly() const;
    // The camera's forward turned to the hero's side (reflected on the hero's forward when it points back);
    // the hero's own forward without a camera.
    engine::Vector3 LookVector() const;
    MoveState CurrentMoveState() const { return state; }
    const Inputs& CurrentInputs() const { return inputs; }
    // The record handed to the motor in the last step.
    const Input& MotorInput() const { return motorInput; }
    AnimationController* Motor() const { return animController.Get(); }
    // The body's weapon controller, looked up on the hero the first time it is missing.
    Weapons::WeaponController* WeaponController();

    void Initialization(bool setUpHealth, bool registerIManager) override;
    // Health, defences and stamina from the stats; the current amounts refilled when `resetCurrent`.
    void UpdateStats(bool resetCurrent);
    // Hands the motor's landings to the hero: a super landing while that ability is on, else fall damage.
    void UpdateOnFallImpact();
    // Not while driving: the vehicle's controller regenerates the stats then.
    void ProceedStamina(bool driving);
    // One regeneration step of the stamina and the health.
    void RegenerateStats();
    void ChangeStaminaForJump();
    // The stamina stat of the hero's stats; none without a stat table.
    CharacterStat* StaminaStat() const;
    void ResetMoveState();
    void Resurrect(bool registerInManager) override;
    void ResetRagdoll();
    // Got up from his ragdoll: the ragdoll put away, the camera behind him again, upright, his gun reloaded.
    void RecoverFromRagdoll();
    void OnDieAction(bool notDie);
    void OnDie() override;
    void OnDieSpecific() override;
    // Heals within the health's maximum.
    void AddHealth(float amount);
    // A purchase or pickup's worth of ammunition for the weapon in hand.
    void AddAmmoForCurrentWeapon();
    bool CheckIsPlayerWeapon(const Weapons::Weapon* weapon);
    void ShowWeapon();
    void LostCurrentWeapon();
    // Keeps only the yaw of the hero's orientation.
    void ResetRotation();
    // Copies the pose of `newPose`'s transform tree onto the animated model.
    void BakeRootModelOnPose(const engine::Transform& newPose);
    // The walk-to-vehicle direction, smoothed: flat and normalised.
    engine::Vector3 SmoothVelocityVector(const engine::Vector3& v);
    // Drowns the hero in water while it is a transformer, sits in a vehicle or swims without stamina: all
    // its health in DamagePerDrow seconds. False when it is not drowning.
    bool CheckDrowning();
    bool CheckSwiming();
    void Swim() override;
    void Footsteps() override;
    using Human::Footsteps;
    using Human::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning) override;

    // Landings, as the motor reports them with the body-local velocity of the fall.
    void OnFallImpact(engine::Vector3 velocity);
    void OnFallImpactSuperhero(engine::Vector3 velocity);
    void LandingExplosion();
    void OnLanding(engine::Vector3 velocity);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& col) override;

    engine::Vector3 TracePosition() const override;
    engine::Vector3 TraceVelocity() const override;
    std::string_view TraceMoveState() const override;
    float TraceHealth() const override { return Health.Current; }
    float TraceStamina() const override;
    void TraceAnimatorStates(std::vector<std::string>& names) const override;

    static std::string_view MoveStateName(MoveState moveState);

    // --- Vehicles (PlayerVehicles.cpp) ---
    // The template of the damageable stand-in the hero leaves in a vehicle's seat, and the one in use.
    engine::Ref<engine::GameObject> DriverStatusPrefab;
    engine::Ref<Vehicle::DriverStatus> InitiatedDriverStatus;
    engine::Ref<engine::GameObject> initiatedDriverStatusGO;
    // Raised after every get-in (true) and get-out (false) of the body.
    engine::Event<bool> PlayerGetInOutVehicleEvent;

    // One physics step of the walk to CarToMove, while MoveToCar: the move to hand the motor; the walk ends at
    // the door (with the entry), after the time-out, out of range, or when the player moves the stick.
    engine::Vector3 WalkToCar(const engine::Vector3& stickInput);
    // The hero's body and the vehicle he walks to pass through each other while he walks (the get-in animation
    // presumes the vehicle stands where it stood); `vehicle` null when he walks to none.
    void KeepFromPushing(Vehicle::DrivableVehicle* vehicle);
    // The body's collider, off while he sits in a vehicle: the main one, else the one on his own object.
    engine::Collider* BodyCollider();
    void GetInOutVehicle(bool isInOut, bool force, Vehicle::DrivableVehicle& vehicle, bool crash);
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool lookOnVehicleFirst,
                            bool jumpInAir, bool revertYRotateOnFinish, Vehicle::DrivableVehicle* vehicle);
    void EnterToVehicleInstantly(Vehicle::DrivableVehicle& vehicle);
    void ForcedOutOfTheVehicle(const engine::Vector3& offset, Vehicle::DrivableVehicle& vehicle);
    void ProceedDriverStatus(Vehicle::DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime);
    // After the end of the current frame the hero moves by `offset`, when active.
    void ApplyOffset(const engine::Vector3& offset);

    static void Declare(engine::Declaration<Player>& d);

protected:
    void OnCollisionSpecific(const engine::Collision& col) override;
    void VelocityCheck() override;

private:
    engine::Routine JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                            bool revertYRotateOnFinish, engine::Ref<Vehicle::DrivableVehicle> vehicle);
    // The driver status stays off for `delay` s (it is back only if he still sits on the same one).
    engine::Routine DelayedDriverStatusActivator(engine::Ref<engine::GameObject> status, float delay);
    void ReadInputs();
    // The camera's start mode following the hero, as at the level's start.
    void CameraBehindHero();
    void UpdateWaterEffect();
    void MoveToCarFunction(const engine::Vector2& moveInput);
    // Ends the walk to a vehicle: MoveToCar off, the agent disabled.
    void StopWalkToCar();
    // The agent, found on the hero's object when the set-up has not found it yet; null without one.
    engine::NavigationAgent* Walker();
    void ChooseMoveState(bool aim);
    void UpdateAttack();
    bool HoldsRangedWeapon();
    void SwitchControlsSubPanel(MoveState old);
    static void ShowControlsSubPanel(int index);
    void SwitchCameraConfig(MoveState old);
    void SetCameraConfigMode(const char* name);
    void DriveMotor();
    bool Drowns() const;
    void StopSprintShake();
    void PlayFallEffect(float impactVelocity);
    void OutOfBreathSound();
    float FallDamage(float landingSpeed) const;

    engine::Vector3 lookPos;
    engine::Ref<engine::Transform> cam;
    engine::Vector3 camForward;
    engine::Vector3 move;
    engine::Ref<Game::Character::Input::InputManager> inputManager;
    Game::Character::Input::InputFilter velocityFilter{10, 1.0f};
    MoveState state = MoveState::Default;
    Inputs inputs;
    engine::Ref<Modes::CameraMode> mode;
    engine::Ref<PlayerInteractionsManager> playerInteractionsManager;
    engine::Ref<DontGoThroughThings> dontGoThroughThings;
    engine::Ref<Vehicle::DrivableVehicle> walkedTo;
    engine::Ref<IBlinkingBar> staminaStatBar;
    float timerForStaminaSound = 0.0f;
    float moveStateSwitchTime = 0.0f;
    bool needToSwitchDefMoveState = false;
    bool nearWalls = false;
    bool FlyingSound = false;
    bool initialized = false;
    Input motorInput;
};

} // namespace Game::Character::CharacterController
