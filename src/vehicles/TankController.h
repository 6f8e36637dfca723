#pragma once

#include "src/vehicles/DrivableTankRig.h"
#include "src/vehicles/VehicleController.h"

#include "engine/math/AnimationCurve.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class ParticleSystem;
class WheelCollider;
} // namespace engine

namespace Game::Vehicle {

class DrivableTank;

// Drives a tank on its two tracks from the virtual axes "Vertical" (throttle) and "Horizontal" (steering):
// throttle and steering are mixed per side, so full steering alone turns it on the spot, the torque curve
// shapes the pull by speed, an idle tank holds with a soft brake and pulling back while rolling forwards
// brakes hard before it reverses. It turns the wheel models, idler gears and track bones and scrolls the
// tracks from the wheels, and keeps the engine note and the exhaust going while the engine runs. The track rig
// is the DrivableTank's, taken over on Init.
class TankController : public VehicleController, public DrivableTankRig {
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    // rad/s of the body.
    static constexpr float MaxAngularVelocity = 5.0f;
    // Degrees a second per rpm.
    static constexpr float RpmMultipler = 6.0f;
    static constexpr float OffsetReducer = 1000.0f;
    static constexpr float MaxWheelRpm = 1000.0f;
    static constexpr float SmoothBrakeTorqueReducer = 5.0f;
    static constexpr float SmoothBrakeSpeed = 25.0f;
    static constexpr float MinSpeedToHardBrake = 50.0f;
    static constexpr float SpeedToReversing = 50.0f;
    static constexpr float AccelerationReducer = 10.0f;
    // The tank's speed is its velocity's length times this.
    static constexpr float ToShowSpeedMultipler = 3.0f;
    static constexpr float EngineRpmMultipler = 5.0f;
    static constexpr float SmokeInitMinSpeed = 25.0f;
    static constexpr float NormalExhaustMaxSpeed = 15.0f;
    static constexpr float DeInitBrakeMultipler = 10.0f;
    static constexpr float MoveDownRpm = -10.0f;
    // Reversing is held below this speed.
    static constexpr float MaxReversingSpeed = 30.0f;

    // A track bone's height over its wheel's centre.
    float TrackOffset = 0.0f;
    float TrackScrollSpeedMultipler = 1.0f;
    // The pull's factor by speed.
    engine::AnimationCurve EngineTorqueCurve;
    float EngineTorque = 250.0f;
    float BrakeTorque = 250.0f;
    float MinEngineRPM = 1000.0f;
    float MaxEngineRPM = 5000.0f;
    // The template's top speed; on Init the vehicle's times the hero's driving stat.
    float MaxSpeed = 80.0f;
    float SteerTorque = 3.0f;
    engine::Ref<engine::AudioSource> EngineRunningAudioSource;
    std::shared_ptr<engine::AudioClip> EngineRunningAudioClip;
    // Templates: the dust each wheel throws at speed, the exhaust's idle puffs and its heavy smoke under load.
    engine::Ref<engine::GameObject> WheelSlipPrefab;
    engine::Ref<engine::GameObject> NormalExhaustGas;
    engine::Ref<engine::GameObject> HeavyExhaustGas;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Tank; }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    // Also puts out the exhaust and silences the engine, which stays off.
    void DisableEngine() override;
    // The engine runs again (after deep water): its note and exhaust come back.
    void EnableEngine() override;
    void Drowning() override;
    void StopVehicle(bool inMoment) override;

    bool Reversing() const { return reversing; }
    float TankSpeed() const { return speed; }
    float EngineRpm() const { return engineRPM; }
    float MotorInput() const { return motorInput; }
    float SteerInput() const { return steerInput; }
    bool NormalExhaustEmitting() const;
    bool HeavyExhaustEmitting() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<TankController>& d);

private:
    void TakeRig(const DrivableTank& tank);
    void Engine();
    // The torque of one wheel of the side whose steering sign is `side`.
    float WheelTorque(const engine::WheelCollider& wheel, float side) const;
    void Braking();
    void Inputs();
    void EngineAudio();
    void Exhaust();
    void AnimateGears();
    void AnimateWheels(const std::vector<engine::Ref<engine::WheelCollider>>& colliders,
                       const std::vector<engine::Ref<engine::Transform>>& models, std::vector<float>& rotation,
                       const std::vector<engine::Ref<engine::Transform>>& bones, engine::GameObject* track);
    void StartExhaust();
    void StopExhaust();
    void SetBrakes(float torque) const;
    float SideRpm(const std::vector<engine::Ref<engine::WheelCollider>>& side) const;
    engine::ParticleSystem* TakeEmitter(engine::GameObject& prefab, engine::Transform& parent);
    void ReturnEmitters();

    bool reversing = false;
    std::vector<engine::Ref<engine::WheelCollider>> allWheelColliders;
    std::vector<float> rotationValueLeft;
    std::vector<float> rotationValueRight;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float lastVelocity = 0.0f;
    float engineRPM = 0.0f;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    float currentVolume = 1.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> wheelParticles;
    engine::Ref<engine::ParticleSystem> initedNormalExhaustGas;
    engine::Ref<engine::ParticleSystem> initedHeavyExhaustGas;
};

} // namespace Game::Vehicle
