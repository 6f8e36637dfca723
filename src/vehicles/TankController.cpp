/*
 * Turns throttle and steering into motor and brake torque for the wheels in each physics step, and
 * moves the visible wheels, gears and tracks to match the colliders. Init has to come first: it
 * takes the rig from the vehicle, and the wheel lists, emitters and rotation tables all depend on
 * that rig. FixedUpdate drives with the inputs read in the step before, then reads new ones for
 * the engine note and the exhaust. The shared `speed` is the velocity times three, so limits
 * compared with it are in that scale and not in m/s. Emitters are borrowed from the pool and go
 * back when the engine goes off or the tank is left.
 */
#include "src/vehicles/TankController.h"

#include "src/core/PoolManager.h"
#include "src/input/Controls.h"
#include "src/vehicles/DrivableTank.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Vehicle {

using engine::Mathf;
using engine::Vector3;

namespace {

// Inputs this small count as none.
constexpr float InputDeadZone = 0.1f;
// The turning help works only while the tank turns slower than this (rad/s).
constexpr float TurningHelpMaxRate = 1.0f;
// The third wheel of a side touching the ground: the tank stands on its tracks.
constexpr std::size_t GroundedWheelIndex = 2;
// The engine note: its pitch band, the throttle's share of it and how fast it follows.
constexpr float LowestPitch = 0.4f, HighestPitch = 1.0f;
// Bounds of the load used for both pitch and loudness: the lower one keeps an idling engine
// audible, and steering alone adds at most MaxSteerLoad to the pitch.
constexpr float MinLoad = 0.35f, MaxLoad = 0.85f, MaxSteerLoad = 0.5f;
// Share of the remaining gap closed per second: a step of 0.02 s moves pitch and volume 4% of the
// way to their targets.
constexpr float AudioBlendRate = 2.0f;
constexpr float IdleRpmShare = 1.5f;
constexpr const char* TrackTexture = "_MainTex";

float Axis(const char* name)
{
    return GlobalComponent::Controls::GetAxis(name);
}

// Called in every physics step, so it acts only when the state changes; a running emitter is not
// started again. A null emitter is skipped, which covers templates that were not set.
void SetEmitting(engine::ParticleSystem* emitter, bool on)
{
    if (!emitter || emitter->IsEmitting() == on)
        return;
    if (on)
        emitter->Play();
    else
        emitter->Stop();
}

} // namespace

void TankController::Declare(engine::Declaration<TankController>& d)
{
    d.Inherit<VehicleController>();
    DeclareRig(d);
    d.Field("TrackOffset", &TankController::TrackOffset)
        .Field("TrackScrollSpeedMultipler", &TankController::TrackScrollSpeedMultipler)
        .Field("EngineTorqueCurve", &TankController::EngineTorqueCurve)
        .Field("EngineTorque", &TankController::EngineTorque)
        .Field("BrakeTorque", &TankController::BrakeTorque)
        .Field("MinEngineRPM", &TankController::MinEngineRPM)
        .Field("MaxEngineRPM", &TankController::MaxEngineRPM)
        .Field("MaxSpeed", &TankController::MaxSpeed)
        .Field("SteerTorque", &TankController::SteerTorque)
        .Field("EngineRunningAudioSource", &TankController::EngineRunningAudioSource)
        .Field("EngineRunningAudioClip", &TankController::EngineRunningAudioClip)
        .Field("WheelSlipPrefab", &TankController::WheelSlipPrefab)
        .Field("NormalExhaustGas", &TankController::NormalExhaustGas)
        .Field("HeavyExhaustGas", &TankController::HeavyExhaustGas);
}

void TankController::Awake()
{
    // The engine's source plays among the game sounds, whose group carries the sound volume and its changes;
    // the note rises and falls up to the source's own level.
    if (EngineRunningAudioSource)
        currentVolume = EngineRunningAudioSource->Volume();
}

