/*
 * Drives a car in two beats: Update turns the steered wheels, FixedUpdate does the rest. Each
 * physics step first measures the signed speed, derives from it and the throttle whether the car
 * is braking, and then runs the brake effects, the gear model, the engine note and finally the
 * forces. The gear model feeds the others: its gear picks the note's band and its gearEffect
 * scales the pull. Init must come first, since it gathers the wheels and derives the gear step;
 * DeInit undoes it, sometimes after waiting for the door.
 */
#include "src/vehicles/CarController.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/IHitEffects.h"
#include "src/core/PoolManager.h"
#include "src/input/Controls.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"
#include "src/vehicles/VehicleAccessories.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <string>

namespace Game::Vehicle {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float KmhPerMetre = 3.6f;
// Below these the gears stay as they are.
constexpr float ShiftMinSpeed = 0.1f;
constexpr float ShiftMinThrottle = 0.2f;
// The share of the pull right after an up-shift.
constexpr float UpShiftEffect = 0.5f;

// Brake torque on every wheel while the throttle works against the motion.
constexpr float BrakingTorque = 800000.0f;
// The engine note: held under this throttle it falls, blends at this rate, settles within this of its target.
constexpr float PitchThrottle = 0.1f;
constexpr float PitchBlendRate = 5.0f;
constexpr float PitchSettled = 0.01f;
// The bands of the note: above the first gear, and in the first gear or reverse.
constexpr float HighGearLowest = 0.45f, HighGearHighest = 2.0f;
constexpr float LowGearLowest = 0.4f, LowGearHighest = 1.5f;
// In the air the note drifts to this share of the band's top.
constexpr float AirborneShare = 0.5f;
// The engine's volume in neutral and first gear, and what the top gear adds to it.
constexpr float EngineBaseVolume = 0.6f;
constexpr float EngineGearVolume = 0.4f;
constexpr const char* HitSoundName = "Hit";

float Steer()
{
    static const std::string name = CarController::SteerAxeName;
    return GlobalComponent::Controls::GetAxis(name);
}

float Throttle()
{
    static const std::string name = CarController::ThrottleAxeName;
    return GlobalComponent::Controls::GetAxis(name);
}

float Blend(float from, float to, float factor) { return Mathf::Lerp(from, to, Mathf::Clamp01(factor)); }

} // namespace

void CarController::Declare(engine::Declaration<CarController>& d)
{
    d.Inherit<VehicleController>()
        .Field("ScratchParticles", &CarController::ScratchParticles)
        .Field("minFrictionMaterial", &CarController::minFrictionMaterial)
        .Field("standartFrictionMaterial", &CarController::standartFrictionMaterial);
}

void CarController::Init(DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    wheels.clear();
    for (engine::WheelCollider* wheel : vehicle.gameObject().GetComponentsInChildren<engine::WheelCollider>()) {
        // StopVehicle leaves brake torque on the wheels, and the car would set off against it.
        wheel->SetBrakeTorque(0.0f);
        wheels.emplace_back(wheel);
    }
    // Without a SteeringWheels component the list stays empty, and the car turns by the torque in
    // Drive alone.
    steerWheels.clear();
    if (const auto* steering = vehicle.GetComponent<SteeringWheels>())
        steerWheels = steering->Wheels;
    carSpecific = dynamic_cast<CarSpecific*>(Specific());
    vehicleStatus = vehicle.GetVehicleStatus();
    vehicleSound = vehicle.SoundsPrefab;
    if (BrakeAudioSource && carSpecific && carSpecific->BrakeSound) {
        BrakeAudioSource->SetClip(carSpecific->BrakeSound);
        BrakeAudioSource->SetLoop(true);
    }
    SetEnginePitch(StartPitch);
    SetBodyFriction(minFrictionMaterial.Get());
    const float top = CalcMaxSpeed(false);
    // The last gear takes 30% of the top speed and the other five share the rest: a top of 200
    // gives (200 - 60) / 5 = 28 km/h a gear. The timeout is then 200 / (28 * 6), about 1.19
    // seconds, and comes out the same for other top speeds. Both stay fixed until the next Init,
    // while Drive works out the top speed anew.
    speedToNextGear = (top - top * lastGearOverallPercentage) / static_cast<float>(GearsCount - 1);
    shiftGearTimeOut = top / (speedToNextGear * static_cast<float>(GearsCount));
    currGear = 0;
    gearEffect = 1.0f;
    averageSpeed = 0.0f;
    reducePitch = false;
}

