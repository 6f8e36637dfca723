#pragma once

#include "src/vehicles/VehicleController.h"

#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class PhysicsMaterial;
class WheelCollider;
} // namespace engine

namespace Game::Vehicle {

class CarSpecific;
class VehicleSound;
class VehicleStatus;

// Drives a car from the virtual axes "Vertical" (throttle) and "Horizontal" (steering): a pulling force
// shaped by a six-gear model while all wheels touch the ground, motor torque or brakes on the wheels, steered
// front wheels and a turning torque; an engine note that climbs through each gear, the gear clunk, the brake
// squeal and brake lights, and sparks where the body scrapes along something.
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
    static constexpr float IdleEnginePitch = 0.3f;
    // A scrape: sliding along the surface faster than minScratchVelocity (m/s), mostly along it.
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f;
    // Share of the top speed covered by the last gear alone.
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float relativeSpeedForStrongHit = 30.0f;
    // Seconds a scrape's sparks stay.
    static constexpr float ScratchLifeTime = 1.0f;

    // The sparks left along a scrape.
    engine::Ref<engine::GameObject> ScratchParticles;
    // The body's friction while driven (low, so it slides along walls) and once stopped.
    engine::Ref<engine::PhysicsMaterial> minFrictionMaterial;
    engine::Ref<engine::PhysicsMaterial> standartFrictionMaterial;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Car; }
    void Init(DrivableVehicle& vehicle) override;
    void Animate(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    bool EnabledToExit() const override;
    void Drowning() override;
    void Particles(const engine::Collision& collision) override;
    // The hit sound and sparks at a point.
    void OnHit(const engine::Vector3& point) const;

    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // km/h, signed; the top speed halved in reverse.
    float CalcMaxSpeed(bool reverse) const;
    float CalcSpeedKmh() const;
    float Speed() const { return speed; }
    int CurrentGear() const { return currGear; }
    float GearEffect() const { return gearEffect; }
    float SpeedToNextGear() const { return speedToNextGear; }
    bool IsBraking() const { return isBraking; }
    float AverageSpeed() const { return averageSpeed; }
    bool ReducePitch() const { return reducePitch; }

    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<CarController>& d);

protected:
    float speed = 0.0f;
    bool isBraking = false;

private:
    void Drive(float throttle, float steer);
    // The engine's volume in the gear: it rises with each gear.
    void ProceedEngineSound(int gear) const;
    void PlayGearShift() const;
    void SetEnginePitch(float pitch) const;
    float EnginePitch() const;
    bool AllWheelsGrounded() const;
    void SetBodyFriction(engine::PhysicsMaterial* material) const;
    engine::Routine DeInitAfterDoor(float delay, DeInitCallback callback);

    engine::Ref<CarSpecific> carSpecific;
    engine::Ref<VehicleStatus> vehicleStatus;
    engine::Ref<VehicleSound> vehicleSound;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    std::vector<engine::Ref<engine::WheelCollider>> steerWheels;
    int currGear = 0;
    float speedToNextGear = 1.0f;
    float gearEffect = 1.0f;
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.0f;
    float averageSpeed = 0.0f;
    bool reducePitch = false;
};

} // namespace Game::Vehicle
