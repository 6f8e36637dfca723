#pragma once

#include "src/core/SlowUpdateProc.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace Game::Vehicle {
class DrivableVehicle;
class SteeringWheels;
} // namespace Game::Vehicle

namespace Game::Traffic {

class RoadMap;
struct RoadMapPoint;
class TrafficFrontTrigger;

// Drives a civilian traffic car along the road map by physics: it follows its lane from point to point at a
// cruise speed that drops near a point's speed limit, stops for whatever stays in the box in front of the car
// (another car, a person, a red light's pseudo-obstacle), honks while held up, gives a fresh car the speed of
// the car it was put behind, and sends its car back to the traffic manager once it is out of the active
// sectors and out of view. Pooled, below the car it drives.
class TrafficDriver : public engine::Component {
public:
    static constexpr float StabilizationForce = 1000000.0f;
    static constexpr float ReturnToLineSpeed = 3.0f;
    static constexpr float LineFollowAccuracy = 0.1f;
    static constexpr float SpeedAccuracy = 0.1f;
    static constexpr float MinSpeedValue = 0.2f;
    static constexpr float StayTimeout = 0.3f;
    static constexpr float CollideTriggerSpeedCoef = 1.2f;
    static constexpr float MinTriggerSize = 2.0f;
    static constexpr float KlaxonTimeoutMax = 15.0f;
    static constexpr float KlaxonTimeoutMin = 3.0f;
    static constexpr float SpeedLimitDistance = 30.0f;
    static constexpr float SpeedLimit = 100.0f;
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float OnBrakeForceRate = 3.0f;
    static constexpr float AccelerationImitationRate = 0.4f;
    static constexpr float MinPitch = 0.35f;
    static constexpr float MaxPitch = 1.1f;
    static constexpr const char* PseudoObstaclesLayerName = "TrafficPseudoObstacles";
    static constexpr float CalculateStartSpeedTime = 1.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    // A car must be this near its target before the route steps on.
    static constexpr float WaypointDistance = 3.0f;
    // Within this time of Init a car outside the active sectors stays while it was placed inside them.
    static constexpr float DespawnGrace = 2.0f;
    // The car ahead counts as driving the same way within this angle (degrees).
    static constexpr float SameWayAngle = 10.0f;
    // The front box is rebuilt only when its length changes by more than this, so a car at a steady speed
    // costs the physics nothing.
    static constexpr float TriggerLengthTolerance = 0.25f;

    // The layer of the red lights' boxes; -1 until the first driver looks it up.
    static inline int PseudoObstacleLayerNumber = -1;

    // A pooled driver has room for a big truck's wheels from the start, so its first car grows no list.
    TrafficDriver() { wheels.reserve(WheelsRoom); }

    engine::Ref<engine::Rigidbody> RootBody;
    engine::Ref<engine::Transform> InitialPoint;
    engine::Ref<engine::AudioSource> EngineAudioSource; // optional
    bool IsControlled = true;

    // Takes the car at the start of `lane` of the link from `fromPoint` to `toPoint` and drives it. A car without
    // wheels, model data or front trigger is named in one line and goes back to the pool.
    void Init(RoadMap& map, engine::Rigidbody* rb, engine::Transform* initialPoint, RoadMapPoint& fromPoint,
              RoadMapPoint& toPoint, int lane);
    // Lets the car go: the engine falls silent and no more forces are given.
    void DeInit();
    // No more driving: the wheels brake.
    void DisableControll();
    // Hands the vehicle back to the traffic manager, which returns it to its pool.
    void DestroyVehicle();
    // Something stays in the car's front box (the box passes its contacts on).
    void OnFrontTriggerStay(engine::Collider& other);

    RoadMapPoint* FromPoint() const { return fromPoint; }
    RoadMapPoint* ToPoint() const { return toPoint; }
    int Lane() const { return line; }
    const engine::Vector3& Target() const { return target; }
    const engine::Vector3& StartLine() const { return startLine; }
    // km/h.
    float CruiseVel() const { return cruiseVel; }
    bool RoadBlocked() const { return roadBlocked; }
    bool CalculatingStartSpeed() const { return calculateStartSpeed; }
    float KlaxonTimeout() const { return klaxonTimeout; }
    // m/s: what the car aims at now.
    float CalcCurrentCruiseVel() const;

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<TrafficDriver>& d);

private:
    bool FindCarParts(Vehicle::DrivableVehicle* vehicle);
    void StartEngineSound();
    engine::Routine CalculateStartSpeed(float timeout);
    void Honk(float dt);
    void ReleaseBlock(float dt);
    void NextWaypoint();
    engine::Vector3 LaneDirection() const;
    void Drive(float dt);
    void SlowUpdate();
    void UpdateTriggerLength();
    void CheckDespawn();

    int pullForce = 300000;
    int engineTorque = 10000;
    int rotateForce = 10000;
    float brakeTorque = 50.0f;
    int steerMaxAngle = 60;
    RoadMapPoint* fromPoint = nullptr;
    RoadMapPoint* toPoint = nullptr;
    RoadMap* m_Map = nullptr;
    engine::Vector3 target;
    engine::Vector3 startLine;
    int line = 1;
    float cruiseVel = 20.0f;
    engine::Ref<Vehicle::DrivableVehicle> drivableVehicle;
    static constexpr std::size_t WheelsRoom = 8;
    std::vector<engine::WheelCollider*> wheels; // valid while the car is driven: its own wheels
    engine::Ref<Vehicle::SteeringWheels> steeringWheels;
    float speed = 0.0f;
    float stayTimeout = 0.0f;
    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, SlowUpdatePeriod};
    engine::Ref<TrafficFrontTrigger> trigger;
    engine::Ref<engine::BoxCollider> triggerBox;
    float klaxonTimeout = KlaxonTimeoutMin;
    float initTime = 0.0f;
    engine::Vector3 initPoint;
    bool roadBlocked = false;
    float accelerationImitation = 1.0f;
    float steer = 0.0f;
    engine::Ref<Vehicle::DrivableVehicle> lastVehicle;
    engine::Ref<engine::GameObject> pseudoObsacleObject;
    bool calculateStartSpeed = false;
    float onBrakeForceMultiplier = OnBrakeForceMultiplier;
    engine::RoutineHandle startSpeedRoutine;
};

} // namespace Game::Traffic