void CarController::SetBodyFriction(engine::PhysicsMaterial* material) const
{
    engine::Collider* body = vehicleStatus ? vehicleStatus->MainCollider.Get() : nullptr;
    if (body && material)
        body->SetMaterial(material);
}

void CarController::SetEnginePitch(float pitch) const
{
    if (EngineAudioSource)
        EngineAudioSource->SetPitch(pitch);
}

float CarController::EnginePitch() const { return EngineAudioSource ? EngineAudioSource->Pitch() : IdleEnginePitch; }

float CarController::CalcMaxSpeed(bool reverse) const
{
    const DrivableVehicle* vehicle = GetDrivableVehicle();
    const float top = (vehicle ? vehicle->MaxSpeed : 0.0f) * HeroStat(StatsList::DrivingMaxSpeed);
    return reverse ? top * 0.5f : top;
}

float CarController::CalcSpeedKmh() const
{
    if (!MainRigidbody)
        return 0.0f;
    // Only the part along the car's nose counts: 10 m/s backwards gives -36, and 10 m/s straight
    // sideways gives 0.
    return Vector3::Dot(MainRigidbody->Velocity(), MainRigidbody->transform().Forward()) * KmhPerMetre;
}

bool CarController::AllWheelsGrounded() const
{
    // Missing wheels are skipped, but an empty list counts as not grounded, so such a car gets no
    // pull.
    for (const auto& wheel : wheels)
        if (wheel && !wheel->IsGrounded())
            return false;
    return !wheels.empty();
}

void CarController::Update()
{
    if (!IsInitialized)
        return;
    const float steer = Steer();
    for (const auto& wheel : steerWheels)
        if (wheel)
            wheel->SetSteerAngle(steer * SteerMaxAngle);
}

void CarController::FixedUpdate()
{
    VehicleController::FixedUpdate();
    if (!IsInitialized || !MainRigidbody) {
        // BrakeEffect, which ends the looping squeal, is not reached from here, so the sound is
        // stopped directly.
        if (BrakeAudioSource)
            BrakeAudioSource->Stop();
        return;
    }
    speed = CalcSpeedKmh();
    float throttle = Throttle();
    const float steer = Steer();
    // Braking means the throttle opposes the motion: 50 km/h with throttle -1 gives -50. At a
    // standstill the product is 0, so the same throttle drives the car backwards. This is settled
    // before the engine check, so the brakes and their lights work with the engine off.
    isBraking = throttle * speed < 0.0f;
    BrakeEffect();
    if (EngineEnabled()) {
        ShiftGears(throttle);
        ProceedEnginePitchSound(throttle);
    } else {
        throttle = 0.0f;
    }
    Drive(throttle, steer);
}

void CarController::Drive(float throttle, float steer)
{
    const float dt = engine::Time::DeltaTime();
    const DrivableVehicle& vehicle = *GetDrivableVehicle();
    // Past the top speed only a throttle against the motion (a brake) still acts.
    const bool underTopSpeed = std::abs(speed) < CalcMaxSpeed(speed < 0.0f);
    if (underTopSpeed || isBraking) {
        if (AllWheelsGrounded())
            MainRigidbody->AddRelativeForce(Vector3::Forward() * throttle * PullForce * dt * gearEffect *
                                            vehicle.Acceleration * HeroStat(StatsList::CarAcceleration));
        // The torque is split evenly: full throttle on four wheels with a step of 0.02 s gives
        // 30000 / 4 * 0.02 = 150 each.
        const float perWheel = wheels.empty() ? 0.0f : throttle * EngineTorque / static_cast<float>(wheels.size()) * dt;
        for (const auto& wheel : wheels) {
            if (!wheel)
                continue;
            wheel->SetMotorTorque(isBraking ? 0.0f : perWheel);
            wheel->SetBrakeTorque(isBraking ? BrakingTorque : 0.0f);
        }
    } else {
        // Past the top speed the wheels must not go on pushing with the torque they were last given.
        for (const auto& wheel : wheels)
            if (wheel)
                wheel->SetMotorTorque(0.0f);
    }
    // In reverse the turning torque changes sign for the same steering, and at a standstill it is
    // zero, so the car can't be spun on the spot.
    const float direction = speed > 0.0f ? 1.0f : speed < 0.0f ? -1.0f : 0.0f;
    MainRigidbody->AddRelativeTorque(Vector3::Up() * direction * steer * RotateForce * dt);
    GetDrivableVehicle()->ApplyStabilization(engine::Time::FixedDeltaTime() * StabilizationForce);
}

