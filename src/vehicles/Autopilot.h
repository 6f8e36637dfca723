#pragma once

#include "src/core/SlowUpdateProc.h"
#include "src/vehicles/CollisionTrigger.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <array>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class NavigationAgent;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {

class DrivableVehicle;
class SteeringWheels;

ENGINE_ENUM(Tactic, Chase = 0, WaypointTour = 1);

// The driver of vehicles that leave the road network: police cars chasing a wanted player and transformer
// cars (Chase), and scripted vehicles going round a list of points (WaypointTour). The traffic manager parents
// a pooled one to a car and starts it. It drives by forces and wheel torques towards its navigation agent's
// path, or straight at a near target; five sensor boxes ahead and beside it steer it round what is in the way,
// a car held still for a while backs out, and a chase that has caught a slow target stops and lets its
// officers out.
class Autopilot : public engine::Component {
public:
    using Sensor = CollisionTrigger::Sensor;

    static constexpr const char* WaterAreaName = "Water";
    static constexpr const char* TerrainLayerName = "Terrain"; // the ground, which the sensors do not see
    static constexpr float SteerMaxAngle = 60.0f;
    static constexpr float RotateForce = 10000.0f;
    static constexpr float PullForce = 300000.0f;
    static constexpr float EngineTorque = 10000.0f;
    static constexpr float BrakeTorque = 10.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float StabilizationForce = 1000000.0f;
    // Speeds in km/h, distances in metres.
    static constexpr float CheckDistance = 10.0f;
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float SpeedAccuracy = 5.0f;
    static constexpr float CheckChaseDistance = 2.0f;
    static constexpr float NavigatorToUseDistance = 30.0f;
    static constexpr float TargetForwardShift = 5.0f;
    static constexpr float SensorSizeVelocityFactor = 0.6f;
    static constexpr float MaxSensorVelocity = 50.0f;
    static constexpr float StackVelocity = 3.0f;
    static constexpr float StackTimeToAction = 3.0f;
    static constexpr float OneWayTime = 1.0f;
    static constexpr float MaxTargetVelocityToDrop = 5.0f;
    static constexpr float ExitBlockedCheckFreq = 2.0f;
    // How far ahead the path is looked at for water before the officers get out.
    static constexpr float DropPathSampleDistance = 50.0f;
    // How far from its destination a path may end, where the car may not go all the way (m).
    static constexpr float DestinationSearchDistance = 30.0f;
    // A sensor box is resized only once its wanted length has moved this far (a resize rebuilds its shape).
    static constexpr float SensorResizeStep = 0.5f;

    // By sensor (Front, Left, LeftBlocking, Right, RightBlocking): length factor and fixed extra length.
    static constexpr std::array<float, 5> SensorsExpanders{2, 1, 1, 1, 1};
    static constexpr std::array<float, 5> SensorsShift{0, 0, 3, 0, 3};

    engine::Ref<engine::GameObject> Triggers; // parent of the five sensor boxes
    engine::Ref<engine::NavigationAgent> NavigationAgent;
    int DropPassengersBlockingLayer = 0; // what may block the door when the officers get out
    bool DriverExit = false;             // its officers got out
    bool DriverWasKilled = false;        // the officer who got out died
    float MaxDistanceToDrop = 20.0f;

    engine::Event<> m_OnInit; // a chase started
    engine::Event<> m_DeInit; // the autopilot stopped for good

    Autopilot();

    // Starts the chase of the hero with the car's body; the car starts already moving.
    void InitChase(engine::Rigidbody* rootBody);
    // Goes round `points` from the one nearest the body.
    void InitWaypointTour(std::vector<engine::Ref<engine::Transform>> points, engine::Rigidbody* rootBody);
    // Stops: the traffic manager takes it back with its car.
    void DeInit();
    // Something stays in a sensor this step.
    void OnSensorStay(engine::Collider& other, Sensor sensor);
    // Asks the agent for a path to `point` unless the last request is younger than `minInterval` seconds.
    void SetDestination(const engine::Vector3& point, float minInterval);

    // The chase has caught its target: the officers get out and the car stays.
    virtual void DropPassangers();
    virtual void DropedCopKillEvent(Character::HitEntity* entity);
    // Stops listening to the death of the officer who got out.
    virtual void ChangeDropedCopKillEvent();

