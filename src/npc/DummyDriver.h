#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Collider;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::Vehicle {
class DrivableVehicle;
class DriverStatus;
} // namespace Game::Vehicle

namespace Game::NPC {

class BaseNPC;
class HumanoidStatusNPC;

// The cheap seated driver of a traffic or police vehicle, pooled below the vehicle it drives: a still model in
// the seat and a small hit box at its hips. When he has to leave the seat (the hero takes the car, the officers
// get out, a crash or a sinking car throws him out) a real pooled NPC takes his place, climbs out or falls out,
// and the dummy goes back to its pool.
class DummyDriver : public engine::Component {
public:
    // Seconds a driver shot in his seat takes to fall out of it.
    static constexpr float CorpseFallAnimationLength = 1.7f;
    static constexpr float GetOutAlarmRange = 20.0f;
    static constexpr float DropForce = 20000.0f;
    // A water surface given to a drop is where the body floats this much below.
    static constexpr float DropWaterDepth = 1.6f;
    // Physics steps the pushed-out body is shoved for, and the shoves of its hips and spine.
    static constexpr int PushSteps = 4;
    static constexpr float HipsPushForce = 1400.0f;
    static constexpr float HipsPushLift = 0.05f;
    static constexpr float SpinePushForce = 2000.0f;
    // Exit points: a driver climbing out, one pulled out, one dead in his seat.
    static constexpr int GetOutPoint = 0;
    static constexpr int ForcedOutPoint = 2;
    static constexpr int DeadOutPoint = 4;
    // The seated model's bone the hit box sits on.
    static constexpr const char* HipsPath = "metarig/hips";

    engine::Ref<engine::GameObject> DriverModel;
    // The NPC that takes the dummy's place out of the seat.
    engine::Ref<engine::GameObject> DriverNPC;
    engine::Ref<engine::GameObject> DriverVehStatusPrefab;
    float forceGetOutAnimationLength = 3.0f;
    float getOutAnimationLength = 2.8f;

    bool DriverDead = false;
    engine::Ref<Vehicle::DriverStatus> DriverStatus;
    // Run once when a get-out ends, then cleared.
    engine::Event<> DummyExitEvent;

    // Seats the model in the vehicle's seated pose, with its hit box, and tells the vehicle its driver.
    void InitDriver(Vehicle::DrivableVehicle* drivableVehicle);
    // Gives the seated model back to the pool.
    void DeInitDriver();
    // Out of the seat as a live NPC: pulled out by `disturber` when `force`, or climbing out (a dead driver
    // falls out). Only once per seating.
    void InitOutOfVehicle(bool force, Character::HitEntity* disturber, bool isReplaceOnRagdoll);
    // Thrown out as a body along `direction` (into water whose surface is at `waterHight` when isOnWater).
    void DropRagdoll(Character::HitEntity* disturber, const engine::Vector3& direction, bool canWakeUp, bool isOnWater,
                     float waterHight);
    // Killed in the seat: he slumps there and the vehicle stops.
    void DriverDie();
    // The vehicle's traffic driver back to the pool.
    void DeInitTrafficDriver();

    bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
    bool DriverOnVehicle() const { return driverOnVehicle; }
    HumanoidStatusNPC* InitedStatusNPC() const { return initedStatusNpc.Get(); }

    // The model part takes the ideal part's local pose, then each child its namesake's.
    static void CopyTransformRecurse(const engine::Transform* idealModelTransform, engine::Transform* newModel);
    static void Declare(engine::Declaration<DummyDriver>& d);

private:
    // What the dummy and its car lack, said once per template; false when the dummy cannot leave the seat.
    bool CheckContent(const Vehicle::DrivableVehicle& vehicle) const;
    // The car's exit point, or its first when it has too few.
    engine::Transform* ExitPoint(int index) const;
    BaseNPC* TakeNpc(bool dead);
    void SeatHitBox(engine::GameObject& model);
    engine::Routine GetOut(bool force, engine::Ref<Character::HitEntity> disturber, bool isReplaceOnRagdoll);
    void SetNpcPhysics(BaseNPC& npc, bool seated);
    void Alarm(BaseNPC& npc, Character::HitEntity* disturber) const;
    // The vehicle stops, its traffic driver and the dummy are released.
    void Release();

    engine::Ref<engine::Transform> driverIdeal;
    engine::Ref<engine::GameObject> initedDriverModel;
    engine::Ref<engine::GameObject> driverStatusGO;
    engine::Ref<Vehicle::DrivableVehicle> localDrivableVehicle;
    engine::Ref<HumanoidStatusNPC> initedStatusNpc;
    // The NPC's colliders made triggers while it sits, and whether its body was kinematic.
    std::vector<engine::Ref<engine::Collider>> seatedColliders;
    bool npcWasKinematic = true;
    bool driverOnVehicle = false;
    bool gettingOut = false;
};

} // namespace Game::NPC
