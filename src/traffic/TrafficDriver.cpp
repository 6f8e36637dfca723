/*
 * Moves one pooled car along its lane by pushing its rigidbody and turning its wheels. Init binds
 * the car, asks TrafficManager for the lane's start and target, and starts a routine that picks
 * the launch speed. Contacts from the front trigger then set roadBlocked, and FixedUpdate turns
 * that flag, the lane and the current speed into forces, while a slower tick resizes the trigger
 * and may send the car back. IsControlled gates both contacts and forces, but the start routine
 * sets the velocity on its own, so DeInit and DisableControll have to stop it as well.
 */
#include "src/traffic/TrafficDriver.h"

#include "src/audio/PointSoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficFrontTrigger.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace Game::Traffic {

using engine::Mathf;
using engine::Vector3;

namespace {

// Lane geometry is lifted above the road and the car's origin sits at its foot, so the lane is followed in the
// ground plane.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

} // namespace

void TrafficDriver::Awake()
{
    if (PseudoObstacleLayerNumber < 0)
        PseudoObstacleLayerNumber = engine::Layers::NameToLayer(PseudoObstaclesLayerName);
}

// The body must sit on the same object as the DrivableVehicle. If FindCarParts fails, it has
// already dealt with the return to the pool, and the rest of the set-up must not run.
void TrafficDriver::Init(RoadMap& map, engine::Rigidbody* rb, engine::Transform* initialPoint, RoadMapPoint& from,
                         RoadMapPoint& to, int lane)
{
    m_Map = &map;
    fromPoint = &from;
    toPoint = &to;
    line = lane;
    RootBody = rb;
    InitialPoint = initialPoint;
    initPoint = from.Point;
    IsControlled = true;
    stayTimeout = 0.0f;
    initTime = engine::Time::TimeSinceLevelLoad();
    if (initialPoint)
        transform().SetPositionAndRotation(initialPoint->Position(), initialPoint->Rotation());
    if (!FindCarParts(rb ? rb->gameObject().GetComponent<Vehicle::DrivableVehicle>() : nullptr))
        return;

    // The centre lies slightly more than half a size up and ahead, so the box begins just past the
    // car's origin: a 4 m long box is centred at 2.04 m and starts at 0.04 m.
    const Vector3 size = triggerBox->Size();
    triggerBox->SetCenter({0.0f, size.y * 0.51f, size.z * 0.51f});
    TrafficManager::Instance().CalcTargetPoint(map, from, to, lane, startLine, target);

    drivableVehicle->ConstraintsSetup(true);
    const Vehicle::VehicleSpecific& specific = *drivableVehicle->VehicleSpecificPrefab;
    pullForce = specific.PullForce;
    engineTorque = specific.EngineTorque;
    rotateForce = specific.RotateForce;
    brakeTorque = specific.BrakeTorque;
    steerMaxAngle = specific.SteerMaxAngle;

    // In km/h: a top speed of 200 gives a cruise speed of about 40 to 80, and the cap of 100 can
    // matter only for top speeds above 250.
    cruiseVel = Mathf::Min(drivableVehicle->MaxSpeed * static_cast<float>(engine::Random::Range(20, 40)) / 100.0f,
                           SpeedLimit);
    roadBlocked = false;
    klaxonTimeout = KlaxonTimeoutMin;
    accelerationImitation = 1.0f;
    onBrakeForceMultiplier = OnBrakeForceMultiplier;
    speed = steer = 0.0f;
    trigger->SetDriver(this);
    StopRoutine(startSpeedRoutine);
    startSpeedRoutine = StartRoutine(CalculateStartSpeed(CalculateStartSpeedTime));
    // DisableControll leaves the brakes on, so a reused car would otherwise drive off against
    // them.
    for (engine::WheelCollider* wheel : wheels) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(0.0f);
    }
    StartEngineSound();
}