void CarController::ShiftGears(float throttle)
{
    const float dt = engine::Time::DeltaTime();
    // The timer runs down even with the throttle released. Until it ends the method returns early,
    // which holds gearEffect too: after an up-shift the pull stays near half for the whole timeout
    // and only then recovers.
    shiftGearTimer -= dt;
    if (shiftGearTimer > 0.0f || std::abs(speed) < ShiftMinSpeed || std::abs(throttle) < ShiftMinThrottle)
        return;
    const float gear = static_cast<float>(currGear);
    // The larger k, up to 2, the slower gearEffect recovers. With a gear step of 28, gear 3 at 70
    // km/h gives (70 - 56) / 28 + 3 / 6 = 1, so rate is 0.5.
    const float k = (speed - (gear - 1.0f) * speedToNextGear) / speedToNextGear + gear / GearsCount;
    float rate = 1.0f - 0.5f * k;
    if (speed <= 0.0f && currGear != 0) {
        currGear = 0;
        rate = 1.0f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (speed > speedToNextGear && currGear <= GearsCount - 1 && speed > speedToNextGear * gear) {
        // Gears 0 and 1 both shift up past one step, gear 2 past two: with a step of 28 that is at
        // 28, 28 and 56 km/h, and so on up to gear 6.
        ++currGear;
        gearEffect = UpShiftEffect;
        shiftGearTimer = shiftGearTimeOut;
        PlayGearShift();
    } else if (currGear >= 2 && speed + speedToNextGear * 0.5f < speedToNextGear * (gear - 1.0f)) {
        // Half a step of slack keeps the gears from flickering: with a step of 28, gear 3 is
        // entered above 56 km/h but left only below 42. Gear 1 is left downwards only by rolling
        // backwards.
        --currGear;
        shiftGearTimer = shiftGearTimeOut;
        PlayGearShift();
    }
    gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::abs(rate) * dt);
}

void CarController::PlayGearShift() const
{
    Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance();
    if (carSpecific && carSpecific->GearShiftSound && sounds)
        sounds->PlaySoundAtPoint(transform().Position(), carSpecific->GearShiftSound, 1.0f);
}

void CarController::ProceedEnginePitchSound(float throttle)
{
    if (!MainRigidbody || !EngineAudioSource)
        return;
    const float dt = engine::Time::DeltaTime();
    const float offset = carSpecific ? carSpecific->PitchOffset : 0.0f;
    // The note follows a speed that lags about a second behind the real one, so a sudden change of
    // speed doesn't jerk the pitch.
    averageSpeed = Blend(averageSpeed, speed, dt);
    float target, lowest, highest;
    if (currGear > 1) {
        // With a gear step of 28, gear 3 at an average of 63 km/h gives 63 / 84 = 0.75 before the
        // offset; shifting up to gear 4 drops it to 63 / 112, about 0.56.
        target = averageSpeed / (static_cast<float>(currGear) * speedToNextGear) + offset;
        lowest = offset + HighGearLowest;
        highest = offset + HighGearHighest;
    } else {
        const float x = std::abs(averageSpeed) / speedToNextGear + offset;
        lowest = offset + LowGearLowest;
        highest = offset + LowGearHighest;
        target = lowest * (1.0f + x);
    }
    bool rising = false;
    if (std::abs(throttle) < PitchThrottle) {
        reducePitch = true;
    } else {
        // reducePitch remembers that the note has been falling. When the throttle returns, the
        // note climbs to its target gradually, and the flag is cleared only once it is within
        // 0.01; after that the pitch tracks the target directly.
        rising = reducePitch;
        ProceedEngineSound(currGear);
    }
    const float pitch = EnginePitch();
    const auto fall = [&] { SetEnginePitch(Blend(pitch, lowest, dt * PitchBlendRate)); };
    if (isBraking) {
        reducePitch = true;
        fall();
    } else if (rising) {
        SetEnginePitch(Mathf::Clamp(Blend(pitch, target, dt * PitchBlendRate), lowest, highest));
        if (std::abs(EnginePitch() - target) < PitchSettled)
            reducePitch = false;
    } else if (reducePitch) {
        fall();
    } else if (GetDrivableVehicle()->OnGround) {
        SetEnginePitch(Mathf::Clamp(target, lowest, highest));
    } else {
        SetEnginePitch(Blend(pitch, AirborneShare * highest, highest * dt));
    }
}

