/*
 * Runs the hero's physics step: it turns the sampled input slots into a move vector, a move state
 * and one record for the motor, and settles stamina, water damage and flight sound on the way.
 * Later stages read what earlier ones wrote, so the order matters: the water checks precede
 * stamina, stamina may cancel or redirect a sprint before the move is built, and the attack state
 * is updated before the move state is chosen. Two states work together: defMoveState says whether
 * the hero is on foot or in flight, state what he is doing right now. Initialization has to run
 * first, because it stores the input manager the step reads. The remaining methods serve other
 * code with healing, ammunition, pose copying and direction smoothing.
 */
#include "src/character/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/audio/SoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/SprintShake.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/CharacterSensor.h"
#include "src/character/IBlinkingBar.h"
#include "src/character/IEntityRegistry.h"
#include "src/character/ITargeting.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/character/SurfaceSensor.h"
#include "src/character/physics/DontGoThroughThings.h"
#include "src/core/CharacterStatDisplay.h"
#include "src/core/GameManager.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/input/InputManager.h"
#include "src/npc/RagdollStatus.h"
#include "src/progress/StatsManager.h"
#include "src/services/HelpfullAdsManager.h"
#include "src/ui/DangerIndicator.h"
#include "src/weapons/AmmoManager.h"
#include "src/weapons/EnergyAmmoRangedWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include "engine/math/Random.h"
#include "src/vehicles/DriverStatus.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::CharacterController {

using engine::Vector2;
using engine::Vector3;
using Game::Character::Input::InputType;

namespace {
// A held fly button toggles flight at most this often.
constexpr float FlyToggleInterval = 0.3f;
// Stamina below this share of its maximum is low: the bar blinks and the out-of-breath sound may play.
constexpr float LowStaminaShare = 0.15f;
// How far ahead of the hero, along LookVector, the look point handed to the motor lies.
constexpr float LookDistance = 100.0f;
} // namespace

Player::Player() = default;

bool Player::ToHighToFly() const
{
    const AnimationController* motor = animController.Get();
    // Compares the y of the hero's position with the ceiling, not his distance to the ground
    // below. Exactly at MaxHigh he is not yet too high.
    return IsFlying() && motor && transform().Position().y > motor->MaxHigh;
}

Vector3 Player::LookVector() const
{
    const Vector3 forward = transform().Forward();
    const engine::Transform* camera = cam.Get();
    if (!camera)
        return forward;
    const Vector3 look = camera->Forward();
    // Mirroring flips only the part along the hero's forward and keeps the sideways part. With
    // forward (0, 0, 1), a look of (0.6, 0, -0.8) has a dot product of -0.8 and becomes (0.6, 0,
    // 0.8).
    return Vector3::Dot(look, forward) < 0.0f ? Vector3::Reflect(look, forward) : look;
}

void Player::Initialization(bool setUpHealth, bool)
{
    // The hero registers itself as the player below.
    Human::Initialization(setUpHealth, false);
    if (StatsManager* table = stats.Get())
        table->Init();
    // True gives a hero with a stat table full health here, whatever setUpHealth asked of the base
    // class.
    UpdateStats(true);
    if (IEntityRegistry* registry = IEntityRegistry::Find())
        registry->RegisterPlayer(this);

    velocityFilter = Game::Character::Input::InputFilter(10, 1.0f);
    dontGoThroughThings = GetComponent<DontGoThroughThings>();
    // References that are already set are kept; only empty ones are looked up on the hero.
    if (!rigidbody)
        rigidbody = GetComponent<engine::Rigidbody>();
    if (!collider)
        collider = GetComponent<engine::Collider>();
    if (!characterSensor)
        characterSensor = gameObject().GetComponentInChildren<Game::Character::CharacterSensor>(true);
    // The agent is wanted only for the walk to a vehicle, so it starts disabled; MoveToCarFunction
    // disables it again on steps without such a walk.
    if (engine::NavigationAgent* walker = Walker())
        walker->SetEnabled(false);
    else
        engine::Log::Error("Can't find agent");

    if (const CameraManager* cameras = CameraManager::Instance())
        cam = cameras->MainCameraTransform();
    inputManager = &Game::Character::Input::InputManager::Instance();

    if (Weapons::WeaponController* weapons = WeaponController())
        weapons->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* motor = animController.Get()) {
        // Removing before adding keeps a single subscription when the set-up runs again; a second
        // one would charge each jump twice.
        motor->JumpEvent.Remove({this, &Player::ChangeStaminaForJump});
        motor->JumpEvent.Add({this, &Player::ChangeStaminaForJump});
    }
    if (engine::ParticleSystem* spray = WaterEffect.Get())
        spray->Stop();
    // Stays null when the stamina has no display or the display cannot blink; ProceedStamina then
    // skips the blinking.
    staminaStatBar = stats ? dynamic_cast<IBlinkingBar*>(stats->stamina.StatDisplay.Get()) : nullptr;
    // Set only after inputManager is filled in, because this flag is what lets FixedUpdate go on
    // to read the inputs.
    initialized = true;
    TracedHero::SetCurrent(this);
}

