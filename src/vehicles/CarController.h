#pragma once

#include "src/vehicles/VehicleController.h"

#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class WheelCollider;
}

namespace Game::Vehicle {

class CarSpecific;

// Drives a car from the virtual axes "Vertical" (throttle) and "Horizontal" (steering): a pulling force
// shaped by a six-gear model while all wheels touch the ground, motor torque or brakes on the wheels, steered
// front wheels and a turning torque, and brake lights.
class CarController : public VehicleController {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f;
    static constexpr float EngineTorque = 30000.0f;
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr int GearsCount = 6;
    static constexpr float BrakeTorque = 100.0f;
    // Share of the top speed covered by the last gear alone.
    static constexpr float lastGearOverallPercentage = 0.3f;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Car; }
    void Init(DrivableVehicle& vehicle) override;
    void Animate(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    bool EnabledToExit() const override;
    void Drowning() override;

    // km/h, signed; the top speed halved in reverse.
    float CalcMaxSpeed(bool reverse) const;
    float CalcSpeedKmh() const;
    float Speed() const { return speed; }
    int CurrentGear() const { return currGear; }
    float GearEffect() const { return gearEffect; }
    float SpeedToNextGear() const { return speedToNextGear; }
    bool IsBraking() const { return isBraking; }

    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<CarController>& d) { d.Inherit<VehicleController>(); }

private:
    void Drive(float throttle, float steer);
    void ShiftGears(float throttle);
    void BrakeEffect() const;
    bool AllWheelsGrounded() const;
    engine::Routine DeInitAfterDoor(float delay, DeInitCallback callback);

    engine::Ref<CarSpecific> carSpecific;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::WheelCollider>> steerWheels;
    float speed = 0.0f;
    int currGear = 0;
    float speedToNextGear = 1.0f;
    float gearEffect = 1.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.0f;
    bool isBraking = false;
};

} // namespace Game::Vehicle