// Calls the base's EnableEngine by name, past this class's override, because the override would
// start the exhaust and the sound before the rig is there. TakeRig has to precede StartExhaust and
// the rotation tables, since both read the wheel lists it fills.
void TankController::Init(DrivableVehicle& vehicle)
{
    VehicleController::EnableEngine();
    VehicleController::Init(vehicle);
    if (EngineRunningAudioSource) {
        EngineRunningAudioSource->SetClip(EngineRunningAudioClip);
        EngineRunningAudioSource->SetLoop(true);
        EngineRunningAudioSource->SetPitch(LowestPitch);
        EngineRunningAudioSource->Play();
    }
    if (const auto* tank = dynamic_cast<const DrivableTank*>(&vehicle))
        TakeRig(*tank);
    // Computed from the vehicle's own value and not from the old MaxSpeed, so repeated Inits do
    // not multiply the hero's stat again.
    MaxSpeed = vehicle.MaxSpeed * HeroStat(StatsList::DrivingMaxSpeed);
    StartExhaust();
    if (MainRigidbody)
        MainRigidbody->SetMaxAngularVelocity(MaxAngularVelocity);
    // One angle per collider. AnimateWheels stops at the end of this table, so it must be sized
    // after the rig is taken or the wheels would not turn.
    rotationValueLeft.assign(WheelCollidersLeft.size(), 0.0f);
    rotationValueRight.assign(WheelCollidersRight.size(), 0.0f);
    reversing = false;
    // Engine and Braking run before Inputs in the first physics step, so inputs left from an
    // earlier drive would otherwise push the tank once.
    speed = acceleration = lastVelocity = motorInput = steerInput = 0.0f;
    engineRPM = MinEngineRPM;
}

// Copies only the rig part of the tank; the controller's own settings stay. The joint list holds
// the left wheels first, then the right ones. Brakes are released here because DeInit leaves a
// parked tank's wheels braked.
void TankController::TakeRig(const DrivableTank& tank)
{
    static_cast<DrivableTankRig&>(*this) = tank;
    allWheelColliders = WheelCollidersLeft;
    allWheelColliders.insert(allWheelColliders.end(), WheelCollidersRight.begin(), WheelCollidersRight.end());
    for (const auto& wheel : allWheelColliders)
        if (wheel)
            wheel->SetBrakeTorque(0.0f);
}

// Takes an emitter from the pool, hangs it on `parent` at the same pose and leaves it stopped, so
// that Exhaust alone decides when it emits. Returns null if the template has no particle system on
// its root.
engine::ParticleSystem* TankController::TakeEmitter(engine::GameObject& prefab, engine::Transform& parent)
{
    auto& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* taken = pool.GetFromPool(prefab, parent.Position(), parent.Rotation());
    taken->transform().SetParent(&parent, true);
    auto* emitter = taken->GetComponent<engine::ParticleSystem>();
    if (emitter)
        emitter->Stop();
    return emitter;
}

// Can be called again without harm: an emitter already held is kept, and the wheel dust is taken
// only while its list is empty. Needs the rig, for the exhaust point and the wheels.
void TankController::StartExhaust()
{
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    if (ExhaustGasPoint) {
        if (NormalExhaustGas && !initedNormalExhaustGas)
            initedNormalExhaustGas = TakeEmitter(*NormalExhaustGas, *ExhaustGasPoint);
        if (HeavyExhaustGas && !initedHeavyExhaustGas)
            initedHeavyExhaustGas = TakeEmitter(*HeavyExhaustGas, *ExhaustGasPoint);
    }
    if (WheelSlipPrefab && wheelParticles.empty())
        for (const auto& wheel : allWheelColliders)
            if (wheel)
                wheelParticles.emplace_back(TakeEmitter(*WheelSlipPrefab, wheel->transform()));
}

void TankController::ReturnEmitters()
{
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    auto& pool = GlobalComponent::PoolManager::Instance();
    pool.ReturnToPool(initedNormalExhaustGas.Get());
    pool.ReturnToPool(initedHeavyExhaustGas.Get());
    for (const auto& emitter : wheelParticles)
        pool.ReturnToPool(emitter.Get());
}

// Clears the references even when no pool exists. StartExhaust takes new emitters only where these
// are empty, so a reference left here would keep the exhaust from coming back.
void TankController::StopExhaust()
{
    ReturnEmitters();
    initedNormalExhaustGas = nullptr;
    initedHeavyExhaustGas = nullptr;
    wheelParticles.clear();
}

void TankController::DisableEngine()
{
    VehicleController::DisableEngine();
    // Switched off, the tracks no longer pull with the torque they were last given.
    for (const auto& wheel : allWheelColliders)
        if (wheel)
            wheel->SetMotorTorque(0.0f);
    StopExhaust();
    if (EngineRunningAudioSource)
        EngineRunningAudioSource->Stop();
}

// The old state is read before the base call changes it. A call while the engine already runs
// therefore does not restart the sound, and before Init only the base's part happens. Motor torque
// returns with the next physics step.
void TankController::EnableEngine()
{
    const bool wasOff = !EngineEnabled();
    VehicleController::EnableEngine();
    if (!wasOff || !IsInitialized)
        return;
    StartExhaust();
    if (EngineRunningAudioSource && EngineRunningAudioClip)
        EngineRunningAudioSource->Play();
}

