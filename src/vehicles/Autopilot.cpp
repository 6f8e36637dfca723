/*
 * Drives a vehicle without a player, either chasing the hero or touring waypoints, and lets out
 * its crew at the end of a chase. InitChase or InitWaypointTour binds it to a body and the vehicle
 * above it; DeInit lets them go. In between, sensor contacts raise flags, and each FixedUpdate
 * combines these with the speed and the way to the goal into a throttle and a steer from −1 to 1.
 * Those become forces on the body and torques and angles on the wheels. TransformerAutopilot
 * replaces the drop-off: a robot from the pool takes over from the car.
 */
#include "src/vehicles/Autopilot.h"

#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/GameManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace Game::Vehicle {

using engine::Mathf;
using engine::Vector3;

namespace {
// Body velocities are in m/s, while cruising speeds and limits are in km/h: 10 m/s times this is
// 36 km/h.
constexpr float KmhPerMs = 3.6f;
// A destination this near the agent's mesh (m) is on its way.
constexpr float OnTheWayDistance = 2.0f;
// Farther than this from its agent (m), the car has left the agent's roads: the agent slides round a post
// beside the seat, or runs ahead along its path, by less.
constexpr float OffTheWayDistance = 2.5f;

std::size_t Index(CollisionTrigger::Sensor sensor) { return static_cast<std::size_t>(sensor); }

// Drops the height, so that slopes do not count in directions and distances.
Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
} // namespace

Autopilot::Autopilot() : slowUpdateProc([] {}, 0.5f) {}

void Autopilot::Awake()
{
    terrainLayer = engine::Layers::NameToLayer(TerrainLayerName);
    const int water = engine::Navigation::AreaFromName(WaterAreaName);
    // One bit per navigation area. An unknown area gives a negative index, which cannot be shifted
    // by; the mask is then 0 and MayDropHere finds no water.
    waterMask = water >= 0 ? 1 << water : 0;
    if (!NavigationAgent && Managers::GameManager::ShowDebugs)
        engine::Log::Error("Autopilot '{}': navigation agent not found", gameObject().Name());
    engineAudioSource = GetComponent<engine::AudioSource>();
    // Inactive triggers are included. A sensor without a trigger or box stays empty, and the later
    // code skips it.
    if (Triggers)
        for (CollisionTrigger* trigger : Triggers->GetComponentsInChildren<CollisionTrigger>(true))
            sensors[Index(trigger->SensorType)] = trigger->GetComponent<engine::BoxCollider>();
    ReportMissingParts();
}

void Autopilot::ReportMissingParts() const
{
    // Silent when everything is there. The line names the template where there is one, so the
    // asset to look at can be found, and otherwise the object.
    const bool sensorsMissing = std::any_of(sensors.begin(), sensors.end(), [](const auto& box) { return !box; });
    if (NavigationAgent && !sensorsMissing)
        return;
    const engine::Template* source = gameObject().SourceTemplate();
    const std::string name = source ? source->Path() : gameObject().Name();
    const char* agent = "no navigation agent";
    const char* boxes = "not all five sensor boxes";
    const char* straight = "its car drives straight at its target";
    const char* blind = "its car does not see what is in its way";
    // Both missing needs a sentence of its own; in the other branch exactly one is missing, and
    // the agent test tells which.
    if (!NavigationAgent && sensorsMissing)
        engine::Log::Warning("Autopilot template '{}' has {} and {}: {} and {}", name, agent, boxes, straight,
                             "does not see what is in its way");
    else
        engine::Log::Warning("Autopilot template '{}' has {}: {}", name, !NavigationAgent ? agent : boxes,
                             !NavigationAgent ? straight : blind);
}

