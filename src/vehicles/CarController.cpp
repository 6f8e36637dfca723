#include "src/vehicles/CarController.h"

#include "src/input/Controls.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/animation/Animator.h"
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

constexpr float KmhPerMetre = 3.6f;
// Below these the gears stay as they are.
constexpr float ShiftMinSpeed = 0.1f;
constexpr float ShiftMinThrottle = 0.2f;
// The share of the pull right after an up-shift.
constexpr float UpShiftEffect = 0.5f;

// Brake torque on every wheel while the throttle works against the motion.
constexpr float BrakingTorque = 800000.0f;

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

} // namespace

void CarController::Init(DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    wheels.clear();
    for (engine::WheelCollider* wheel : vehicle.gameObject().GetComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetBrakeTorque(0.0f);
        wheels.emplace_back(wheel);
    }
    steerWheels.clear();
    if (const auto* steering = vehicle.GetComponent<SteeringWheels>())
        steerWheels = steering->Wheels;
    carSpecific = dynamic_cast<CarSpecific*>(Specific());
    const float top = CalcMaxSpeed(false);
    speedToNextGear = (top - top * lastGearOverallPercentage) / static_cast<float>(GearsCount - 1);
    shiftGearTimeOut = top / (speedToNextGear * static_cast<float>(GearsCount));
    currGear = 0;
    gearEffect = 1.0f;
}

float CarController::CalcMaxSpeed(bool reverse) const
{
    const DrivableVehicle* vehicle = GetDrivableVehicle();
    const float top = vehicle ? vehicle->MaxSpeed : 0.0f;
    return reverse ? top * 0.5f : top;
}

float CarController::CalcSpeedKmh() const
{
    if (!MainRigidbody)
        return 0.0f;
    return Vector3::Dot(MainRigidbody->Velocity(), MainRigidbody->transform().Forward()) * KmhPerMetre;
}

bool CarController::AllWheelsGrounded() const
{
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
    if (!IsInitialized || !MainRigidbody)
        return;
    speed = CalcSpeedKmh();
    float throttle = Throttle();
    const float steer = Steer();
    isBraking = throttle * speed < 0.0f;
    BrakeEffect();
    if (EngineEnabled())
        ShiftGears(throttle);
    else
        throttle = 0.0f;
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
                                            vehicle.Acceleration);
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
    const float direction = speed > 0.0f ? 1.0f : speed < 0.0f ? -1.0f : 0.0f;
    MainRigidbody->AddRelativeTorque(Vector3::Up() * direction * steer * RotateForce * dt);
    GetDrivableVehicle()->ApplyStabilization(engine::Time::FixedDeltaTime() * StabilizationForce);
}

void CarController::ShiftGears(float throttle)
{
    const float dt = engine::Time::DeltaTime();
    shiftGearTimer -= dt;
    if (shiftGearTimer > 0.0f || std::abs(speed) < ShiftMinSpeed || std::abs(throttle) < ShiftMinThrottle)
        return;
    const float gear = static_cast<float>(currGear);
    const float k = (speed - (gear - 1.0f) * speedToNextGear) / speedToNextGear + gear / GearsCount;
    float rate = 1.0f - 0.5f * k;
    if (speed <= 0.0f && currGear != 0) {
        currGear = 0;
        rate = 1.0f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (speed > speedToNextGear && currGear <= GearsCount - 1 && speed > speedToNextGear * gear) {
        ++currGear;
        gearEffect = UpShiftEffect;
        shiftGearTimer = shiftGearTimeOut;
    } else if (currGear >= 2 && speed + speedToNextGear * 0.5f < speedToNextGear * (gear - 1.0f)) {
        --currGear;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::abs(rate) * dt);
}

void CarController::BrakeEffect() const
{
    if (!carSpecific)
        return;
    for (const auto& light : carSpecific->Taillights)
        if (light)
            light->SetActive(isBraking);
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
}

bool CarController::EnabledToExit() const
{
    for (const auto& wheel : wheels)
        if (wheel && wheel->IsGrounded())
            return true;
    return false;
}

void CarController::Drowning()
{
    VehicleController::Drowning();
    for (const auto& wheel : wheels)
        if (wheel)
            wheel->SetBrakeTorque(BrakeTorque);
}

void CarController::DeInit(DeInitCallback callbackAfterDeInit)
{
    StopVehicle(false);
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    EnableEngine();
    if (carSpecific && carSpecific->CarAnimator && GetDrivableVehicle()) {
        carSpecific->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
        carSpecific->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
        const float delay = carSpecific->GetOutAnimationTime;
        carSpecific = nullptr;
        StartRoutine(DeInitAfterDoor(delay, std::move(callbackAfterDeInit)));
        return;
    }
    carSpecific = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

engine::Routine CarController::DeInitAfterDoor(float delay, DeInitCallback callback)
{
    co_await engine::WaitForSeconds(delay);
    VehicleController::DeInit(std::move(callback));
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::CarController);