    DrivableVehicle* Vehicle() const { return drivableVehicle.Get(); }
    engine::Rigidbody* Root() const { return rootBody.Get(); }
    bool IsWorking() const { return isWorking; }
    bool IsStacked() const { return isStacked; }
    float StackTimer() const { return stackTimer; }
    int StackSteerSign() const { return stackSteerSign; }
    float CruiseVelocity() const { return cruiseVel; }
    float ForwardSpeed() const { return speed; }
    float ExitBlockTime() const { return exitBlockTime; }
    int WaypointIndex() const { return waypointIndex; }
    Tactic CurrentTactic() const { return tactic; }
    // The sensor flags of this step (cleared at its end) and the last commands given.
    bool SensorSeen(Sensor sensor) const { return sensorFlags[static_cast<std::size_t>(sensor)]; }
    float LastThrottle() const { return lastThrottle; }
    float LastSteer() const { return lastSteer; }
    engine::BoxCollider* SensorBox(Sensor sensor) const;

    // One step of the driving rules, each over the car's present state.
    // Throttle towards the wanted speed (km/h) and steer round what the sensors see.
    void ProceedSensors(float& throttle, float& steer, float wantedSpeed) const;
    // The backing-out manoeuvre while stuck.
    void ProceedStack(float& throttle, float& steer);
    void ThrottleFixedUpdate(float throttle);
    void SteeringFixedUpdate(float steer);
    // The steering wheels' angle for `steer` at `forwardSpeed` (m/s).
    float SteerAngle(float steer, float forwardSpeed) const;

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<Autopilot>& d);

protected:
    // Brakes every wheel, stops the body and the agent.
    void Halt();
    // Something stands where the officers would get out of the car.
    virtual bool DoorBlocked() const;

    engine::Ref<engine::Rigidbody> rootBody;
    engine::Ref<DrivableVehicle> drivableVehicle;
    bool isWorking = false;

private:
    void Init(Tactic newTactic, engine::Rigidbody* body);
    void InitSensors();
    void UpdateSensors();
    void ChaseStep(float deltaTime);
    void WaypointStep();
    void Drowning();
    // The agent's wish or, without it, the straight line to `point`, flat and normalised.
    engine::Vector3 DirectionTo(const engine::Vector3& point, bool useAgent) const;
    // x of a flat direction in the car's frame, normalised.
    float SteerTowards(const engine::Vector3& direction) const;
    bool AgentUsable() const;
    bool MayDropHere() const;
    engine::Rigidbody* ChaseTarget() const;
    void SetWheelTorques(float motor, float brake);
    void ReportMissingParts() const;
    // The dropped officer's death, heard through his status.
    void OnDropedCopDied();

    std::vector<engine::Ref<engine::Transform>> waypoints;
    int waypointIndex = 0;
    Tactic tactic = Tactic::Chase;
    int waterMask = 0;
    int terrainLayer = -1;
    float lastTimeSetDestination = -1000.0f;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    engine::Ref<SteeringWheels> steeringWheels;
    engine::Ref<engine::AudioSource> engineAudioSource;
    engine::Ref<Character::HitEntity> instanceDriver; // the officer who got out
    float speed = 0.0f; // m/s along the car's forward axis
    SlowUpdateProc slowUpdateProc;
    float cruiseVel = 20.0f;
    std::array<bool, 5> sensorFlags{};
    float stackTimer = 0.0f;
    bool isStacked = false;
    float exitBlockTime = 0.0f;
    int stackSteerSign = 0;
    float lastThrottle = 0.0f;
    float lastSteer = 0.0f;
    std::array<engine::Ref<engine::BoxCollider>, 5> sensors;
    std::array<float, 5> sensorLengths{};
};

// The autopilot of a transformer car: where the police would let their officers out, the car turns into its
// robot, which fights the hero; the autopilot's work is done and it goes back to the pool. A car whose robot
// cannot change (no robot template, transformation model or car template) stays parked where it stopped.
class TransformerAutopilot : public Autopilot {
public:
    void DropPassangers() override;
    void DropedCopKillEvent(Character::HitEntity* entity) override;
    void ChangeDropedCopKillEvent() override;

    // The robot the car turned into; none before.
    engine::GameObject* Robot() const { return transformer.Get(); }

    static void Declare(engine::Declaration<TransformerAutopilot>& d) { d.Inherit<Autopilot>(); }

protected:
    // The robot takes the car's own place and gets out of no door: a wall beside the car is no reason to wait.
    bool DoorBlocked() const override { return false; }

private:
    void OnRobotDied();

    engine::Ref<engine::GameObject> transformer;
};

} // namespace Game::Vehicle