// The start shared by both tactics. The vehicle is looked up among the parents, so the autopilot
// must already hang below it. Wheels and vehicle are found before the torques and the sensors are
// set, as those steps read them.
void Autopilot::Init(Tactic newTactic, engine::Rigidbody* body)
{
    tactic = newTactic;
    rootBody = body;
    drivableVehicle = gameObject().GetComponentInParent<DrivableVehicle>(true);
    DrivableVehicle* vehicle = drivableVehicle.Get();
    wheels.clear();
    steeringWheels = nullptr;
    if (vehicle) {
        steeringWheels = vehicle->GetComponent<SteeringWheels>();
        for (engine::WheelCollider* wheel : vehicle->gameObject().GetComponentsInChildren<engine::WheelCollider>(true))
            wheels.emplace_back(wheel);
        // Only a car model with at least one engine sound starts the audio source.
        const auto* car = dynamic_cast<const CarSpecific*>(vehicle->VehicleSpecificPrefab.Get());
        if (car && !car->EngineSounds.empty() && engineAudioSource) {
            engineAudioSource->SetClip(car->EngineSounds.front());
            engineAudioSource->Play();
        }
    }
    // Releases the brakes that an earlier Halt may have left on these wheels.
    SetWheelTorques(0.0f, 0.0f);
    InitSensors();
    if (NavigationAgent) {
        NavigationAgent->gameObject().SetActive(true);
        NavigationAgent->transform().SetPosition(transform().Position());
    }
    DriverExit = false;
    DriverWasKilled = false;
    isStacked = false;
    stackTimer = 0.0f;
    // Far enough in the past for the first SetDestination to pass its interval test, even just
    // after the start of the game.
    lastTimeSetDestination = -1000.0f;
    isWorking = true;
}

void Autopilot::InitChase(engine::Rigidbody* body)
{
    Init(Tactic::Chase, body);
    // The top speed is the cruising speed of a chase; without a vehicle the previous value stays.
    cruiseVel = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
    // The chaser starts already rolling: a cruise of 72 km/h, if within SpeedLimit, gives 20 m/s
    // along its nose.
    if (body)
        body->SetVelocity(body->transform().Forward() * (std::min(cruiseVel, SpeedLimit) / KmhPerMs));
    m_OnInit.Invoke();
}

// The tour starts at the waypoint nearest to the car, not at the first, and goes round from there.
// Empty entries are passed over in the search; with fewer than two points, or no body, the index
// stays 0.
void Autopilot::InitWaypointTour(std::vector<engine::Ref<engine::Transform>> points, engine::Rigidbody* body)
{
    Init(Tactic::WaypointTour, body);
    waypoints = std::move(points);
    waypointIndex = 0;
    if (waypoints.size() >= 2 && body) {
        float nearest = Mathf::Infinity;
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            if (!waypoints[i])
                continue;
            // Squared distances are enough to compare.
            const float distance = (waypoints[i]->Position() - body->Position()).SqrMagnitude();
            if (distance < nearest) {
                nearest = distance;
                waypointIndex = static_cast<int>(i);
            }
        }
        // Goes to the agent directly, so this first destination neither waits for the interval nor
        // starts it.
        if (AgentUsable() && waypoints[static_cast<std::size_t>(waypointIndex)])
            NavigationAgent->SetDestination(waypoints[static_cast<std::size_t>(waypointIndex)]->Position());
    }
    const float maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
    // Each tour cruises at a random share of the top speed, from 20 percent up, so cars differ: a
    // draw of 50 with a top speed of 100 gives 50 km/h, unless SpeedLimit is lower.
    cruiseVel = std::min(maxSpeed * static_cast<float>(engine::Random::Range(20, 70)) * 0.01f, SpeedLimit);
}

// Undoes Init and resets the driving state. The order matters: wheels are zeroed and the death
// handler is removed while their references still stand, and only then are the references dropped.
void Autopilot::DeInit()
{
    isWorking = false;
    if (NavigationAgent) {
        NavigationAgent->gameObject().SetActive(false);
        NavigationAgent->transform().SetPosition(transform().Position());
    }
    speed = stackTimer = exitBlockTime = 0.0f;
    stackSteerSign = 0;
    isStacked = false;
    if (engineAudioSource) {
        engineAudioSource->Stop();
        engineAudioSource->SetClip(nullptr);
    }
    // Needs the wheel list, which is cleared further down.
    SetWheelTorques(0.0f, 0.0f);
    if (SteeringWheels* steering = steeringWheels.Get())
        for (const auto& wheel : steering->Wheels)
            if (wheel)
                wheel->SetSteerAngle(0.0f);
    waypoints.clear();
    // Finds the officer through instanceDriver, so it has to come before that is emptied.
    ChangeDropedCopKillEvent();
    instanceDriver = nullptr;
    DriverExit = false;
    DriverWasKilled = false;
    rootBody = nullptr;
    steeringWheels = nullptr;
    wheels.clear();
    drivableVehicle = nullptr;
    m_DeInit.Invoke();
}

// Sensors.

