// The hero's landings, contacts, death and return to life, its lifecycle hooks and what the frame trace reads.
#include "src/character/Player.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "src/camera/CameraManager.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/effects/Fall.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/CharacterSensor.h"
#include "src/character/IBlast.h"
#include "src/character/IPlayerDeath.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/SurfaceSensor.h"
#include "src/character/abilities/SuperLandingAbility.h"
#include "src/core/PoolManager.h"
#include "src/character/rope/Rope.h"
#include "src/map/MiniMap.h"
#include "src/input/Controls.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/progress/StatsManager.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Transformer.h"

#include <array>
#include <cmath>

namespace Game::Character::CharacterController {

using engine::Vector3;

namespace {
// The fall damage scale: (speed over the threshold)² × mass / this.
constexpr float FallDamageMassDivisor = 75.0f;
// The level's first seconds land without the fall effect (the hero is placed and drops onto the ground).
constexpr float FallEffectGrace = 5.0f;
// For this many seconds after the level loads, a superhero landing has neither effect nor
// explosion.
constexpr float SuperLandingGrace = 2.0f;
} // namespace

void Player::UpdateOnFallImpact()
{
    AnimationController* motor = animController.Get();
    if (!motor)
        return;
    // Removing before adding keeps a single subscription however often this is called; with two,
    // one landing would do its damage twice.
    motor->OnFallImpactCallback.Remove({this, &Player::OnLanding});
    motor->OnFallImpactCallback.Add({this, &Player::OnLanding});
}

void Player::OnLanding(Vector3 velocity)
{
    // Read at each landing, so the ability switched on or off later takes effect at once.
    if (Abilities::SuperLandingAbility::IsEnabled())
        OnFallImpactSuperhero(velocity);
    else
        OnFallImpact(velocity);
}

// The excess is squared, so a speed below the threshold would also give a positive result; callers
// must compare first. With a mass of 75 and 10 over the threshold the damage is 100 × 75 / 75 =
// 100. Without a rigidbody it is 0.
float Player::FallDamage(float landingSpeed) const
{
    const float over = landingSpeed - FallVelocityTreshhold;
    const engine::Rigidbody* body = rigidbody.Get();
    return over * over * (body ? body->Mass() : 0.0f) / FallDamageMassDivisor;
}

void Player::OnFallImpact(Vector3 velocity)
{
    // Only the vertical part counts here, so a fast run or slide along the ground does no fall
    // damage.
    const float speed = std::abs(velocity.y);
    if (speed > FallVelocityTreshhold && !IsInWater) {
        OnHit(DamageType::Collision, nullptr, FallDamage(speed), transform().Position(), transform().Up(), 0.0f);
        // A fall that killed has made the final ragdoll already.
        if (!IsDead() && !RDCollInvul())
            Human::ReplaceOnRagdoll(true, false);
    }
    // The effect depends neither on the threshold nor on water: a soft landing plays it too, with
    // its lower speed.
    if (engine::Time::TimeSinceLevelLoad() > FallEffectGrace)
        PlayFallEffect(speed);
}

// This path deals the hero no damage and makes no ragdoll. Each axis is weighted before the length
// is taken, so multipliers of 0, 1, 0 would count the vertical speed alone. A landing that is too
// early, too slow or in water is ignored altogether.
void Player::OnFallImpactSuperhero(Vector3 velocity)
{
    const Vector3 weighted(velocity.x * TriggerSpeedMults.x, velocity.y * TriggerSpeedMults.y,
                           velocity.z * TriggerSpeedMults.z);
    const float speed = weighted.Magnitude();
    if (engine::Time::TimeSinceLevelLoad() <= SuperLandingGrace || speed < TriggerSpeed || IsInWater)
        return;
    PlayFallEffect(speed);
    LandingExplosion();
}

void Player::PlayFallEffect(float impactVelocity)
{
    CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance();
    if (!effects)
        return;
    CameraEffects::Fall* fall = effects->Create<CameraEffects::Fall>();
    // The speed is handed over before Play, so that the effect starts with it.
    fall->ImpactVelocity = impactVelocity;
    fall->Play();
}

void Player::LandingExplosion()
{
    engine::GameObject* blast = LandingExplosionPrefab.Get();
    if (!blast || !UseSuperLandingExplosion || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const AnimationController* motor = animController.Get();
    const Vector3 at = transform().Position();
    // The height comes from the surface sensor, so the blast sits on the ground even if the hero's
    // origin does not. Ground at 12 with a vertical offset of 0.5 puts it at 12.5. Without a
    // sensor his own height is used.
    const float ground = motor && motor->SurfaceSensor ? motor->SurfaceSensor->CurrGroundSurfaceHeight() : at.y;
    engine::GameObject* copy = GlobalComponent::PoolManager::Instance().GetFromPool(*blast);
    copy->transform().SetPosition({at.x + LandingExplosionOffset.x, ground + LandingExplosionOffset.y,
                                   at.z + LandingExplosionOffset.z});
    // The hero owns the blast and is the one thing it spares: it hurts what stands round him.
    if (auto* explosion = copy->GetComponentInChildren<IBlast>()) {
        const std::array<engine::GameObject*, 1> ignored{&gameObject()};
        explosion->SetOff(this, ignored);
    }
}

void Player::OnCollisionEnter(const engine::Collision& col)
{
    // A contact without a collider gets -1, which is no real layer.
    const int layer = col.collider ? col.collider->gameObject().Layer() : -1;
    if (layer == smallDynamicLayerNumber || IsSwiming)
        return;
    // With the super landing switched on, only contacts with the big dynamic layer go on to the
    // base class; hitting the ground or a wall is left to OnLanding.
    if (Abilities::SuperLandingAbility::IsEnabled() && layer != bigDynamicLayerNumber)
        return;
    Human::OnCollisionEnter(col);
}

void Player::OnCollisionSpecific(const engine::Collision&)
{
    const AnimationController* motor = animController.Get();
    // A missing animation controller does not stop the check: only a controller whose current
    // state needs no collisions does.
    if (IsTransformer || (motor && !motor->NeedCollisionCheckInCurrentState()))
        return;
    if (RDCollInvul())
        return;
    if (!IsDead())
        Human::ReplaceOnRagdoll(true, false);
    // This follows the ragdoll's creation because its hips do not exist before. A hero already
    // dead gets no new ragdoll, but the camera still turns to the one he has.
    if (CameraManager* cameras = CameraManager::Instance(); cameras && GetRagdollHips())
        cameras->SetCameraTarget(GetRagdollHips());
}

// Super flight and rope flight are left out, as high speed is normal there. Without an animation
// controller nothing is checked.
void Player::VelocityCheck()
{
    const AnimationController* motor = animController.Get();
    if (motor && (motor->SuperFlying() || motor->IsRopeFlying()))
        return;
    if (motor && motor->NeedSpeedCheckInCurrentState())
        Human::VelocityCheck();
}

// The movement state is cleared before the base class swaps the body for a ragdoll, unless the
// controller wants the flight to go on afterwards.
void Player::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning)
{
    StopSprintShake();
    const AnimationController* motor = animController.Get();
    if (!motor || !motor->KeepFlyingAfterRagdoll)
        ResetMoveState();
    Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::OnDie()
{
    // The check makes a death run once, however many hits arrive after it.
    if (!IsDead())
        OnDieAction(false);
}

void Player::OnDieAction(bool notDie)
{
    if (notDie)
        return;
    PlayerInteractionsManager* interactions = playerInteractionsManager.Get();
    // MarkDead comes before DieInCar, so an OnDie raised while the vehicle code runs finds him
    // dead and does nothing. The report to IPlayerDeath is made here only for a death on foot.
    if (interactions && interactions->inVehicle) {
        // Shot through the stand-in or drowned in a sunk car alike: the vehicle code runs the death.
        MarkDead();
        interactions->DieInCar();
    } else {
        Human::OnDie();
        if (IPlayerDeath* deaths = IPlayerDeath::Find())
            deaths->ReportPlayerDeath(false);
    }
    // A dead transformer changes no more; he comes back as the robot.
    if (Vehicle::Transformer* transformer = IsTransformer ? Transformer.Get() : nullptr)
        transformer->DeInit();
}

// With no ragdoll yet, one is made that cannot wake up, and swimming is passed on as drowning. A
// ragdoll from an earlier fall is kept and its wake-up component shut down instead.
void Player::OnDieSpecific()
{
    engine::GameObject* ragdoll = CurrentRagdoll();
    if (!ragdoll) {
        Human::ReplaceOnRagdoll(false, IsSwiming);
        return;
    }
    if (auto* wakeUper = ragdoll->GetComponentInChildren<NPC::RagdollWakeUper>(true))
        wakeUper->DeInitRagdoll(true, false, false);
}

// Does nothing without a ragdoll; otherwise the wake-up component is told whether the hero is
// dead.
void Player::ResetRagdoll()
{
    engine::GameObject* ragdoll = CurrentRagdoll();
    if (!ragdoll)
        return;
    if (auto* wakeUper = ragdoll->GetComponentInChildren<NPC::RagdollWakeUper>(true))
        wakeUper->DeInitRagdoll(IsDead(), false, true);
}

// The order matters: target, then mode, then its configuration, and the reset last, so that it
// reaches the mode that is current after the switch.
void Player::CameraBehindHero()
{
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras)
        return;
    cameras->SetCameraTarget(&transform());
    cameras->SetMode(cameras->ActivateModeOnStart.Get());
    if (Modes::CameraMode* start = cameras->ActivateModeOnStart.Get())
        start->SetCameraConfigMode("Default");
    if (Modes::CameraMode* current = cameras->GetCurrentCameraMode())
        current->Reset();
}

// The ragdoll is let go before the camera moves, which brings the target back from the ragdoll's
// hips, where OnCollisionSpecific put it, to the hero himself.
void Player::RecoverFromRagdoll()
{
    ClearCurrentRagdoll();
    CameraBehindHero();
    ResetRotation();
    if (AnimationController* motor = animController.Get())
        motor->ResetCollisionNormal();
    CheckReloadOnWakeUp();
}

// The argument is ignored and the base class gets true. The order runs from the body to what
// depends on it: ragdoll gone, object active and detached, physics and stats restored, then
// animation, camera, map and controls.
void Player::Resurrect(bool)
{
    HitEntity::Resurrect(true);
    ClearCurrentRagdoll();
    StopAllRoutines();
    // Left set, this would keep ChooseNearestVehicle from choosing among several vehicles, as the
    // walk that would clear it may just have been stopped.
    MoveToCar = false;
    gameObject().SetActive(true);
    // He may have died on a seat as the vehicle's child; detached, he no longer moves or vanishes
    // with it.
    transform().SetParent(nullptr, true);
    if (engine::Collider* own = collider.Get())
        own->SetEnabled(true);
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // The body is made dynamic again before its velocity is cleared, so he comes back at rest
        // and under physics.
        body->SetKinematic(false);
        body->SetVelocity(Vector3::Zero());
    }
    if (Game::Character::CharacterSensor* sensor = characterSensor.Get())
        sensor->gameObject().SetActive(true);
    SetEnabled(true);
    Health.Setup();
    if (StatsManager* table = stats.Get())
        table->stamina.Setup();
    CheckReloadOnWakeUp();