void Player::UpdateStats(bool resetCurrent)
{
    // A hero without a stat table keeps the health and defences of its template.
    StatsManager* table = stats.Get();
    if (!table)
        return;
    const float maxHealth = StatsManager::GetPlayerStat(StatsList::Health);
    // Without a reset only the maximum changes: a hero at 60 of 100 whose maximum rises to 150
    // stands at 60 of 150.
    Health.Setup(resetCurrent ? maxHealth : Health.Current, maxHealth);
    Health.RegenPerSecond = StatsManager::GetPlayerStat(StatsList::HealthRegeneration);
    Health.UpdateRegenModifier();
    StaminaPerFlySprint = StatsManager::GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    Defence.SetValue(DamageType::Bullet, StatsManager::GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, StatsManager::GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, StatsManager::GetPlayerStat(StatsList::ExplosionsDefence));
    table->UpdateStats(resetCurrent);
    if (AnimationController* motor = Motor())
        motor->UpdatePlayerStats();
    if (Weapons::WeaponController* weapons = WeaponController())
        weapons->UpdatePlayerStats();
}

void Player::FixedUpdate()
{
    // Cleared before the early returns, so a step that ends early leaves a neutral record instead
    // of the previous step's.
    motorInput = Input{};
    Human::FixedUpdate();
    // Until the set-up has run there is nothing to read or drive.
    if (!initialized)
        return;

    // In a vehicle its controller keeps the stats regenerating and the danger indicator up to date.
    const bool driving = playerInteractionsManager && playerInteractionsManager->inVehicle;
    if (ToHighToFly()) {
        // The rate is scaled by the step time, so it works as damage per second: a value of 10
        // with a step of 0.02 s costs 0.2 per step. The motor needs no null check here, since
        // ToHighToFly is false without one.
        OnHit(DamageType::Instant, nullptr, animController->OverHighDamagePerTic * engine::Time::DeltaTime(),
              Vector3::Zero(), Vector3::Zero(), 0.0f);
        UI::DangerIndicator::Activate();
    } else if (!driving) {
        UI::DangerIndicator::Deactivate();
    }
    // Has to be settled before CheckDrowning, which reads it through Drowns, and before
    // ProceedStamina, which charges for swimming.
    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();
    UpdateWaterEffect();
    // A remote hero still gets height damage, the water checks and the spray, but the local input
    // does not drive him.
    if (Remote)
        return;

    const CameraManager* cameras = CameraManager::Instance();
    // Fetched anew in each locally driven step, before the move state is chosen, so that a
    // configuration change goes to the camera mode in use now.
    mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    ReadInputs();
    // Belongs between reading the inputs and building the move: it may clear inputs.sprint or
    // replace inputs.moveInput, and both are used afterwards.
    ProceedStamina(driving);
    if (!driving)
        Health.DoFixedUpdate();
    MoveToCarFunction(inputs.moveInput);
    Footsteps();

    // Only vectors longer than 1 are shortened. A full diagonal (1, 1) would otherwise be about
    // 1.41 long, while a half-pushed stick keeps its slower pace.
    if (move.Magnitude() > 1.0f)
        move = move.Normalized();
    const bool walk = inputManager->GetInput<bool>(InputType::Walk, false);
    // The walk button halves the move. With WalkByDefault on its meaning is swapped: held gives
    // the full 1.0, released gives 0.5.
    move = move * ((walk != WalkByDefault) ? 0.5f : 1.0f);

    if (IsDead()) {
        if (CameraManager* camera = CameraManager::Instance(); camera && camera->HasMode(Modes::Type::Dead))
            camera->SetMode(Modes::Type::Dead);
    }
    // Held, the reset slot brings the hero back (and heals it) on every step.
    if (inputs.reset) {
        if (CameraManager* camera = CameraManager::Instance())
            camera->SetMode(camera->ActivateModeOnStart.Get());
        Resurrect(true);
    }

    UpdateAttack();
    lookPos = transform().Position() + LookVector() * LookDistance;

    const PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    // Overrides what UpdateAttack has just settled, before DriveMotor passes the record on, so the
    // motor sees neither attack nor aim while the hero walks to a vehicle, sits in one or swims.
    if (MoveToCar || (interactions && interactions->inVehicle) || IsSwiming) {
        attackState.MeleeAttackState = MeleeAttackState::None;
        attackState.RangedAttackState = RangedAttackState::None;
        attackState.Aim = false;
        attackState.CanAttack = false;
    }
    DriveMotor();
}