void Autopilot::InitSensors()
{
    // Lays the five boxes side by side across the car's front from the model's size; without a
    // model the default measures serve.
    const VehicleSpecific* model = drivableVehicle ? drivableVehicle->VehicleSpecificPrefab.Get() : nullptr;
    const VehicleSpecific defaults;
    const float width = model ? model->MaxWidth : defaults.MaxWidth;
    const float height = model ? model->MaxHeight : defaults.MaxHeight;
    // For a width of 2 m the front box covers −0.5 to 0.5, the left and right ones go on to 1 m at
    // the car's edges, and the blocking ones cover 1 to 1.5 m, beside the body.
    const float front = width * 0.5f;
    const float side = width * 0.25f;
    const auto place = [&](Sensor sensor, float boxWidth, float x) {
        if (engine::BoxCollider* box = sensors[Index(sensor)].Get()) {
            // Half the car's height, centred at half its height: the box spans from a quarter to
            // three quarters of it. The length is left to UpdateSensors.
            box->SetSize({boxWidth, height * 0.5f, 0.0f});
            box->SetCenter({x, height * 0.5f, 0.0f});
        }
    };
    place(Sensor::Front, front, 0.0f);
    place(Sensor::Left, side, -(front + side) * 0.5f);
    place(Sensor::Right, side, (front + side) * 0.5f);
    place(Sensor::LeftBlocking, side, -(width + side) * 0.5f);
    place(Sensor::RightBlocking, side, (width + side) * 0.5f);
    // The boxes have just been made flat. With the old lengths still remembered, UpdateSensors
    // could take them for up to date and leave them so.
    sensorLengths.fill(-1.0f);
    UpdateSensors();
}

void Autopilot::UpdateSensors()
{
    // Table order: Front, Left, LeftBlocking, Right, RightBlocking.
    static constexpr std::array<Sensor, 5> order{Sensor::Front, Sensor::Left, Sensor::LeftBlocking, Sensor::Right,
                                                 Sensor::RightBlocking};
    // Boxes grow with speed, in reverse too, up to the reach at MaxSensorVelocity.
    const float reach = std::min(std::abs(speed), MaxSensorVelocity) * SensorSizeVelocityFactor;
    for (std::size_t row = 0; row < order.size(); ++row) {
        // The two tuning tables go by row, while boxes, lengths and flags go by the sensor's enum
        // value; mixing the two would swap sides.
        const std::size_t i = Index(order[row]);
        engine::BoxCollider* box = sensors[i].Get();
        const float length = reach * SensorsExpanders[row] + SensorsShift[row];
        // Small changes are let pass, so a collider is not resized at every step. The comparison
        // is with the length last applied, so slow changes still add up to a resize.
        if (!box || std::abs(length - sensorLengths[i]) < SensorResizeStep)
            continue;
        sensorLengths[i] = length;
        const Vector3 size = box->Size();
        const Vector3 centre = box->Center();
        box->SetSize({size.x, size.y, length});
        // Centring at half the length keeps the near face in place: a length of 6 reaches from 0
        // to 6 ahead.
        box->SetCenter({centre.x, centre.y, length * 0.5f});
    }
}

engine::BoxCollider* Autopilot::SensorBox(Sensor sensor) const { return sensors[Index(sensor)].Get(); }

// Only raises a flag; the driving rules read it in FixedUpdate. Triggers, the car's own parts and
// the bare ground are left out.
void Autopilot::OnSensorStay(engine::Collider& other, Sensor sensor)
{
    const engine::Rigidbody* self = rootBody.Get();
    if (!isWorking || !self || other.IsTrigger())
        return;
    const engine::Rigidbody* body = other.AttachedRigidbody();
    if (body == self || (drivableVehicle && other.transform().IsChildOf(drivableVehicle->transform())))
        return;
    // The ground is not in the way: a long box dips into the road as soon as the car pitches a little.
    if (!body && other.gameObject().Layer() == terrainLayer)
        return;
    if (body) {
        // Not closing in fast enough for its distance: no danger.
        const float closing = Vector3::Dot(body->Velocity() - self->Velocity(), self->transform().Forward());
        // The value is negative while the gap shrinks. At 20 m the limit is −15, so only a body
        // approached at 15 m/s or more counts; at 3 m it is 2, so even one slowly pulling away
        // does.
        if (closing > 5.0f - Vector3::Distance(body->Position(), self->Position()))
            return;
    }
    sensorFlags[Index(sensor)] = true;
}

// The physics step.