bool TrafficDriver::FindCarParts(Vehicle::DrivableVehicle* vehicle)
{
    // Stored before the checks because DestroyVehicle below hands back whatever this field holds;
    // an old value would return the wrong car.
    drivableVehicle = vehicle;
    const char* missing = nullptr;
    if (!vehicle) {
        engine::Log::Error("The traffic driver {} was given no vehicle; it goes back to the pool",
                           engine::Quoted(gameObject().Name()));
        IsControlled = false;
        if (GlobalComponent::PoolManager::InstanceExists())
            GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
        return false;
    }
    wheels.clear();
    vehicle->gameObject().GetComponentsInChildren(wheels, true);
    steeringWheels = vehicle->gameObject().GetComponent<Vehicle::SteeringWheels>();
    trigger = vehicle->gameObject().GetComponentInChildren<TrafficFrontTrigger>(true);
    triggerBox = trigger ? trigger->Box() : nullptr;
    if (wheels.empty())
        missing = "no wheels";
    else if (!vehicle->VehicleSpecificPrefab)
        missing = "no VehicleSpecificPrefab";
    else if (!triggerBox)
        missing = "no front trigger";
    if (!missing)
        return true;
    const engine::GameObject* prefab = GlobalComponent::PoolManager::InstanceExists()
                                           ? GlobalComponent::PoolManager::Instance().PrefabOf(&vehicle->gameObject())
                                           : nullptr;
    engine::Log::Error("The traffic car {} has {}; it goes back to the pool",
                       engine::Quoted(prefab ? prefab->Name() : vehicle->gameObject().Name()), missing);
    IsControlled = false;
    DestroyVehicle();
    return false;
}

void TrafficDriver::StartEngineSound()
{
    if (!EngineAudioSource)
        return;
    const auto* car = dynamic_cast<const Vehicle::CarSpecific*>(drivableVehicle->VehicleSpecificPrefab.Get());
    if (!car || car->EngineSounds.empty())
        return;
    EngineAudioSource->SetClip(car->EngineSounds.front());
    EngineAudioSource->Play();
}

// With RootBody cleared, FixedUpdate gives no more forces. calculateStartSpeed is reset by hand
// because a stopped routine does not reach its own last line.
void TrafficDriver::DeInit()
{
    if (EngineAudioSource) {
        EngineAudioSource->Stop();
        EngineAudioSource->SetClip(nullptr);
    }
    IsControlled = false;
    RootBody = nullptr;
    InitialPoint = nullptr;
    StopRoutine(startSpeedRoutine);
    calculateStartSpeed = false;
    if (trigger)
        trigger->SetDriver(nullptr);
}

// Unlike DeInit, this keeps the body, the trigger link and the engine sound. The brake torque
// stays on the wheels until the next Init clears it.
void TrafficDriver::DisableControll()
{
    IsControlled = false;
    // A car let go in its first second is not launched at cruise speed when the start-speed wait runs out.
    StopRoutine(startSpeedRoutine);
    calculateStartSpeed = false;
    for (engine::WheelCollider* wheel : wheels) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(brakeTorque);
    }
}

void TrafficDriver::DestroyVehicle()
{
    if (!drivableVehicle)
        drivableVehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>(true);
    TrafficManager::Instance().TrafficVehicleOutOfRange(drivableVehicle.Get(), this);
}

// Waits for the front trigger to report what is ahead, then sets the velocity once: that of a car
// going the same way, zero before a pseudo-obstacle, or cruise speed after the timeout. While
// calculateStartSpeed is true, OnFrontTriggerStay remembers its contacts for this loop.
engine::Routine TrafficDriver::CalculateStartSpeed(float timeout)
{
    calculateStartSpeed = true;
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    const float cosSameWay = std::cos(SameWayAngle * Mathf::Deg2Rad);
    for (float waited = 0.0f;; waited += engine::Time::DeltaTime()) {
        co_await engine::WaitForEndOfFrame();
        if (!RootBody)
            break;
        engine::Rigidbody* ahead = lastVehicle ? lastVehicle->MainRigidbody() : nullptr;
        // The cosine of 10 degrees is about 0.985: a car turned by 5 degrees (0.996) passes, while
        // a crossing or oncoming one does not end the wait.
        if (ahead && Vector3::Dot(lastVehicle->transform().Forward(), drivableVehicle->transform().Forward()) >= cosSameWay) {
            RootBody->SetVelocity(ahead->Velocity());
            break;
        }
        if (pseudoObsacleObject) {
            RootBody->SetVelocity(Vector3::Zero());
            break;
        }
        if (waited >= timeout) {
            RootBody->SetVelocity(LaneDirection() * (cruiseVel / 3.6f));
            break;
        }
    }
    calculateStartSpeed = false;
}

// Each contact renews the hold, so roadBlocked outlasts the last contact by about StayTimeout. The
// object itself is kept only during the start-speed wait, where the latest contact replaces the
// one before.
void TrafficDriver::OnFrontTriggerStay(engine::Collider& other)
{
    if (!IsControlled)
        return;
    stayTimeout = StayTimeout;
    roadBlocked = true;
    if (!calculateStartSpeed)
        return;
    lastVehicle = other.gameObject().GetComponentInParent<Vehicle::DrivableVehicle>();
    pseudoObsacleObject = other.gameObject().Layer() == PseudoObstacleLayerNumber ? &other.gameObject() : nullptr;
}