    AnimationController* motor = animController.Get();
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        // The rebind follows the enabling and makes the animator start afresh, dropping the pose
        // in which he died.
        animator->Rebind();
    }
    if (motor) {
        motor->SetEnabled(true);
        if (Rope* line = motor->rope.Get())
            line->Disable();
        motor->Reset();
        motor->ClimbEnd();
        // The walls touched in a flight before the fall are forgotten.
        motor->ResetCollisionNormal();
    }
    CameraBehindHero();
    if (MapStuff::MiniMap* miniMap = MapStuff::MiniMap::Instance())
        miniMap->SetTarget(&gameObject());
    if (Traffic::TrafficManager::InstanceExists())
        Traffic::TrafficManager::Instance().ResetTransformersSpawnTime();
    ResetMoveState();
    ShowControlsSubPanel(0);
    if (motor && motor->SurfaceSensor)
        motor->SurfaceSensor->Reset();
    // OnDieAction shut the transformer down with DeInit, so it has to be started again, whichever
    // form he died in.
    if (Vehicle::Transformer* transformer = IsTransformer ? Transformer.Get() : nullptr) {
        transformer->Init(Vehicle::TransformerForm::Robot);
        if (motor)
            motor->ExitAnimEnd();
    }
}

void Player::Start()
{
    // Looked up only while still negative, so that collisions compare plain numbers and not layer
    // names.
    if (smallDynamicLayerNumber < 0)
        smallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
    // Read in Start because the manager registers itself in Awake, which comes earlier.
    playerInteractionsManager = PlayerInteractionsManager::Instance();
}