void Autopilot::FixedUpdate()
{
    // One step of driving: measure the speed, judge whether the car is stuck, size the sensors,
    // then let the tactic act. Nothing happens before Init or after the drop-off.
    engine::Rigidbody* body = rootBody.Get();
    DrivableVehicle* vehicle = drivableVehicle.Get();
    if (!isWorking || !body || !vehicle)
        return;
    if (vehicle->DeepInWater) {
        Drowning();
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    slowUpdateProc.ProceedOnFixedUpdate();
    // Speed along the car's nose in m/s, negative when rolling backwards; sideways sliding does
    // not count.
    speed = body->transform().InverseTransformDirection(body->Velocity()).z;
    // Once the car is stuck, ProceedStack runs the same timer down, so it must not be counted up
    // here.
    if (!isStacked) {
        // A moving car starts counting afresh, so brief slow spells never add up to being stuck.
        if (body->Velocity().Magnitude() * KmhPerMs < StackVelocity) {
            stackTimer += deltaTime;
            isStacked = stackTimer > StackTimeToAction;
        } else {
            stackTimer = 0.0f;
        }
    }
    UpdateSensors();
    if (tactic == Tactic::Chase)
        ChaseStep(deltaTime);
    else
        WaypointStep();
    vehicle->ApplyStabilization(deltaTime * StabilizationForce);
    // Cleared after use: an obstacle has to be reported again to count in the next step.
    sensorFlags.fill(false);
}

engine::Rigidbody* Autopilot::ChaseTarget() const
{
    // The car the hero drives goes before the hero himself; null when there is neither.
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (interactions && interactions->IsDrivingAVehicle())
        if (engine::Rigidbody* body = interactions->LastDrivableVehicle->MainRigidbody())
            return body;
    Character::CharacterController::Player* hero = Character::PlayerInteractionsManager::Player();
    return hero ? hero->MainRigidbody() : nullptr;
}

// Three cases: no target, so the car brakes; a near and slow target, so it stops beside it and
// tries to let the crew out; otherwise it follows, by agent from afar and in a straight line close
// up.
void Autopilot::ChaseStep(float deltaTime)
{
    const engine::Rigidbody* target = ChaseTarget();
    const engine::Transform& car = rootBody->transform();
    float throttle = 0.0f;
    float steer = 0.0f;
    if (!target) {
        ProceedSensors(throttle, steer, 0.0f);
    } else if (Vector3::Distance(target->Position(), car.Position()) < MaxDistanceToDrop &&
               target->Velocity().Magnitude() * KmhPerMs < MaxTargetVelocityToDrop) {
        // Turns the car parallel to the target: 0 when both point the same way, positive when the
        // target points to the right.
        steer = car.InverseTransformDirection(target->transform().Forward()).x;
        ProceedSensors(throttle, steer, 0.0f);
        if (speed < MaxTargetVelocityToDrop && exitBlockTime <= 0.0f) {
            // Set before the test, so after a refusal the door and the water are looked at again
            // only when this time has run out.
            exitBlockTime = ExitBlockedCheckFreq;
            if (MayDropHere()) {
                isWorking = false;
                DropPassangers();
                // The car has been halted; throttle and steering would set it moving again.
                return;
            }
        }
    } else {
        // Aims ahead of the target, so the distances below are to that point, not to the target
        // itself.
        const Vector3 chasePoint = target->Position() + target->transform().Forward() * TargetForwardShift;
        const float distance = Vector3::Distance(chasePoint, car.Position());
        const bool far = distance > NavigatorToUseDistance && AgentUsable();
        if (far)
            SetDestination(chasePoint, 1.0f);
        const Vector3 direction = DirectionTo(chasePoint, far);
        steer = SteerTowards(direction);
        float wantedSpeed = cruiseVel;
        // The point lies behind: full lock towards its side at a tenth of the cruising speed, 10
        // km/h for a cruise of 100.
        if (Vector3::Dot(direction, car.Forward()) < 0.0f) {
            steer = Mathf::Sign(steer);
            wantedSpeed = cruiseVel * 0.1f;
        }
        if (distance < CheckChaseDistance)
            wantedSpeed = 0.0f;
        // The order matters: for a stuck car ProceedSensors leaves the throttle at 0, and
        // ProceedStack then puts in its own throttle and steer.
        ProceedSensors(throttle, steer, wantedSpeed);
        ProceedStack(throttle, steer);
    }
    ThrottleFixedUpdate(throttle);
    SteeringFixedUpdate(steer);
    if (exitBlockTime > 0.0f)
        exitBlockTime -= deltaTime;
}

bool Autopilot::DoorBlocked() const
{
    const DrivableVehicle& vehicle = *drivableVehicle;
    // The call needs somewhere to put the offset; only its answer is used here.
    Vector3 offset;
    return vehicle.IsDoorBlockedOffset(DropPassengersBlockingLayer, vehicle.transform(), offset, true);
}

bool Autopilot::MayDropHere() const
{
    // The crew gets out only with a free door, on dry ground and from a vehicle that is not a
    // tank; the vehicle must be set.
    const DrivableVehicle& vehicle = *drivableVehicle;
    if (DoorBlocked() || vehicle.DeepInWater || vehicle.GetVehicleType() == VehicleType::Tank)
        return false;
    // The path ahead is looked at only for water: one that ends before 50 m (the target is near) is fine.
    engine::NavigationHit hit;
    if (AgentUsable() && NavigationAgent->SampleAlongPath(~waterMask, DropPathSampleDistance, hit))
        return (hit.mask & waterMask) == 0;
    // Also the answer when no agent can be asked.
    return true;
}

void Autopilot::WaypointStep()
{
    // Both stay 0 without waypoints, so the car gets no drive.
    float throttle = 0.0f;
    float steer = 0.0f;
    if (!waypoints.empty()) {
        const engine::Transform* point = waypoints[static_cast<std::size_t>(waypointIndex)].Get();
        if (point && Vector3::Distance(point->Position(), rootBody->Position()) < CheckDistance) {
            // Goes round in a circle: with 3 points, 2 is followed by 0. The agent is sent on only
            // at this change.
            waypointIndex = (waypointIndex + 1) % static_cast<int>(waypoints.size());
            point = waypoints[static_cast<std::size_t>(waypointIndex)].Get();
            if (point)
                SetDestination(point->Position(), 1.0f);
        }
        if (point) {
            const Vector3 direction = DirectionTo(point->Position(), AgentUsable());
            steer = SteerTowards(direction);
            // As in a chase, a point behind calls for full lock, since SteerTowards weakens again
            // for directions to the rear.
            if (Vector3::Dot(direction, rootBody->transform().Forward()) < 0.0f)
                steer = Mathf::Sign(steer);
        }
        ProceedSensors(throttle, steer, cruiseVel);
        ProceedStack(throttle, steer);
    }
    ThrottleFixedUpdate(throttle);
    SteeringFixedUpdate(steer);
}

// Asked before each use of the agent's path: one that is missing, switched off or off its mesh is
// passed over, and the car steers straight at its goal.
bool Autopilot::AgentUsable() const
{
    return NavigationAgent && NavigationAgent->IsActiveAndEnabled() && NavigationAgent->IsOnMesh();
}

// Gives a level direction in world space. The agent is only a guide that the car follows under its
// own forces, so the two can drift apart.
Vector3 Autopilot::DirectionTo(const Vector3& point, bool useAgent) const
{
    if (useAgent) {
        // Off the roads its agent keeps to (swung onto a sidewalk), the car first heads back to where the agent
        // waits for it at the kerb.
        const Vector3 back = Flat(NavigationAgent->NextPosition() - NavigationAgent->transform().Position());
        if (back.Magnitude() > OffTheWayDistance)
            return back.Normalized();
        // Only the direction of the agent's velocity is used; the car's speed is decided
        // elsewhere. Zero falls through to the straight line.
        const Vector3 wish = Flat(NavigationAgent->DesiredVelocity());
        if (wish.SqrMagnitude() > 0.0f)
            return wish.Normalized();
    }
    // No agent, or no path yet: straight at the point.
    return Flat(point - rootBody->Position()).Normalized();
}

// The sideways part of the direction as the car sees it: 0 straight ahead, 0.5 at 30 degrees to
// the right, 1 at a right angle, −1 to the left. Behind the car it falls back towards 0.
float Autopilot::SteerTowards(const Vector3& direction) const
{
    return Flat(rootBody->transform().InverseTransformDirection(direction)).Normalized().x;
}

void Autopilot::SetDestination(const Vector3& point, float minInterval)
{
    const float now = engine::Time::Now();
    // A call that comes too early, or without a usable agent, is dropped and not made up for
    // later.
    if (now - lastTimeSetDestination < minInterval || !AgentUsable())
        return;
    lastTimeSetDestination = now;
    // The hero may stand where the car may not go (a sidewalk): the path leads as near as it can.
    const int mask = NavigationAgent->areaMask;
    engine::NavigationHit nearest;
    // True only when no ground open to the agent lies close to the point but some is found in the
    // wider search. If both searches fail, the point itself is handed on.
    const bool away = !engine::Navigation::SamplePosition(point, nearest, OnTheWayDistance, mask) &&
                      engine::Navigation::SamplePosition(point, nearest, DestinationSearchDistance, mask);
    NavigationAgent->SetDestination(away ? nearest.position : point);
}

// Driving rules.

void Autopilot::ProceedSensors(float& throttle, float& steer, float wantedSpeed) const
{
    // Turns the wanted speed into a throttle and bends the steer away from obstacles. A stuck car
    // gets no throttle here and keeps its steer, from which ProceedStack picks a side.
    throttle = 0.0f;
    if (isStacked)
        return;
    const float kmh = speed * KmhPerMs;
    // Something ahead: the car aims at a little less than its present speed, 57 km/h at 60, and so
    // slows down step by step.
    if (SensorSeen(Sensor::Front))
        wantedSpeed = kmh * 0.95f;
    const bool rightBlocked = SensorSeen(Sensor::RightBlocking);
    const bool leftBlocked = SensorSeen(Sensor::LeftBlocking);
    // A blocked side forbids turning towards it. With both blocked the two clamps leave 0:
    // straight on.
    if (rightBlocked)
        steer = std::clamp(steer, -1.0f, 0.0f);
    if (leftBlocked)
        steer = std::clamp(steer, 0.0f, 1.0f);
    // Moves away from what is seen on one side, unless the other side is blocked. With both sides
    // seen and neither blocked, the left is tested first and the car goes right.
    if (SensorSeen(Sensor::Left) && !rightBlocked)
        steer += 0.5f;
    else if (SensorSeen(Sensor::Right) && !leftBlocked)
        steer -= 0.5f;
    // Proportional control: a gap of SpeedAccuracy km/h or more gives full throttle or full
    // reverse, half of it gives half.
    throttle = std::clamp((wantedSpeed - kmh) / SpeedAccuracy, -1.0f, 1.0f);
    steer = std::clamp(steer, -1.0f, 1.0f);
}

// Rocks a stuck car free while the timer runs down; it overrides both throttle and steer and does
// nothing to a car that is not stuck.
void Autopilot::ProceedStack(float& throttle, float& steer)
{
    if (!isStacked)
        return;
    stackTimer -= engine::Time::DeltaTime();
    // Noted now but acted on at the end, so the last step is still driven with the manoeuvre's
    // values.
    const bool freed = stackTimer <= 0.0f;
    throttle = -1.0f;
    steer = Mathf::Sign(steer);
    // Chosen once and kept for the whole manoeuvre. It is opposite to the wanted side because
    // reversing swings the nose the other way: to turn right, the car backs with its wheels to the
    // left.
    if (stackSteerSign == 0)
        stackSteerSign = -static_cast<int>(steer);
    steer = static_cast<float>(stackSteerSign);
    // About 2 s backwards with the wheels turned one way, then 1 s forwards turned the other.
    if (stackTimer - std::trunc(stackTimer / 2.0f) <= OneWayTime) {
        throttle = 1.0f;
        steer = static_cast<float>(-stackSteerSign);
    }
    if (freed) {
        // The next time it is stuck it counts from 0 and picks its side afresh.
        isStacked = false;
        stackTimer = 0.0f;
        stackSteerSign = 0;
    }
}

void Autopilot::ThrottleFixedUpdate(float throttle)
{
    lastThrottle = throttle;
    const float deltaTime = engine::Time::DeltaTime();
    float force = throttle * PullForce * deltaTime;
    // Throttle against the direction of travel is braking and gets a stronger force.
    if (Mathf::Sign(throttle) * Mathf::Sign(speed) < 0.0f)
        force *= OnBrakeForceMultiplier;
    if (engine::Rigidbody* body = rootBody.Get())
        body->AddRelativeForce(Vector3::Forward() * force);
    if (!wheels.empty()) {
        // The engine's torque is shared evenly: each of 4 wheels gets a quarter.
        const float torque = throttle * EngineTorque / static_cast<float>(wheels.size()) * deltaTime;
        for (const auto& wheel : wheels)
            if (wheel)
                wheel->SetMotorTorque(torque);
    }
}

// The faster the car, the smaller the angle: with a top speed of 120 km/h the divisor is 40 m/s,
// so at 20 m/s full steer gives half of SteerMaxAngle.
float Autopilot::SteerAngle(float steer, float forwardSpeed) const
{
    const float maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : SpeedLimit;
    // Past 1.2 x the top speed the wheels stay straight rather than turn the other way.
    const float factor = std::clamp(1.0f - std::abs(forwardSpeed) / (1.2f * maxSpeed / KmhPerMs), 0.0f, 1.0f);
    return steer * SteerMaxAngle * factor;
}

void Autopilot::SteeringFixedUpdate(float steer)
{
    lastSteer = steer;
    // The sign of the speed turns the torque round in reverse, so the body swings the way its
    // steered wheels would take it.
    float torque = Mathf::Sign(speed) * steer * RotateForce * engine::Time::DeltaTime();
    if (drivableVehicle && drivableVehicle->GetVehicleType() == VehicleType::Tank)
        torque *= 2000.0f;
    if (engine::Rigidbody* body = rootBody.Get())
        body->AddRelativeTorque(Vector3::Up() * torque);
    // A vehicle without steered wheels turns by the torque on its body alone.
    if (const SteeringWheels* steering = steeringWheels.Get()) {
        const float angle = SteerAngle(steer, speed);
        for (const auto& wheel : steering->Wheels)
            if (wheel)
                wheel->SetSteerAngle(angle);
    }
}

// Stopping.

void Autopilot::SetWheelTorques(float motor, float brake)
{
    for (const auto& wheel : wheels)
        if (wheel) {
            wheel->SetMotorTorque(motor);
            wheel->SetBrakeTorque(brake);
        }
}

// Stops at once instead of braking to a halt. The brakes stay on until Init or DeInit clears the
// wheel torques.
void Autopilot::Halt()
{
    if (engine::Rigidbody* body = rootBody.Get())
        body->SetVelocity(Vector3::Zero());
    SetWheelTorques(0.0f, BrakeTorque);
    if (AgentUsable())
        NavigationAgent->SetStopped(true);
}

void Autopilot::Drowning()
{
    // Final for this use: FixedUpdate does nothing more until the next Init.
    isWorking = false;
    Halt();
}

// Ends a chase: stops the car, turns the dummy at the wheel into an officer on foot and halts the
// car for good. A car without a dummy is just halted.
void Autopilot::DropPassangers()
{
    DriverExit = true;
    isWorking = false;
    if (engine::Rigidbody* body = rootBody.Get())
        body->SetVelocity(Vector3::Zero());
    DrivableVehicle* vehicle = drivableVehicle.Get();
    NPC::DummyDriver* dummy = vehicle ? vehicle->gameObject().GetComponentInChildren<NPC::DummyDriver>() : nullptr;
    auto& pool = GlobalComponent::PoolManager::Instance();
    if (dummy) {
        DriverWasKilled = dummy->DriverDead;
        // A dead driver gives the police car's slot back at once; a living one does so on
        // returning to the pool. The two cases exclude each other, so the slot is not given back
        // twice.
        if (DriverWasKilled && Traffic::TrafficManager::InstanceExists())
            Traffic::TrafficManager::Instance().FreeCopVehicleSlot();
        dummy->InitOutOfVehicle(false, Character::PlayerInteractionsManager::Player(), false);
        vehicle->OpenVehicleDoor(VehicleDoor::LeftDoor, true);
        instanceDriver = dummy->InitedStatusNPC();
        if (Character::HitEntity* officer = instanceDriver.Get()) {
            // Removed again by ChangeDropedCopKillEvent, which DeInit calls.
            officer->DiedEvent.Add({this, &Autopilot::OnDropedCopDied});
            // A living officer frees the police car's slot once he is gone.
            if (!DriverWasKilled)
                pool.AddBeforeReturnEventToHolder(*officer, [](engine::GameObject&) {
                    if (Traffic::TrafficManager::InstanceExists())
                        Traffic::TrafficManager::Instance().FreeCopVehicleSlot();
                });
        }
    }
    // The handler holds its own copies of both references, since DeInit may empty the members
    // before the car goes back to the pool.
    if (vehicle)
        pool.AddBeforeReturnEvent(vehicle, [officer = instanceDriver, car = drivableVehicle](engine::GameObject&) {
            // An officer still below the car leaves with it.
            if (officer && car && officer->transform().IsChildOf(car->transform()) &&
                GlobalComponent::PoolManager::InstanceExists())
                GlobalComponent::PoolManager::Instance().ReturnToPool(&officer->gameObject());
        });
    Halt();
}

void Autopilot::OnDropedCopDied() { DropedCopKillEvent(instanceDriver.Get()); }

void Autopilot::DropedCopKillEvent(Character::HitEntity*) { DriverWasKilled = true; }

void Autopilot::ChangeDropedCopKillEvent()
{
    // Does nothing when no officer was let out or he is gone.
    if (Character::HitEntity* officer = instanceDriver.Get())
        officer->DiedEvent.Remove({this, &Autopilot::OnDropedCopDied});
}

// Swaps the car for a robot from the pool, placed where the car stands, and then returns this
// autopilot to the pool. The car is halted first, so it stands still even when there is no
// complete robot to bring out.
void TransformerAutopilot::DropPassangers()
{
    DriverExit = true;
    isWorking = false;
    Halt();
    DrivableVehicle* vehicle = drivableVehicle.Get();
    const CarTransformer* marker = vehicle ? vehicle->GetComponent<CarTransformer>() : nullptr;
    engine::GameObject* robotPrefab = marker ? marker->NPCRobotPrefab.Get() : nullptr;
    // Reported when the traffic loads its templates; here the car just stays.
    if (!robotPrefab || !Transformer::MissingParts(*robotPrefab).empty())
        return;
    auto& pool = GlobalComponent::PoolManager::Instance();
    engine::GameObject* robot = pool.GetFromPool(*robotPrefab, vehicle->transform().Position(), vehicle->transform().Rotation());
    // Remembered so that ChangeDropedCopKillEvent can find the robot and remove the handler added
    // below.
    transformer = robot;
    if (auto* status = robot->GetComponent<Character::HitEntity>())
        status->DiedEvent.Add({this, &TransformerAutopilot::OnRobotDied});
    // Runs when the robot goes back to the pool and frees the slot taken further down.
    pool.AddBeforeReturnEvent(robot, [](engine::GameObject& object) {
        if (Traffic::TrafficManager::InstanceExists())
            Traffic::TrafficManager::Instance().FreeTransformerVehicleSlot();
        if (auto* returned = object.GetComponent<Transformer>())
            returned->DeInit();
    });
    if (auto* robotTransformer = robot->GetComponent<Transformer>()) {
        // The form is set before the call, so the change starts from the car's shape whatever form
        // a pooled robot was left in.
        robotTransformer->currentForm = TransformerForm::Car;
        robotTransformer->Transform(vehicle, Character::PlayerInteractionsManager::Player());
    }
    if (Traffic::TrafficManager::InstanceExists())
        Traffic::TrafficManager::Instance().TakeTransformerVehicleSlot();
    // Its work is done: back in the pool it no longer hears the robot.
    pool.AddBeforeReturnEvent(this, [this](engine::GameObject&) { ChangeDropedCopKillEvent(); });
    // Comes last, because returning runs the handler registered just above.
    pool.ReturnToPool(this);
}

void TransformerAutopilot::OnRobotDied() { DropedCopKillEvent(nullptr); }

void TransformerAutopilot::DropedCopKillEvent(Character::HitEntity*) { DriverWasKilled = true; }

void TransformerAutopilot::ChangeDropedCopKillEvent()
{
    // The robot or its status may be missing by now; then there is nothing to remove.
    if (engine::GameObject* robot = transformer.Get())
        if (auto* status = robot->GetComponent<Character::HitEntity>())
            status->DiedEvent.Remove({this, &TransformerAutopilot::OnRobotDied});
}

void Autopilot::Declare(engine::Declaration<Autopilot>& d)
{
    d.Field("Triggers", &Autopilot::Triggers)
        .Field("NavigationAgent", &Autopilot::NavigationAgent)
        .Field("DropPassengersBlockingLayer", &Autopilot::DropPassengersBlockingLayer)
        .Field("DriverExit", &Autopilot::DriverExit)
        .Field("DriverWasKilled", &Autopilot::DriverWasKilled)
        .Field("MaxDistanceToDrop", &Autopilot::MaxDistanceToDrop);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::Autopilot);
ENGINE_REGISTER_TYPE(Game::Vehicle::TransformerAutopilot);