// Drive compares the blocked result with exactly zero. With a cruise speed of 60 km/h and a limit
// of 36, the result is 16.7 m/s, then 10 m/s within 30 m of the point.
float TrafficDriver::CalcCurrentCruiseVel() const
{
    if (roadBlocked)
        return 0.0f;
    float kmh = cruiseVel;
    if (toPoint && drivableVehicle &&
        Vector3::Distance(drivableVehicle->transform().Position(), toPoint->Point) < SpeedLimitDistance)
        kmh = Mathf::Min(kmh, toPoint->SpeedLimit);
    return kmh / 3.6f;
}

void TrafficDriver::FixedUpdate()
{
    if (!IsControlled || !drivableVehicle || !RootBody)
        return;
    const float dt = engine::Time::DeltaTime();
    Honk(dt);
    ReleaseBlock(dt);
    // Off the ground the car takes no forces, but a car carried out of the sectors still goes.
    if (drivableVehicle->OnGround) {
        NextWaypoint();
        Drive(dt);
        drivableVehicle->ApplyStabilization(dt * StabilizationForce);
    }
    // This can end in DestroyVehicle, so nothing placed after it may rely on the car.
    slowUpdateProc.ProceedOnFixedUpdate();
}

// A free road restarts the countdown, so the first honk needs about 3 s of unbroken blocking;
// later ones follow after a random 3 to 15 s.
void TrafficDriver::Honk(float dt)
{
    if (!roadBlocked) {
        klaxonTimeout = KlaxonTimeoutMin;
        return;
    }
    klaxonTimeout -= dt;
    if (klaxonTimeout >= 0.0f)
        return;
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(drivableVehicle->transform().Position(), Audio::TypeOfSound::Klaxon);
    klaxonTimeout = engine::Random::Range(KlaxonTimeoutMin, KlaxonTimeoutMax);
}

// Zero means no hold is pending. A countdown that has dropped below zero frees the road on the
// following step, unless a new contact renews it first.
void TrafficDriver::ReleaseBlock(float dt)
{
    if (stayTimeout < 0.0f) {
        stayTimeout = 0.0f;
        roadBlocked = false;
    } else if (stayTimeout > 0.0f) {
        stayTimeout -= dt;
    }
}

// GetNextRoute rewrites both points and the lane in place, so the lane ends must be recomputed
// right after it. Height counts in this distance, unlike in the steering.
void TrafficDriver::NextWaypoint()
{
    if (Vector3::Distance(drivableVehicle->transform().Position(), target) >= WaypointDistance)
        return;
    TrafficManager::GetNextRoute(*m_Map, fromPoint, toPoint, line);
    TrafficManager::Instance().CalcTargetPoint(*m_Map, *fromPoint, *toPoint, line, startLine, target);
}

Vector3 TrafficDriver::LaneDirection() const { return Flat(target - startLine).Normalized(); }