// Teleport switches the hero off and on, so this and OnDisable run then too, and listeners to both
// events must expect it.
void Player::OnEnable()
{
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    if (AnimationController* motor = Motor())
        motor->SetCapsuleToVertical();
}

void Player::OnDisable() { PlayerDisableEvent.Invoke(); }

// Withdrawn here so that the frame trace does not keep a pointer to a destroyed hero.
void Player::OnDestroy() { TracedHero::Withdraw(this); }

Vector3 Player::TracePosition() const { return transform().Position(); }

Vector3 Player::TraceVelocity() const
{
    const engine::Rigidbody* body = rigidbody.Get();
    return body ? body->Velocity() : Vector3::Zero();
}

std::string_view Player::TraceMoveState() const { return MoveStateName(state); }

// The pointer goes into the stats table and is good only as long as that lives; TraceStamina turns
// a missing table into 0.
CharacterStat* Player::StaminaStat() const
{
    StatsManager* table = stats.Get();
    return table ? &table->stamina : nullptr;
}

float Player::TraceStamina() const
{
    const CharacterStat* stamina = StaminaStat();
    return stamina ? stamina->Current : 0.0f;
}

// Adds one name per animator layer, found by comparing the current state's hash with those of the
// layer's states. `names` is added to, not cleared.
void Player::TraceAnimatorStates(std::vector<std::string>& names) const
{
    const engine::Animator* animator = GetComponent<engine::Animator>();
    const engine::AnimatorController* controller = animator ? animator->RuntimeController() : nullptr;
    if (!controller)
        return;
    const auto& layers = controller->Layers();
    // Bounded by both counts, as the animator and its controller may differ in their number of
    // layers.
    for (int i = 0; i < animator->LayerCount() && i < static_cast<int>(layers.size()); ++i) {
        const int hash = animator->GetCurrentAnimatorStateInfo(i).shortNameHash;
        std::string name;
        for (const engine::AnimatorState& s : layers[static_cast<std::size_t>(i)].states)
            if (s.shortNameHash == hash) {
                name = s.name;
                break;
            }
        // An unmatched state adds an empty name, which keeps positions in step with layers: if the
        // second of three has no match, the third still lands in third place.
        names.push_back(std::move(name));
    }
}