// The brakes go on after the engine is off: FixedUpdate then returns before Braking, so nothing
// there releases them until the engine runs again.
void TankController::Drowning()
{
    DisableEngine();
    SetBrakes(BrakeTorque);
}

// `inMoment` also wipes the body's velocity; otherwise the tank rolls out against the brakes.
// While the engine runs, the next physics step sets the wheels' torques anew from the inputs.
void TankController::StopVehicle(bool inMoment)
{
    if (inMoment && MainRigidbody)
        MainRigidbody->SetVelocity(Vector3::Zero());
    for (const auto& wheel : allWheelColliders)
        if (wheel)
            wheel->SetMotorTorque(0.0f);
    SetBrakes(BrakeTorque);
}

// Repeats the shutdown by hand around the base's DisableEngine, then parks the tank with ten times
// the brake torque, 2500 at the default 250. The wheel list is cleared only after that, since
// SetBrakes and the torque loop walk through it. The callback is moved away, so it must not be
// used after the last call.
void TankController::DeInit(DeInitCallback callbackAfterDeInit)
{
    VehicleController::DisableEngine();
    if (EngineRunningAudioSource)
        EngineRunningAudioSource->Stop();
    StopExhaust();
    for (const auto& wheel : allWheelColliders)
        if (wheel)
            wheel->SetMotorTorque(0.0f);
    SetBrakes(BrakeTorque * DeInitBrakeMultipler);
    allWheelColliders.clear();
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void TankController::SetBrakes(float torque) const
{
    for (const auto& wheel : allWheelColliders)
        if (wheel)
            wheel->SetBrakeTorque(torque);
}

// The order matters: Engine and Braking use the inputs, speed and reversing flag of the previous
// step, Inputs then renews them, and sound and exhaust see the new values. Without a rigidbody
// nothing runs, as Engine and Inputs use it unchecked.
void TankController::FixedUpdate()
{
    VehicleController::FixedUpdate();
    if (!IsInitialized || !EngineEnabled() || !MainRigidbody)
        return;
    AnimateGears();
    Engine();
    Braking();
    Inputs();
    EngineAudio();
    Exhaust();
}

// Above MaxSpeed the wheels get no torque and the tank coasts; the default 80 is reached at about
// 26.7 m/s, because `speed` is three times the velocity. The sign of a side is what makes steering
// pull left and right wheels in opposite directions.
void TankController::Engine()
{
    const bool overTopSpeed = speed > MaxSpeed;
    for (const auto& [side, sign] : {std::pair{&WheelCollidersLeft, 1.0f}, std::pair{&WheelCollidersRight, -1.0f}})
        for (const auto& wheel : *side)
            if (wheel)
                wheel->SetMotorTorque(overTopSpeed ? 0.0f : WheelTorque(*wheel, sign));
    // One grounded third wheel on either side is enough. A side with fewer than three wheels
    // cannot count as grounded here.
    const bool onTracks = [&] {
        for (const auto* side : {&WheelCollidersLeft, &WheelCollidersRight})
            if (side->size() > GroundedWheelIndex && (*side)[GroundedWheelIndex] &&
                (*side)[GroundedWheelIndex]->IsGrounded())
                return true;
        return false;
    }();
    // Only the turn about the tank's own up axis is measured, so pitching over a bump does not
    // switch the help off. Below the limit, full steering adds a torque of 3 at the default
    // SteerTorque, with its sign turned while reversing.
    const Vector3 up = MainRigidbody->transform().Up();
    if (onTracks && std::abs(Vector3::Dot(MainRigidbody->AngularVelocity(), up)) < TurningHelpMaxRate)
        MainRigidbody->AddRelativeTorque(Vector3::Up() * (reversing ? -1.0f : 1.0f) * steerInput * SteerTorque);
}

// In reverse both sides get the same torque and steering is left to the turning help. Forwards the
// inputs are mixed: throttle 1 with steering 1 gives the left side 1 (clamped from 2) and the
// right side 0, while steering 1 alone gives 1 and -1. A wheel in the air or at MaxWheelRpm gets
// nothing, so it does not spin up further.
float TankController::WheelTorque(const engine::WheelCollider& wheel, float side) const
{
    if (reversing)
        return speed < MaxReversingSpeed ? EngineTorque * motorInput : 0.0f;
    if (!wheel.IsGrounded() || std::abs(wheel.Rpm()) >= MaxWheelRpm)
        return 0.0f;
    const float sideInput = std::clamp(motorInput + std::clamp(steerInput * side, -1.0f, 1.0f), -1.0f, 1.0f);
    return EngineTorque * sideInput * EngineTorqueCurve.Evaluate(speed);
}

// Writes a brake torque to each wheel in every step, so a zero also releases the brake of the step
// before. At the defaults the idle brake is 250 / 5 = 50, and an input of -0.5 on a wheel turning
// at 60 rpm brakes with 125. MinSpeedToHardBrake is compared with rpm, not with `speed`.
void TankController::Braking()
{
    for (const auto& wheel : allWheelColliders) {
        if (!wheel)
            continue;
        float brake = 0.0f;
        if (motorInput == 0.0f) {
            // The idle tank holds still, also on a slope.
            if (speed < SmoothBrakeSpeed && std::abs(steerInput) < InputDeadZone)
                brake = BrakeTorque / SmoothBrakeTorqueReducer;
        } else if (motorInput < -InputDeadZone && wheel->Rpm() > MinSpeedToHardBrake) {
            // Pulling back while still rolling forwards brakes before it reverses.
            brake = BrakeTorque * std::abs(motorInput);
        }
        wheel->SetBrakeTorque(brake);
    }
}

// The first wheel speaks for its whole side; a side without one counts as standing still.
float TankController::SideRpm(const std::vector<engine::Ref<engine::WheelCollider>>& side) const
{
    return !side.empty() && side.front() ? side.front()->Rpm() : 0.0f;
}

void TankController::Inputs()
{
    motorInput = Axis(ThrottleAxeName);
    steerInput = Axis(SteerAxeName);
    const float left = SideRpm(WheelCollidersLeft);
    const float right = SideRpm(WheelCollidersRight);
    // Pulling back counts as reversing only once the first left wheel is below 50 rpm, the same
    // figure above which Braking brakes hard.
    reversing = motorInput < 0.0f && left < SpeedToReversing;
    // Rolling backwards the steering keeps its natural sense.
    if (left < MoveDownRpm && right < MoveDownRpm && !reversing)
        steerInput = -steerInput;
    const float dt = engine::Time::DeltaTime();
    speed = MainRigidbody->Velocity().Magnitude() * ToShowSpeedMultipler;
    // Velocity along the tank's own forward axis, negative when it rolls back; `speed` has no
    // sign, so it could not give the acceleration.
    const float forward = MainRigidbody->transform().InverseTransformDirection(MainRigidbody->Velocity()).z;
    acceleration = dt > 0.0f ? (forward - lastVelocity) / dt : 0.0f;
    lastVelocity = forward;
    // Drag grows with forward acceleration: 5 m/s² gives 0.5, and 10 or more gives 1. When slowing
    // down it is 0, so the tank coasts freely.
    MainRigidbody->SetDrag(std::clamp(acceleration / AccelerationReducer, 0.0f, 1.0f));
    // With both first wheels at 100 rpm and the default limits this is 200 * 5 + 1000 = 2000. On
    // the spot the two sides turn against each other and cancel out, so the value stays near idle.
    engineRPM = std::clamp(std::abs(left + right) * EngineRpmMultipler + MinEngineRPM, MinEngineRPM, MaxEngineRPM);
}

// Moves pitch and volume part of the way to their targets in each step. Idling at 1000 rpm with
// the default limits, the share is (1000 - 667) / 6000 + 0.35, about 0.41, which gives a pitch of
// about 0.64. Volume is scaled from the level stored in Awake, because the source's current volume
// is what this method keeps changing.
void TankController::EngineAudio()
{
    engine::AudioSource* source = EngineRunningAudioSource.Get();
    if (!source)
        return;
    const float blend = AudioBlendRate * engine::Time::DeltaTime();
    const float throttle = std::clamp(motorInput, 0.0f, 1.0f);
    const float load = std::clamp(throttle + std::clamp(std::abs(steerInput), 0.0f, MaxSteerLoad), MinLoad, MaxLoad);
    const float target = Mathf::Lerp(LowestPitch, HighestPitch,
                                     (engineRPM - MinEngineRPM / IdleRpmShare) / (MinEngineRPM + MaxEngineRPM) + load);
    source->SetPitch(Mathf::Lerp(source->Pitch(), target, blend));
    const float effort = std::clamp(std::abs(motorInput), 0.0f, 1.0f) + std::clamp(std::abs(steerInput), 0.0f, 1.0f);
    const float loudness = std::clamp(effort, MinLoad, MaxLoad);
    source->SetVolume(Mathf::Lerp(source->Volume(), loudness * currentVolume, blend));
}

// Idle puffs stop at a shown speed of 15, which is 5 m/s, and the heavy smoke follows the inputs
// alone, so both can run together. Dust needs a shown speed above 25 and a wheel on the ground.
void TankController::Exhaust()
{
    SetEmitting(initedNormalExhaustGas.Get(), speed < NormalExhaustMaxSpeed);
    const bool underLoad = std::abs(motorInput) > InputDeadZone || std::abs(steerInput) > InputDeadZone;
    SetEmitting(initedHeavyExhaustGas.Get(), underLoad);
    for (std::size_t i = 0; i < wheelParticles.size() && i < allWheelColliders.size(); ++i) {
        const engine::WheelCollider* wheel = allWheelColliders[i].Get();
        SetEmitting(wheelParticles[i].Get(), speed > SmokeInitMinSpeed && wheel && wheel->IsGrounded());
    }
}

bool TankController::NormalExhaustEmitting() const
{
    return initedNormalExhaustGas && initedNormalExhaustGas->IsEmitting();
}

bool TankController::HeavyExhaustEmitting() const
{
    return initedHeavyExhaustGas && initedHeavyExhaustGas->IsEmitting();
}

// The angles are those AnimateWheels last stored in Update; a side without wheels leaves its gears
// at zero.
void TankController::AnimateGears()
{
    // Each side's gears turn with its first wheel.
    for (const auto& [gears, rotation] : {std::pair{&UselessGearTransformsLeft, &rotationValueLeft},
                                          std::pair{&UselessGearTransformsRight, &rotationValueRight}}) {
        const float angle = rotation->empty() ? 0.0f : rotation->front();
        for (const auto& gear : *gears)
            if (gear)
                gear->SetLocalRotation(engine::Quaternion::Euler(angle, 0.0f, 0.0f));
    }
}

// Does not ask whether the engine runs, so the wheels and tracks of a tank rolling with its engine
// off still turn.
void TankController::Update()
{
    if (!IsInitialized)
        return;
    AnimateWheels(WheelCollidersLeft, WheelTransformLeft, rotationValueLeft, TrackBoneTransformsLeft,
                  TrackObjectLeft.Get());
    AnimateWheels(WheelCollidersRight, WheelTransformsRight, rotationValueRight, TrackBoneTransformsRight,
                  TrackObjectRight.Get());
}

void TankController::AnimateWheels(const std::vector<engine::Ref<engine::WheelCollider>>& colliders,
                                   const std::vector<engine::Ref<engine::Transform>>& models,
                                   std::vector<float>& rotation,
                                   const std::vector<engine::Ref<engine::Transform>>& bones, engine::GameObject* track)
{
    const float dt = engine::Time::DeltaTime();
    const Vector3 up = transform().Up();
    for (std::size_t i = 0; i < colliders.size() && i < rotation.size(); ++i) {
        const engine::WheelCollider* wheel = colliders[i].Get();
        if (!wheel)
            continue;
        // At 60 rpm a wheel turns 360 degrees a second, 7.2 in a frame of 0.02 s. The remainder
        // keeps the angle's sign and stays within one turn, so it does not lose precision on long
        // drives.
        rotation[i] = std::fmod(rotation[i] + wheel->Rpm() * RpmMultipler * dt, 360.0f);
        Vector3 position;
        engine::Quaternion turned;
        wheel->GetWorldPose(position, turned);
        if (i < models.size() && models[i]) {
            models[i]->SetPosition(position);
            // Only the position is taken from the collider's pose; the spin comes from the stored
            // angle, which the gears share.
            models[i]->SetRotation(wheel->transform().Rotation() * engine::Quaternion::Euler(rotation[i], 0.0f, 0.0f));
        }
        if (i < bones.size() && bones[i])
            bones[i]->SetPosition(position + up * TrackOffset);
    }
    if (!track || colliders.empty() || !colliders.front())
        return;
    if (auto* renderer = track->GetComponent<engine::MeshRenderer>()) {
        engine::Material& material = renderer->GetMaterial();
        engine::Vector2 offset = material.GetTextureOffset(TrackTexture);
        // The side's first wheel moves the whole track: 100 rpm at a multiplier of 1 and 0.02 s
        // shifts the texture by 0.002. Whole repeats are dropped below, which keeps the offset
        // small.
        const float scroll = colliders.front()->Rpm() * TrackScrollSpeedMultipler * dt / OffsetReducer;
        offset.y = std::fmod(offset.y + scroll, 1.0f);
        material.SetTextureOffset(TrackTexture, offset);
    }
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::TankController);