void TrafficDriver::Drive(float dt)
{
    const engine::Transform& car = drivableVehicle->transform();
    const Vector3 position = car.Position();
    Vector3 direction = Flat(target - position).Normalized();
    float alignment = Vector3::Dot(car.Forward(), direction);
    const Vector3 lane = Flat(target - startLine);
    const float laneLength = lane.Magnitude();
    if (laneLength > 0.0f) {
        // Cross product over lane length is the distance from the lane's line: a target offset of
        // (1, 0, 10) on a lane of (0, 0, 20) gives 20 / 20 = 1 m.
        const float offLane = Vector3::Cross(Flat(target - position), lane).Magnitude() / laneLength;
        if (offLane > TrafficManager::Instance().RoadLineSize * LineFollowAccuracy) {
            const Vector3 side = Vector3::Cross(lane / laneLength, Vector3::Up());
            // This multiplies the sideways part of the heading by 1 + 3: (0.1, 0, 0.995) becomes
            // (0.4, 0, 0.995) before normalizing. side enters twice, so its sign does not matter.
            direction = (direction + side * (ReturnToLineSpeed * Vector3::Dot(direction, side))).Normalized();
            alignment *= 0.5f;
        }
    }

    speed = car.InverseTransformDirection(RootBody->Velocity()).z;
    const float cruise = CalcCurrentCruiseVel();
    // A badly aligned car aims lower: at a cruise of 10 m/s an alignment of 0.5 asks for 5 m/s,
    // and the floor of 0.2 still asks for 2 m/s.
    const float error = cruise * Mathf::Max(Mathf::Abs(alignment), MinSpeedValue) - speed;
    const float s = Mathf::Abs(error) > SpeedAccuracy ? Mathf::Sign(error) : 0.0f;

    // A blocked road drops the pull to zero; once free, it creeps back, closing 0.8 percent of the
    // gap to 1 in a 0.02 s step.
    accelerationImitation = cruise == 0.0f ? 0.0f : Mathf::Lerp(accelerationImitation, 1.0f, dt * AccelerationImitationRate);
    // Braking means the wanted push opposes the motion. Its multiplier climbs from zero towards 3,
    // reaching 0.18 after the first 0.02 s step.
    const bool braking = Mathf::Sign(s) * Mathf::Sign(speed) < 0.0f;
    onBrakeForceMultiplier = braking ? Mathf::Lerp(onBrakeForceMultiplier, OnBrakeForceMultiplier, dt * OnBrakeForceRate) : 0.0f;
    const float m = braking ? onBrakeForceMultiplier : accelerationImitation;
    if (EngineAudioSource)
        EngineAudioSource->SetPitch(Mathf::Lerp(EngineAudioSource->Pitch(),
                                                Mathf::Clamp(accelerationImitation + MinPitch, MinPitch, MaxPitch), dt));

    RootBody->AddRelativeForce({0.0f, 0.0f, s * static_cast<float>(pullForce) * dt * m});
    // FindCarParts refuses a car without wheels, so this does not divide by zero.
    const float wheelTorque = s * static_cast<float>(engineTorque) / static_cast<float>(wheels.size()) * dt * m;
    for (engine::WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(wheelTorque);

    steer = car.InverseTransformDirection(direction).x;
    RootBody->AddRelativeTorque(Vector3::Up() * (Mathf::Sign(speed) * steer * static_cast<float>(rotateForce) * dt));
    if (steeringWheels) {
        // Held within 0..1: a car faster than 1.2 times its top speed (downhill, pushed) would steer the wrong way.
        const float k = Mathf::Clamp01(1.0f - Mathf::Abs(speed) / (1.2f * drivableVehicle->MaxSpeed / 3.6f));
        // At standstill k is 1; at top speed it is 1 - 1 / 1.2, about 0.17, so a maximum of 60
        // degrees shrinks to about 10.
        const float angle = steer * static_cast<float>(steerMaxAngle) * k;
        drivableVehicle->SteerStabilization(angle);
        for (const auto& wheel : steeringWheels->Wheels)
            if (wheel)
                wheel->SetSteerAngle(angle);
    }
}

void TrafficDriver::SlowUpdate()
{
    if (drivableVehicle->OnGround)
        UpdateTriggerLength();
    CheckDespawn();
}

// The box looks about 1.2 s ahead: 24 m at 20 m/s, with a minimum of 2 m. Centring it at half its
// length keeps the rear face at the car's origin.
void TrafficDriver::UpdateTriggerLength()
{
    const float length = Mathf::Max(Mathf::Abs(speed) * CollideTriggerSpeedCoef, MinTriggerSize);
    Vector3 size = triggerBox->Size();
    if (Mathf::Abs(size.z - length) <= TriggerLengthTolerance)
        return;
    size.z = length;
    triggerBox->SetSize(size);
    Vector3 center = triggerBox->Center();
    center.z = length * 0.5f;
    triggerBox->SetCenter(center);
}

// Staying in an active sector or in the camera's view keeps the car. The grace period also
// requires that the spawn point is still in an active sector; without a SectorManager no car is
// given up.
void TrafficDriver::CheckDespawn()
{
    if (!GlobalComponent::SectorManager::InstanceExists())
        return;
    const GlobalComponent::SectorManager& sectors = GlobalComponent::SectorManager::Instance();
    const Vector3 position = drivableVehicle->transform().Position();
    if (sectors.IsInActiveSector(position))
        return;
    if (engine::Time::TimeSinceLevelLoad() - initTime < DespawnGrace && sectors.IsInActiveSector(initPoint))
        return;
    if (const Character::CameraManager* camera = Character::CameraManager::Instance())
        if (camera->IsInCameraFrustrum(position))
            return;
    DestroyVehicle();
}

void TrafficDriver::Declare(engine::Declaration<TrafficDriver>& d)
{
    d.Field("RootBody", &TrafficDriver::RootBody)
        .Field("InitialPoint", &TrafficDriver::InitialPoint)
        .Field("EngineAudioSource", &TrafficDriver::EngineAudioSource)
        .Field("IsControlled", &TrafficDriver::IsControlled);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficDriver);