void Player::Declare(engine::Declaration<Player>& d)
{
    d.Inherit<Human>()
        .Field("fakeRunningVector", &Player::fakeRunningVector)
        .Field("stats", &Player::stats)
        .Field("StaminaAduioSource", &Player::StaminaAduioSource)
        .Field("WalkByDefault", &Player::WalkByDefault)
        .Field("CarToMove", &Player::CarToMove)
        .Field("collider", &Player::collider)
        .Field("rigidbody", &Player::rigidbody)
        .Field("CharacterSensor", &Player::characterSensor)
        .Field("BlockedLayerMask", &Player::BlockedLayerMask)
        .Field("DriverStatusPrefab", &Player::DriverStatusPrefab)
        .Field("StaminaPerSprint", &Player::StaminaPerSprint)
        .Field("StaminaPerFlySprint", &Player::StaminaPerFlySprint)
        .Field("StaminaPerSwim", &Player::StaminaPerSwim)
        .Field("StaminaPerJump", &Player::StaminaPerJump)
        .Field("StaminaRefillDelay", &Player::StaminaRefillDelay)
        .Field("TimeForStaminaSound", &Player::TimeForStaminaSound)
        .Field("UseSuperLandingExplosion", &Player::UseSuperLandingExplosion)
        .Field("LandingExplosionPrefab", &Player::LandingExplosionPrefab)
        .Field("LandingExplosionOffset", &Player::LandingExplosionOffset)
        .Field("TriggerSpeed", &Player::TriggerSpeed)
        .Field("TriggerSpeedMults", &Player::TriggerSpeedMults)
        .Field("FlySounds", &Player::FlySounds);
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::Player);

} // namespace Game::Character::CharacterController
