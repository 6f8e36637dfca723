/*
 * Runs a ridden motorbike from Init to DeInit. Each frame Update passes the axes to Step, which
 * eases them into MotorInput and steerInput, then steers, pulls, shifts gears and brakes from
 * those values. FixedUpdate pitches the body from the stored leanInput, and LateUpdate rolls it by
 * steerInput and draws the front wheel collider towards the model's wheel point. Drop throws the
 * rider as a ragdoll carrying the bike's velocity. Init records the handlebar rotation and wheel
 * position that DeInit puts back, so the two must run as a pair.
 */
#include "src/vehicles/MotorcycleController.h"

#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/WaterSensor.h"
#include "src/input/Controls.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/MotorcicleHandsPositionController.h"
#include "src/vehicles/MotorcycleModel.h"
#include "src/vehicles/SimpleWheelController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <string>

namespace Game::Vehicle {

using engine::Mathf;
using engine::Vector3;

namespace {

// Within this of standing still backwards the throttle reverses rather than brakes (m/s).
constexpr float ReverseForwardSpeed = 0.1f;

} // namespace

// Collects what the ride needs from the vehicle and its model. A model of another type is logged
// and tolerated: the wheels and body are still set up, but the handlebar, lean angle and rider
// pose are not taken from it.
void MotorcycleController::Init(DrivableVehicle& vehicle)
{
    CarController::Init(vehicle);
    motorcycleSpecific = dynamic_cast<MotorcycleSpecific*>(Specific());
    MotorcycleSpecific* model = motorcycleSpecific.Get();
    if (!model)
        engine::Log::Error("{}: its model data is not a MotorcycleSpecific; the motorbike rides without the rider's pose",
                           vehicle.gameObject().Name());
    if (model) {
        leanAngle = model->MaxLeanAngle;
        StartRoutine(BindRiderPose(model->GetOutAnimationTime));
        helm = model->Helm;
        // Scales wheel degrees to handlebar degrees. A HelmAngle of 20 with a SteerAngle of 40
        // gives 0.5, so a wheel at 30 degrees turns the bar by 15. A zero SteerAngle falls back to
        // 1 instead of dividing by zero.
        helmAngleMultiplier = SteerAngle != 0.0f ? model->HelmAngle / SteerAngle : 1.0f;
        if (helm)
            helmStartRotation = helm->LocalEulerAngles();
    }
    if (MainRigidbody)
        TwoWheeler::SetUpBody(*MainRigidbody);
    const TwoWheeler::Wheels wheels = TwoWheeler::Choose(vehicle);
    FrontWheelCollider = wheels.front;
    RearWheelCollider = wheels.rear;
    FrontWheelController = FrontWheelCollider ? FrontWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    RearWheelController = RearWheelCollider ? RearWheelCollider->GetComponent<SimpleWheelController>() : nullptr;
    for (const auto& wheel : {FrontWheelController, RearWheelController})
        if (wheel)
            wheel->SetEnabled(true);
    if (FrontWheelController && model)
        FrontWheelController->WheelPoint = model->FrontWheelPoint;
    ResetWheelRadii();
    // The vehicle's limit scaled by the hero's driving stat: 180 with a stat of 1.1 gives 198. The
    // steering fade and the low-speed lean divide by this value, so it must not be zero.
    maxSpeed = vehicle.MaxSpeed * HeroStat(StatsList::DrivingMaxSpeed);
    frontWheelColliderTransform = FrontWheelCollider ? &FrontWheelCollider->transform() : nullptr;
    // Recorded on the first Init alone, because LateUpdate moves this transform during a ride.
    // DeInit returns it to this position.
    if (frontWheelColliderTransform && !isInited) {
        startWheelPosition = frontWheelColliderTransform->LocalPosition();
        isInited = true;
    }
    crashed = false;
    IsInitialized = true;
}

// Hands the hero's arm, spine and chest bones to the pose controller after the given delay. The
// model and hero are looked up after the wait, since a DeInit in between clears
// motorcycleSpecific; the routine then ends without binding.
engine::Routine MotorcycleController::BindRiderPose(float delay)
{
    co_await engine::WaitForSeconds(delay);
    MotorcicleHandsPositionController* hands = motorcycleSpecific ? motorcycleSpecific->HandsController.Get() : nullptr;
    Character::CharacterController::Player* hero = Hero();
    const Character::CharacterController::AnimationController* motor = hero ? hero->Motor() : nullptr;
    const engine::Animator* animator = motor ? motor->MainAnimatorOf() : nullptr;
    if (!hands || !animator)
        co_return;
    using engine::HumanBodyBones;
    hands->SetArms(animator->GetBoneTransform(HumanBodyBones::LeftUpperArm),
                   animator->GetBoneTransform(HumanBodyBones::LeftLowerArm),
                   animator->GetBoneTransform(HumanBodyBones::RightUpperArm),
                   animator->GetBoneTransform(HumanBodyBones::RightLowerArm));
    hands->spine.spineTransform = animator->GetBoneTransform(HumanBodyBones::Spine);
    hands->spine.chestTransform = animator->GetBoneTransform(HumanBodyBones::Chest);
}

void MotorcycleController::Update()
{
    if (!IsInitialized)
        return;
    static const std::string throttle = ThrottleAxeName, steer = SteerAxeName, lean = LeanAxisName;
    using GlobalComponent::Controls;
    Step(Controls::GetAxis(throttle), Controls::GetAxis(steer), Controls::GetAxis(lean), engine::Time::DeltaTime());
}

void MotorcycleController::Step(float throttle, float steer, float lean, float deltaTime)
{
    // Must come first: the calls below use the MotorInput, steerInput and reversing it sets. The
    // speed it reads is still the one Drive measured on the previous frame.
    ReadInputs(throttle, steer, lean, deltaTime);
    if (Character::CharacterController::Player* hero = Hero())
        hero->RegenerateStats();
    // A stopped engine (deep water, a fire) pulls nothing, whatever the throttle says.
    Drive(EngineEnabled() ? throttle : 0.0f);
    ShiftGears(MotorInput);
    ProceedEnginePitchSound(MotorInput);
    ApplyBrakes();
    BrakeEffect();
}

void MotorcycleController::ReadInputs(float throttle, float steer, float lean, float deltaTime)
{
    const DrivableVehicle* vehicle = GetDrivableVehicle();
    // Both the vehicle's deep-water flag and its sensor must agree before the engine is cut.
    if (vehicle && vehicle->DeepInWater && vehicle->WaterSensor && vehicle->WaterSensor->InWater()) {
        MotorInput = 0.0f;
        DisableEngine();
        return;
    }
    leanInput = lean;
    if (crashed) {
        MotorInput = 0.0f;
        steerInput = 0.0f;
        reversing = false;
        return;
    }
    MotorInput = EngineEnabled() ? throttle : 0.0f;
    // Share of the gap to the axis closed this frame. At 90 of 180 km/h with a 0.02 s frame it is
    // 0.02 * 4 * 0.875 = 0.07; with the axis released it becomes 0.35, so the bar straightens
    // faster than it turns.
    float rate = deltaTime * SteerFollowRate * (1.0f - SteerSpeedRate * std::abs(speed) / maxSpeed);
    if (steer == 0.0f)
        rate *= SteerReturnRate;
    steerInput = Mathf::Lerp(steerInput, steer, rate);
    const float forward =
        MainRigidbody ? MainRigidbody->transform().InverseTransformDirection(MainRigidbody->Velocity()).z : 0.0f;
    // Negative throttle means reverse only once the bike has nearly stopped or already rolls
    // backwards. At 5 m/s forwards the flag stays false, and Drive clamps the negative input to
    // zero torque.
    reversing = MotorInput < 0.0f && forward < ReverseForwardSpeed;
}

float MotorcycleController::SteerAngleNow() const
{
    // Full steer narrows with speed: with SteerAngle 40 and a top speed of 180 km/h it is 40
    // degrees at rest, 35 at 90 km/h and 30 at 180.
    return SteerAngle * steerInput * (1.0f - SteerSpeedRate * std::abs(speed) / maxSpeed);
}

void MotorcycleController::ResetWheelRadii() const
{
    for (const auto& wheel : {FrontWheelController, RearWheelController})
        if (wheel)
            wheel->ResetWheelCollider();
}

void MotorcycleController::Drive(float throttle)
{
    // Starts each driven frame from the original radii, so growth from
    // SimpleWheelController::AdjustRadius does not build up during the ride.
    ResetWheelRadii();
    speed = MainRigidbody ? TwoWheeler::ForwardSpeedKmh(*MainRigidbody) : 0.0f;
    const float steerAngle = SteerAngleNow();
    if (FrontWheelCollider)
        FrontWheelCollider->SetSteerAngle(steerAngle);
    // Set from the recorded rotation, not added to the current one, so the turn does not
    // accumulate from frame to frame.
    if (helm)
        helm->SetLocalEulerAngles(helmStartRotation + Vector3(0.0f, 0.0f, steerAngle * helmAngleMultiplier));
    if (!RearWheelCollider)
        return;
    // Stays zero above maxSpeed, or when reversing at ReverseTopSpeed or more. It is still written
    // to the wheel below, which clears the torque of the previous frame.
    float torque = 0.0f;
    if (speed <= maxSpeed && !reversing) {
        // The clamp keeps the gear factor between 0.1 and 2, so full throttle at an EngineTorque
        // of 1500 gives 150 to 3000.
        torque = EngineTorque * Mathf::Clamp01(MotorInput) * Mathf::Clamp(GearEffect(), 0.1f, 2.0f);
        // An extra push on the body besides the wheel torque, given only with a wheel on the
        // ground. Acceleration 5, a stat of 1 and half throttle give 1000 * 5 * 0.5 = 2500.
        if (throttle > 0.0f && MainRigidbody && Wheels().AnyGrounded())
            MainRigidbody->AddForce(MainRigidbody->transform().Forward() * PullPerAcceleration *
                                    GetDrivableVehicle()->Acceleration * HeroStat(StatsList::CarAcceleration) * throttle);
    } else if (speed <= maxSpeed && speed < ReverseTopSpeed) {
        // MotorInput is negative here and gives the torque its sign: 1500 * -1 * 0.25 = -375 at
        // full reverse.
        torque = EngineTorque * MotorInput * ReverseShare;
    }
    RearWheelCollider->SetMotorTorque(torque);
}

void MotorcycleController::ApplyBrakes()
{
    isBraking = TwoWheeler::ApplyBrakes(Wheels(), MotorInput, reversing, Brake);
    // Adds to the wheel brakes a force along the bike's forward axis. MotorInput supplies the
    // sign, so a negative throttle pushes backwards.
    if (isBraking && MainRigidbody && Wheels().AnyGrounded())
        MainRigidbody->AddForce(MainRigidbody->transform().Forward() * MotorInput * Brake);
}

void MotorcycleController::FixedUpdate()
{
    // The dead zone is a threshold and is not subtracted: an input of 0.5 does nothing, while 0.6
    // gives 1200 on the ground and 3000 in the air, about the body's own x axis.
    if (!IsInitialized || !MainRigidbody || std::abs(leanInput) <= LeanDeadZone)
        return;
    const float torque = Wheels().AnyGrounded() ? GroundLeanTorque : AirLeanTorque;
    MainRigidbody->AddRelativeTorque(Vector3(torque * leanInput, 0.0f, 0.0f));
}

void MotorcycleController::LateUpdate()
{
    if (!IsInitialized || !MainRigidbody)
        return;
    engine::Transform& body = MainRigidbody->transform();
    const float dt = engine::Time::DeltaTime();
    // The roll is steered only with a wheel down and the bike upright, which leaves an airborne or
    // overturned body to the physics.
    if (Wheels().AnyGrounded() && body.Up().y > 0.0f) {
        const float lean = -leanAngle * steerInput;
        // Up to SpeedToNextGear the lean grows with speed: a full right turn at 36 of 180 km/h
        // with a 35 degree limit aims for -7. Above it the whole -35 applies. LerpAngle takes the
        // short way round, so a roll read as 350 does not swing through a full circle to reach -7.
        const float target = speed > SpeedToNextGear() ? lean : lean * speed / maxSpeed;
        TwoWheeler::SetRoll(body, Mathf::LerpAngle(body.EulerAngles().z, target, dt * LeanRate));
    }
    const engine::Transform* point = motorcycleSpecific ? motorcycleSpecific->FrontWheelPoint.Get() : nullptr;
    // Closes part of the gap each frame, a fifth of it at 0.02 s, so the collider follows the
    // model's wheel point smoothly.
    if (frontWheelColliderTransform && point)
        frontWheelColliderTransform->SetPosition(
            Vector3::Lerp(frontWheelColliderTransform->Position(), point->Position(), dt * FrontWheelFollowRate));
}

void MotorcycleController::DropFromSpeed(float relativeSpeed)
{
    if (TwoWheeler::ShouldDrop(relativeSpeed, DropSpeed, Wheels().AnyGrounded()))
        DropFrom();
}

void MotorcycleController::DropFrom()
{
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (interactions && interactions->IsPossibleGetOut() && gameObject().ActiveInHierarchy())
        StartRoutine(Drop());
}

// Throws the rider off. He is lifted and unparented before the ragdoll takes over, so he starts
// clear of the bike and no longer moves with it, and he keeps the body's velocity. If the bike is
// not initialized, or the interactions, hero or vehicle are missing, nobody is thrown.
engine::Routine MotorcycleController::Drop()
{
    Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    Character::CharacterController::Player* hero = Hero();
    DrivableVehicle* vehicle = GetDrivableVehicle();
    if (IsInitialized && interactions && hero && vehicle) {
        vehicle->ConstraintsSetup(false);
        engine::Transform& rider = hero->transform();
        rider.SetPosition(rider.Position() + Vector3::Up() * DropLift);
        rider.SetParent(nullptr, true);
        interactions->ResetCharacterHipsPlace();
        hero->ReplaceOnRagdoll(true, MainRigidbody ? MainRigidbody->Velocity() : Vector3::Zero(), false);
        vehicle->ConstraintsSetup(false);
        interactions->GetOutFromVehicle(true);
        for (const auto& wheel : {FrontWheelController, RearWheelController})
            if (wheel)
                wheel->SetEnabled(false);
    }
    co_await engine::WaitForSeconds(DropFromTimeOut);
}

// Undoes the ride's changes. Each reference is used for its reset before it is cleared.
void MotorcycleController::DeInit(DeInitCallback callbackAfterDeInit)
{
    if (helm)
        helm->SetLocalEulerAngles(helmStartRotation);
    // Without a point, SimpleWheelController::Update places the wheel model purely by its
    // collider.
    if (FrontWheelController)
        FrontWheelController->WheelPoint = nullptr;
    if (MainRigidbody) {
        MainRigidbody->SetCenterOfMass(primordialCenterOfMass);
        MainRigidbody->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    // Wheels() is built from the two collider fields, so this must precede their clearing below.
    TwoWheeler::Release(Wheels(), Brake);
    for (const auto& wheel : {FrontWheelController, RearWheelController})
        if (wheel)
            wheel->SetEnabled(false);
    FrontWheelController = nullptr;
    RearWheelController = nullptr;
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    if (frontWheelColliderTransform)
        frontWheelColliderTransform->SetLocalPosition(startWheelPosition);
    frontWheelColliderTransform = nullptr;
    helm = nullptr;
    motorcycleSpecific = nullptr;
    CarController::DeInit(std::move(callbackAfterDeInit));
}

// Init computes maxSpeed and takes leanAngle from the model, so neither is declared here.
void MotorcycleController::Declare(engine::Declaration<MotorcycleController>& d)
{
    d.Inherit<CarController>()
        .Field("EngineTorque", &MotorcycleController::EngineTorque)
        .Field("MaxEngineRPM", &MotorcycleController::MaxEngineRPM)
        .Field("MinEngineRPM", &MotorcycleController::MinEngineRPM)
        .Field("SteerAngle", &MotorcycleController::SteerAngle)
        .Field("Brake", &MotorcycleController::Brake);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::MotorcycleController);