void Player::UpdateAttack()
{
    const AnimationController* motor = animController.Get();
    const Game::Character::Input::InputManager& slots = *inputManager;
    const bool alive = !IsDead();
    const bool shoot = slots.GetInput<bool>(InputType::Fire, false) && alive && motor && motor->CanShootInCurrentState();
    const bool aim = slots.GetInput<bool>(InputType::Aim, false) && alive && !inputs.shootRope &&
                     ((motor && motor->AnimOnGround()) || IsFlying()) && HoldsRangedWeapon();
    if (ITargeting* targets = ITargeting::Find())
        targets->FollowAutoAimTarget(shoot);
    UpdateAttackState(shoot);
    Weapons::WeaponController* weapons = WeaponController();
    if (attackState.CanAttack && weapons)
        weapons->Attack();

    ChooseMoveState(aim);

    // The chosen state has the last word over the aim button: if a sprint outranked it, Aim
    // becomes false and the weapons are told so.
    attackState.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    if (weapons)
        Aim(attackState.Aim);
}

bool Player::HoldsRangedWeapon()
{
    const Weapons::WeaponController* weapons = WeaponController();
    // An empty hand gives false as well, since a dynamic_cast of a null pointer yields null.
    return weapons && dynamic_cast<const Weapons::RangedWeapon*>(weapons->CurrentWeapon());
}

Weapons::WeaponController* Player::WeaponController()
{
    // A failed lookup is not remembered, so it is repeated on the next call and callers have to
    // expect null.
    if (!weaponController)
        weaponController = GetComponent<Weapons::WeaponController>();
    return weaponController.Get();
}

void Player::AddAmmoForCurrentWeapon()
{
    const Weapons::WeaponController* weapons = WeaponController();
    const Weapons::Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    // The ammunition is credited to the weapon's ammo type; with no weapon in hand nothing is
    // added.
    if (AmmoManager* ammo = AmmoManager::Instance(); ammo && weapon)
        ammo->AddAmmo(weapon->AmmoType);
}

