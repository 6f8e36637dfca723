#pragma once

#include "src/vehicles/TwoWheeler.h"
#include "src/vehicles/VehicleController.h"

#include "engine/core/Routine.h"

namespace Game::Vehicle {

class BikeAnimatorController;

// Rides a bicycle: pedalled from the virtual axis "Vertical" with the hero's stamina, steered by
// "Horizontal", leaned by "Lean", hopped by "Jump"; kept upright while a wheel touches the ground. A hard
// contact or leaving the ground throws the rider off as a ragdoll.
class BikeController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr const char* LeanAxisName = "Lean";
    static constexpr const char* JumpAxisName = "Jump";
    static constexpr float BikeMass = TwoWheeler::BodyMass;
    // m/s along a contact's normal.
    static constexpr float DropSpeed = 14.8f;
    static constexpr float ForcePopRagdoll = 400.0f;
    static constexpr float DropFromTimeOut = 0.05f;
    static constexpr float DropFromOffsetRate = 2.0f;
    static constexpr float StaminaPerSecond = 1.0f;
    static constexpr float StaminaPerJump = 3.0f;
    static constexpr float jumpForce = 160000.0f;
    static constexpr float SteerSpeedRate = 0.1f;
    // At or under this stamina the pedals give nothing.
    static constexpr float MinStaminaToPedal = 10.0f;
    static constexpr float LeanDeadZone = 0.3f;
    static constexpr float LeanTorque = 5000.0f;
    // km/h under which reversing pushes, and the share of the torque it takes.
    static constexpr float ReverseTopSpeed = 10.0f;
    static constexpr float ReverseShare = 1.0f / 5.0f;

    engine::Ref<engine::WheelCollider> FrontWheelCollider;
    engine::Ref<engine::WheelCollider> RearWheelCollider;
    float EngineTorque = 1500.0f;
    float MaxEngineRPM = 6000.0f;
    float MinEngineRPM = 1000.0f;
    // Degrees.
    float SteerAngle = 40.0f;
    // km/h, signed.
    float Speed = 0.0f;
    float maxSpeed = 180.0f;
    float Brake = 2500.0f;
    float MotorInput = 0.0f;
    bool brakingNow = false;
    float steerInput = 0.0f;
    // Inputs locked: while seating and after a drop.
    bool crashed = false;
    bool reversing = false;
    float leanInput = 0.0f;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Bicycle; }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void DropFrom() override;
    void DropFromSpeed(float relativeSpeed);
    DrivableVehicle* MainDrivableVehicle() const { return mainDrivableVehicle.Get(); }

    // One frame with these axis values and the jump button's press: inputs, stamina, lean, drive, brakes.
    void Step(float throttle, float steer, float lean, bool jumpPressed, float deltaTime);
    void Jump();

    bool RollHeld() const { return rollHeld; }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<BikeController>& d);

private:
    void ReadInputs(float throttle, float steer, float lean, bool jumpPressed);
    void SpendStamina(float deltaTime);
    void Lean();
    void Drive();
    TwoWheeler::Wheels Wheels() const { return {FrontWheelCollider, RearWheelCollider}; }
    engine::Routine Drop();

    engine::Ref<DrivableVehicle> mainDrivableVehicle;
    engine::Ref<BikeAnimatorController> animatorController;
    // Ridden upright until the rider is thrown off.
    bool rollHeld = false;
};

} // namespace Game::Vehicle
