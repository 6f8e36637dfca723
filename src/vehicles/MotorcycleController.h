#pragma once

#include "src/vehicles/CarController.h"
#include "src/vehicles/TwoWheeler.h"

#include "engine/core/Routine.h"

namespace Game::Vehicle {

class DrivableMotorcycle;
class MotorcycleSpecific;
class SimpleWheelController;

// Rides a motorbike on the car's gears and engine note: throttle "Vertical", steering "Horizontal" eased in
// and out (less at speed), the handlebar turning with it, the body leaning into turns and pitched by "Lean".
// Deep in water the engine stops. A hard contact or leaving the ground throws the rider off as a ragdoll.
class MotorcycleController : public CarController {
public:
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr float BikeMass = TwoWheeler::BodyMass;
    // m/s along a contact's normal.
    static constexpr float DropSpeed = 15.0f;
    static constexpr float ForcePopRagdoll = 4000.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float DropFromOffsetRate = 2.0f;
    static constexpr float StaminaPerSecond = 1.0f;
    static constexpr float LeanRate = 4.0f;
    static constexpr float SteerSpeedRate = 0.25f;
    // The steering follows the axis this many times faster when it is let go.
    static constexpr float SteerReturnRate = 5.0f;
    static constexpr float SteerFollowRate = 4.0f;
    static constexpr float LeanDeadZone = 0.5f;
    static constexpr float GroundLeanTorque = 2000.0f;
    static constexpr float AirLeanTorque = 5000.0f;
    static constexpr float PullPerAcceleration = 1000.0f;
    static constexpr float ReverseShare = 0.25f;
    // km/h under which reversing pushes.
    static constexpr float ReverseTopSpeed = 10.0f;
    static constexpr float FrontWheelFollowRate = 10.0f;
    // The thrown rider's lift, metres.
    static constexpr float DropLift = 1.0f;

    engine::Ref<engine::WheelCollider> FrontWheelCollider;
    engine::Ref<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    // Degrees at standstill.
    float SteerAngle = 40.0f;
    float maxSpeed = 180.0f;
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    float steerInput = 0.0f;
    bool crashed = false;
    bool reversing = false;
    float leanInput = 0.0f;
    float helmAngleMultiplier = 1.0f;
    float leanAngle = 35.0f;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Motorbike; }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void DropFrom() override;
    void DropFromSpeed(float relativeSpeed);
    DrivableVehicle* MainDrivableVehicle() const { return mainDrivableVehicle.Get(); }
    MotorcycleSpecific* Model() const { return motorcycleSpecific.Get(); }

    // One frame with these axis values: inputs, the hero's stats, drive, gears, engine note, brakes.
    void Step(float throttle, float steer, float lean, float deltaTime);
    // The front steer angle for the steering input at the present speed.
    float SteerAngleNow() const;

    void Update() override;
    // The lean, every physics step.
    void FixedUpdate() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<MotorcycleController>& d);

private:
    void ReadInputs(float throttle, float steer, float lean, float deltaTime);
    void Drive(float throttle);
    void ApplyBrakes();
    void ResetWheelRadii() const;
    TwoWheeler::Wheels Wheels() const { return {FrontWheelCollider, RearWheelCollider}; }
    engine::Routine BindRiderPose(float delay);
    engine::Routine Drop();

    engine::Ref<DrivableVehicle> mainDrivableVehicle;
    engine::Ref<DrivableMotorcycle> motorcycle;
    engine::Ref<engine::Transform> helm;
    engine::Vector3 helmStartRotation;
    engine::Ref<MotorcycleSpecific> motorcycleSpecific;
    engine::Ref<SimpleWheelController> FrontWheelController;
    engine::Ref<SimpleWheelController> RearWheelController;
    engine::Ref<engine::Transform> frontWheelColliderTransform;
    engine::Vector3 startWheelPosition;
    bool isInited = false;
};

} // namespace Game::Vehicle