bool Player::CheckIsPlayerWeapon(const Weapons::Weapon* weapon)
{
    const Weapons::WeaponController* weapons = WeaponController();
    return weapons && weapons->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::ShowWeapon()
{
    if (Weapons::WeaponController* weapons = WeaponController())
        weapons->ShowWeapon();
}

void Player::LostCurrentWeapon()
{
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("Need implement this function in weapon controlle");
}

// Copies the slots once per step, so the stages share the same values and ProceedStamina can alter
// them without touching the slots. Walk, Fire and Aim are not copied but read where they are
// needed.
void Player::ReadInputs()
{
    const Game::Character::Input::InputManager& slots = *inputManager;
    inputs.crouch = slots.GetInput<bool>(InputType::Crouch, false);
    inputs.moveInput = slots.GetInput<Vector2>(InputType::Move, Vector2{});
    inputs.sprint = slots.GetInput<bool>(InputType::Sprint, false);
    inputs.reset = slots.GetInput<bool>(InputType::Reset, false);
    inputs.jump = slots.GetInput<bool>(InputType::Jump, false);
    inputs.shootRope = slots.GetInput<bool>(InputType::ShootRope, false);
    inputs.fly = slots.GetInput<bool>(InputType::Fly, false);
}

void Player::UpdateWaterEffect()
{
    engine::ParticleSystem* spray = WaterEffect.Get();
    if (!spray)
        return;
    const SurfaceSensor* sensor = animController ? animController->SurfaceSensor.Get() : nullptr;
    const bool flyingAboveWater = IsFlying() && sensor && sensor->AboveWater();
    // The spray shows both in the water and in flight above it. The IsEmitting checks limit Play
    // and Stop to the moments when this changes.
    if (!IsInWater && !flyingAboveWater) {
        if (spray->IsEmitting())
            spray->Stop();
        return;
    }
    if (!spray->IsEmitting())
        spray->Play();
    const Vector3 at = transform().Position();
    // Without a surface sensor the hero's own height stands in for the water surface.
    const float surface = sensor ? sensor->CurrWaterSurfaceHeight() : at.y;
    spray->transform().SetPosition({at.x, surface, at.z});
}

void Player::MoveToCarFunction(const Vector2& moveInput)
{
    if (MoveToCar) {
        move = WalkToCar({moveInput.x, 0.0f, moveInput.y});
        const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        // WalkToCar may have ended the walk, so MoveToCar is read again here; null then lets the
        // hero and the vehicle collide as usual.
        KeepFromPushing(MoveToCar && interactions ? interactions->LastDrivableVehicle.Get() : nullptr);
        return;
    }
    KeepFromPushing(nullptr);
    const engine::Transform* camera = cam.Get();
    if (!camera) {
        move = transform().Forward() * moveInput.y + transform().Right() * moveInput.x;
    } else {
        Vector3 forward = camera->Forward();
        // On foot only the camera's heading counts; in flight its pitch stays and steers the hero
        // up and down. Flattening has to come before normalising, or looking down would slow him:
        // (0, -0.6, 0.8) becomes (0, 0, 1) instead of staying 0.8 long.
        if (!IsFlying())
            forward.y = 0.0f;
        camForward = forward.Normalized();
        move = camForward * moveInput.y + camera->Right() * moveInput.x;
    }
    // Reset while no walk is under way, so that the next one gets its full MoveToCarTimeout.
    MoveToCarTimer = 0.0f;
    if (engine::NavigationAgent* walker = Walker())
        walker->SetEnabled(false);
}

void Player::RegenerateStats()
{
    if (StatsManager* table = stats.Get())
        table->stamina.DoFixedUpdate();
    Health.DoFixedUpdate();
}

void Player::ProceedStamina(bool driving)
{
    StatsManager* table = stats.Get();
    // Without a stat table there is no stamina to spend, so a sprint is neither charged, cancelled
    // nor forced straight ahead.
    if (!table)
        return;
    CharacterStat& stamina = table->stamina;
    const float dt = engine::Time::DeltaTime();
    // Both costs are per second; the spending below scales them by the step time.
    const float cost = IsFlying() ? StaminaPerFlySprint : StaminaPerSprint;
    const float forward = animController ? animController->GetForwardAmount() : 0.0f;

    StaminaRefillDelay -= dt;
    // Refilling waits out the delay and then needs a hero who neither sprints, jumps nor swims and
    // moves forward at less than half the motor's scale. While driving it is left to the vehicle's
    // controller, or it would run twice.
    if (!driving && StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming)
        stamina.SetAmount(-StaminaPerSwim * dt);
    // Tested against a whole second's cost, although one step spends only a fraction. At a cost of
    // 0.4 and a step of 0.02 s a sprint spends 0.008 per step and is refused once less than 0.4 is
    // left.
    if (inputs.sprint && stamina.Current < cost) {
        inputs.sprint = false;
        if (Combat::CharacterStatDisplay* display = stamina.StatDisplay.Get())
            display->OnChanged(cost);
    }
    // Charged only while the motor reports forward movement, so holding sprint at a standstill
    // costs nothing and does not restart the refill delay.
    if (inputs.sprint && forward > 0.0f) {
        stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // A sprint always runs straight ahead of the camera.
    if (inputs.sprint)
        inputs.moveInput = {0.0f, 1.0f};
    if (stamina.Current < StaminaPerJump && Services::HelpfullAdsManager::InstanceExists())
        Services::HelpfullAdsManager::Instance()->OfferAssistance(Services::HelpfullAdsType::Stamina, {});

    engine::AudioSource* breath = StaminaAduioSource.Get();
    // With a maximum of 100 this holds below 15.
    if (stamina.Current < LowStaminaShare * stamina.Max) {
        // The countdown goes back to its full length when the sprint ends or while the sound
        // plays, so the sound repeats only after it has finished and the hero has sprinted on for
        // a further TimeForStaminaSound.
        const bool silent = !breath || !breath->IsPlaying();
        if (inputs.sprint && silent)
            timerForStaminaSound -= engine::Time::FixedDeltaTime();
        else
            timerForStaminaSound = TimeForStaminaSound;
        if (timerForStaminaSound <= 0.0f && breath && silent)
            breath->Play();
        if (IBlinkingBar* bar = staminaStatBar.Get())
            bar->BlinkInBarColor();
    } else if (breath && breath->IsPlaying()) {
        breath->Stop();
    }
    // A weapon that fires on stamina shows the shots the stamina left buys.
    if (Weapons::WeaponController* weapons = WeaponController();
        weapons && dynamic_cast<const Weapons::EnergyAmmoRangedWeapon*>(weapons->CurrentWeapon()))
        weapons->UpdateAmmoText();
}

// Called through the motor's JumpEvent, so the cost follows the jumps the motor reports and not
// how long the button is held.
void Player::ChangeStaminaForJump()
{
    if (StatsManager* table = stats.Get())
        table->stamina.SetAmount(-StaminaPerJump);
    StaminaRefillDelay = StaminaRefillDelayTimeout;
}

// The branches are in order of priority: sprint, aim, crouch, the flight toggle, then the resting
// state. While needToSwitchDefMoveState is set the first three are barred, so a toggle is
// completed by the last branch before another state can take over.
void Player::ChooseMoveState(bool aim)
{
    const MoveState old = state;
    AnimationController* motor = animController.Get();
    const bool grounded = motor && motor->AnimOnGround();
    // The fly button outranks sprint, so a sprinting hero can still toggle flight.
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        if (IsFlying())
            state = MoveState::FlySprint;
        else
            state = grounded ? MoveState::Sprint : MoveState::Default;
    } else if ((aim || attackState.Aim) && !needToSwitchDefMoveState) {
        state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
    } else if (inputs.crouch && !needToSwitchDefMoveState) {
        state = MoveState::Crouch;
    } else if (motor && motor->UseSuperFly && inputs.fly && motor->CanStartSuperFly()) {
        // The flight toggle: the new resting state takes effect once the button is let go.
        const float now = engine::Time::Now();
        // Example: on foot, a press at 10.0 s sets defMoveState to Fly while state stays as it
        // was. Letting go at 10.2 s makes state Fly through the last branch; holding on past 10.3
        // s toggles back if the motor still permits it.
        if (now - moveStateSwitchTime > FlyToggleInterval) {
            if (IsFlying())
                ResetMoveState();
            else
                defMoveState = MoveState::Fly;
            needToSwitchDefMoveState = true;
            moveStateSwitchTime = now;
        }
    } else {
        state = defMoveState;
        needToSwitchDefMoveState = false;
    }
    SwitchControlsSubPanel(old);
    // Called even when the state has not changed, because flying close to walls switches the
    // camera on its own.
    SwitchCameraConfig(old);
}

void Player::SwitchControlsSubPanel(MoveState old)
{
    if (state == old)
        return;
    // Only entering Fly or Default picks a panel. The other states keep the one on screen, and so
    // does a return from Aim to Default.
    if (state == MoveState::Fly)
        ShowControlsSubPanel(1);
    else if (state == MoveState::Default && old != MoveState::Aim)
        ShowControlsSubPanel(0);
}

void Player::ShowControlsSubPanel(int index)
{
    // On the desktop there may be no on-screen controls to switch.
    if (GlobalComponent::ControlsPanelManager::Find())
        GlobalComponent::Controls::SetControlsSubPanel(GlobalComponent::ControlsType::Character, index);
}

void Player::SetCameraConfigMode(const char* name)
{
    if (Modes::CameraMode* current = mode.Get())
        current->SetCameraConfigMode(name);
}

void Player::SwitchCameraConfig(MoveState old)
{
    const AnimationController* motor = animController.Get();
    const bool flyNearWalls = motor && motor->FlyNearWalls();
    // nearWalls remembers the last answer, so the configuration is set once when the hero comes
    // near a wall and not on every step.
    if (flyNearWalls && !nearWalls) {
        SetCameraConfigMode("SuperFlyNearWalls");
        nearWalls = true;
    } else if (!flyNearWalls && nearWalls) {
        // The flight configuration is restored here because the state may be unchanged, and then
        // the switch below is not reached.
        SetCameraConfigMode(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
        nearWalls = false;
    }
    if (state == old)
        return;
    switch (state) {
    case MoveState::Default:
        SetCameraConfigMode("Default");
        break;
    case MoveState::Aim:
    case MoveState::FlyAim:
        // Over the shoulder with a firearm in hand, whether or not it fires yet.
        SetCameraConfigMode(attackState.RangedWeaponType != RangedWeaponType::None ? "Aim" : "MeleeAim");
        break;
    case MoveState::Crouch:
        SetCameraConfigMode("Crouch");
        break;
    case MoveState::Sprint:
        SetCameraConfigMode("Sprint");
        if (CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance()) {
            CameraEffects::SprintShake* shake = effects->Create<CameraEffects::SprintShake>();
            // Loops until StopSprintShake ends it, so leaving Sprint has to lead there.
            shake->Loop = true;
            shake->Play();
        }
        break;
    case MoveState::Fly:
        SetCameraConfigMode("SuperFly");
        break;
    case MoveState::FlySprint:
        SetCameraConfigMode("SuperFlySprint");
        break;
    }
    // Tied to the state being left, not the one entered, so the shake ends whichever state
    // follows.
    if (old == MoveState::Sprint)
        StopSprintShake();
}

void Player::StopSprintShake()
{
    if (CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance())
        if (auto* shake = effects->GetComponent<CameraEffects::SprintShake>())
            shake->Stop();
}

void Player::DriveMotor()
{
    // camMove is already turned to the camera's axes, while inputMove below is the plain stick
    // with its forward axis in y.
    motorInput.camMove = move;
    motorInput.inputMove = {inputs.moveInput.x, inputs.moveInput.y, 0.0f};
    motorInput.lookPos = lookPos;
    motorInput.crouch = state == MoveState::Crouch;
    // Jump and sprint are withheld during the walk to a vehicle, which picks its own direction and
    // pace.
    motorInput.jump = inputs.jump && !MoveToCar;
    motorInput.die = IsDead();
    motorInput.reset = inputs.reset;
    motorInput.smoothAimRotation = false;
    motorInput.aimTurn = false;
    motorInput.sprint = inputs.sprint && !MoveToCar;
    motorInput.shootRope = inputs.shootRope;
    // Follows defMoveState, so the motor learns of a flight toggle in the same step, before state
    // itself turns to Fly.
    motorInput.fly = IsFlying();
    // A pointer to the hero's own attack state, not a copy: whoever keeps the record sees later
    // changes too and must not outlive the hero.
    motorInput.AttackState = &attackState;
    if (AnimationController* motor = animController.Get())
        motor->Move(motorInput);
}

void Player::ResetMoveState()
{
    // Only the resting state changes here; state follows when ChooseMoveState next reaches its
    // last branch.
    defMoveState = MoveState::Default;
    if (AnimationController* motor = Motor())
        motor->ResetDrag();
}

bool Player::CheckSwiming()
{
    const WaterSensor* sensor = BodyWaterSensor();
    // He swims only when the surface lies more than the size of SwimOffset above his position.
    // With an offset of -1.2 and the surface at 5.0, he swims at a height of 3.5 (depth 1.5) but
    // not at 4.0 (depth 1.0).
    if (IsFlying() || IsTransformer || !sensor || !IsInWater ||
        sensor->CurrWaterSurfaceHeight() - transform().Position().y <= std::abs(SwimOffset))
        return false;
    // The qualification is essential: a plain Swim() would call this class's override, which calls
    // CheckSwiming again without end.
    Human::Swim();
    return true;
}

void Player::Swim() { IsSwiming = CheckSwiming(); }

bool Player::Drowns() const
{
    if (IsTransformer)
        return true;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->inVehicle)
        return true;
    const StatsManager* table = stats.Get();
    // Without a stat table no stamina can run out, so swimming alone does not drown him.
    return IsSwiming && table && table->stamina.Current <= 0.0f;
}

bool Player::CheckDrowning()
{
    const AnimationController* motor = animController.Get();
    const SurfaceSensor* surface = motor ? motor->SurfaceSensor.Get() : nullptr;
    // The motor's surface sensor is preferred; the body's water sensor is used only when that one
    // is missing.
    const WaterSensor* sensor = surface ? surface : BodyWaterSensor();
    if (!sensor || !sensor->InWater() || IsFlying() || !Drowns())
        return false;
    // The rate comes from the maximum, not the current health, so a wounded hero drowns sooner.
    // With a maximum of 100 and DamagePerDrow at 10, a step of 0.02 s takes 0.2.
    OnHit(DamageType::Water, nullptr, Health.Max / DamagePerDrow * engine::Time::DeltaTime(), Vector3::Zero(),
          Vector3::Zero(), 0.0f);
    return true;
}

void Player::Footsteps()
{
    engine::AudioSource* source = AudioSource.Get();
    const AnimationController* motor = animController.Get();
    if (IsFlying() && source && motor) {
        const float f = std::max(std::abs(motor->GetForwardAmount()), std::abs(motor->GetStrafeAmount()));
        const float ceiling = motor->MaxHigh;
        // This equals height divided by ceiling; a zero ceiling gives 0 instead of a division by
        // zero. Halfway up, share is 0.5 and k 0.25, so at f = 1 the pitch is 1.1875 and the
        // volume 1.25 times the sound setting.
        const float share = ceiling != 0.0f ? 1.0f - (ceiling - transform().Position().y) / ceiling : 0.0f;
        const float k = share * share;
        const Player* defaultHero = PlayerManager::InstanceExists() ? PlayerManager::Instance().DefaulPlayer() : nullptr;
        // The default hero's flight sounds take precedence; the hero's own list is used only when
        // there is no default hero.
        const auto& sounds = (defaultHero ? defaultHero : this)->FlySounds;
        if (!source->IsPlaying() && !sounds.empty()) {
            const auto pick = engine::Random::Range(0, static_cast<int>(sounds.size()));
            source->SetClip(sounds[static_cast<std::size_t>(pick)]);
            source->Play();
            FlyingSound = true;
        }
        source->SetPitch(f + 0.75f * k);
        source->SetVolume((f + k) * Audio::SoundManager::instance().GetSoundValue());
        return;
    }
    // Runs once after a flight, so that its clip, pitch and volume do not linger on the source.
    if (FlyingSound && source) {
        source->Stop();
        source->SetPitch(1.0f);
        source->SetVolume(Audio::SoundManager::instance().GetSoundValue());
        FlyingSound = false;
    }
    Human::Footsteps();
}

void Player::AddHealth(float amount)
{
    const auto heal = [amount](CharacterStat& health) {
        health.Change(amount);
        // Change may overshoot, so the result is cut to the maximum: 90 of 100 healed by 30 ends
        // at 100.
        health.Current = std::min(health.Current, health.Max);
    };
    heal(Health);
    // A ragdoll carries a health of its own, so it is healed by the same amount, within its own
    // maximum.
    if (engine::GameObject* ragdoll = CurrentRagdoll())
        if (auto* status = ragdoll->GetComponentInChildren<NPC::RagdollStatus>(true))
            heal(status->Health);
}

void Player::ResetRotation()
{
    const float yaw = transform().EulerAngles().y;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void Player::BakeRootModelOnPose(const engine::Transform& newPose)
{
    if (engine::GameObject* model = rootModel.Get())
        CopyTransformRecurse(newPose, model->transform(), model->Layer());
}

Vector3 Player::SmoothVelocityVector(const Vector3& v)
{
    // The filter is two-dimensional, so z travels in its y and is put back below. Each call adds a
    // sample, which means that calling more than once per step shortens the time the smoothing
    // covers.
    velocityFilter.AddSample({v.x, v.z});
    const Vector2 f = velocityFilter.GetValue();
    // Normalised after filtering, so only the direction is smoothed and the speed is discarded.
    return Vector3(f.x, 0.0f, f.y).Normalized();
}

std::string_view Player::MoveStateName(MoveState moveState)
{
    switch (moveState) {
    case MoveState::Default:
        return "Default";
    case MoveState::Aim:
        return "Aim";
    case MoveState::Crouch:
        return "Crouch";
    case MoveState::Sprint:
        return "Sprint";
    case MoveState::Fly:
        return "Fly";
    case MoveState::FlySprint:
        return "FlySprint";
    case MoveState::FlyAim:
        return "FlyAim";
    }
    // Reached only by a value outside the enumeration, which then reads as Default.
    return "Default";
}

} // namespace Game::Character::CharacterController