void CarController::ProceedEngineSound(int gear) const
{
    // Gear 3 gives 0.6 + 0.4 * 3 / 6 = 0.8, and gear 6 gives 1.
    if (EngineAudioSource)
        EngineAudioSource->SetVolume(EngineBaseVolume +
                                     EngineGearVolume * static_cast<float>(gear) / static_cast<float>(GearsCount));
}

void CarController::BrakeEffect()
{
    if (!carSpecific)
        return;
    if (BrakeAudioSource) {
        const bool squeal = isBraking && std::abs(speed) > speedToNextGear && AllWheelsGrounded();
        if (squeal && !BrakeAudioSource->IsPlaying())
            BrakeAudioSource->Play();
        else if (!squeal && BrakeAudioSource->IsPlaying())
            BrakeAudioSource->Stop();
    }
    for (const auto& light : carSpecific->Taillights)
        if (light)
            light->SetActive(isBraking);
}

void CarController::Particles(const engine::Collision& collision)
{
    if (!ScratchParticles || collision.contacts.empty() || !GlobalComponent::PoolManager::InstanceExists())
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const Vector3 velocity = collision.relativeVelocity;
    // Removing the part along the normal leaves the sliding. At 10 m/s, 8 along the surface and 6
    // into it throws sparks, since 8 exceeds 0.7 * 10; 6 along and 8 into it does not.
    const Vector3 slide = velocity - contact.normal * Vector3::Dot(velocity, contact.normal);
    const float sliding = slide.Magnitude();
    if (sliding <= minScratchVelocity || sliding <= normalizedImpactAngle * velocity.Magnitude())
        return;
    auto& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* scratch =
        pool.GetFromPool(*ScratchParticles, contact.point, engine::Quaternion::LookRotation(slide / sliding));
    pool.ReturnToPoolWithDelay(scratch, ScratchLifeTime);
}

void CarController::OnHit(const Vector3& point) const
{
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(point, std::string(HitSoundName));
    if (Character::IHitEffects* effects = Character::IHitEffects::Find())
        effects->EmitHitEffect(Character::HitEffectType::Sparks, point);
}

void CarController::Animate(DrivableVehicle& vehicle)
{
    VehicleController::Animate(vehicle);
    if (carSpecific && carSpecific->CarAnimator) {
        carSpecific->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, true);
        carSpecific->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
    }
}

void CarController::StopVehicle(bool inMoment)
{
    if (inMoment && MainRigidbody)
        MainRigidbody->SetVelocity(Vector3::Zero());
    for (const auto& wheel : wheels) {
        if (!wheel)
            continue;
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(BrakeTorque);
    }
    SetBodyFriction(standartFrictionMaterial.Get());
}

bool CarController::EnabledToExit() const
{
    // One wheel on the ground is enough to get out; in mid-air, or after DeInit has emptied the
    // list, the answer is no.
    for (const auto& wheel : wheels)
        if (wheel && wheel->IsGrounded())
            return true;
    return false;
}

void CarController::Drowning()
{
    VehicleController::Drowning();
    if (EngineAudioSource)
        EngineAudioSource->Stop();
    for (const auto& wheel : wheels)
        if (wheel)
            wheel->SetBrakeTorque(BrakeTorque);
}

void CarController::DeInit(DeInitCallback callbackAfterDeInit)
{
    // Goes before wheels.clear(), since it brakes the wheels through that list.
    StopVehicle(false);
    if (EngineAudioSource)
        EngineAudioSource->Stop();
    // From here Update and FixedUpdate no longer steer or drive the car, even while the door
    // animation is awaited.
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    EnableEngine();
    if (carSpecific && carSpecific->CarAnimator && GetDrivableVehicle()) {
        carSpecific->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
        carSpecific->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
        // Read before carSpecific is cleared. The base DeInit, which gets the callback, runs only
        // after this delay; without an animator it runs at once below.
        const float delay = carSpecific->GetOutAnimationTime;
        carSpecific = nullptr;
        StartRoutine(DeInitAfterDoor(delay, std::move(callbackAfterDeInit)));
        return;
    }
    carSpecific = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// The callback is taken by value, so the coroutine holds its own across the wait, after DeInit has
// returned.
engine::Routine CarController::DeInitAfterDoor(float delay, DeInitCallback callback)
{
    co_await engine::WaitForSeconds(delay);
    VehicleController::DeInit(std::move(callback));
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::CarController);
