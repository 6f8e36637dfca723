#pragma once

#include "src/core/SlowUpdateProc.h"
#include "src/traffic/PrefabDistribution.h"
#include "src/traffic/RoadMapIndex.h"
#include "src/traffic/VehicleLists.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::NPC {
class BaseNPC;
class BaseStatusNPC;
} // namespace Game::NPC

namespace Game::Vehicle {
class DrivableVehicle;
class TransformerAutopilot;
} // namespace Game::Vehicle

namespace Game::Traffic {

class CivilianWeightObject;
class RoadLanes;
class RoadMap;
struct RoadMapPoint;
class TrafficDriver;
class VehicleDriversWeight;

// Keeps the city alive around the player: on a half-second tick it places a car with its driver and a
// pedestrian on free lanes of the active sectors beyond the near circle, up to two limits; police cars come
// by wanted stars, transformer cars at their interval. It only counts and lists what it placed: the pool owns
// it, and before-return events keep the counts right however it leaves. The first one created registers as
// the instance; its real work starts 10 s after it wakes.
class TrafficManager : public engine::Component {
public:
    static inline float NodesMaxDistance = 50.0f; // the longest link a baked map keeps
    static constexpr float LinePointUpShift = 0.5f;
    static constexpr float AwakeDelay = 10.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float PedestrianClearance = 2.0f;
    static constexpr float DefaultVehicleClearance = 3.0f; // a car template without its model data
    static constexpr float FastSpawnInterval = 1.0f;

    int CollisionDetectionLayes = 0; // what makes a lane start occupied
    float RoadLineSize = 3.0f;
    float OffsetFromCrossRoadPoint = 0.0f;
    float SideWalkLineSize = 0.3f;
    engine::Ref<Vehicle::TransformerAutopilot> TransformerAutopilotPrefab;
    engine::Ref<SpawnVehicleList> m_CitizenSpawnVehicles;
    CopsSpawnLists m_CopsSpawnList;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> TransformerVehiclesPrefab;
    engine::Ref<Traffic::VehicleDriversWeight> VehicleDriversWeight;
    int MaxCountVehicles = 0;
    int MaxCountPedestrians = 0;
    bool DebugShowLines = false;
    engine::Ref<RoadMap> m_RoadMapCars;
    engine::Ref<RoadMap> m_RoadMapPedestrian;
    engine::Ref<engine::GameObject> CiviliansWeightPoints;
    float CopsSpawnCooldown = 1.0f;
    int CopsPerStar = 1;
    float TransformerSpawnCooldown = 0.0f; // the normal interval in the editor, the current one at run time

    // Throws std::runtime_error "TrafficManager is not initialized" when none has registered.
    static TrafficManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // The maps are indexed and the tick runs.
    bool Awaked() const { return awaked; }

    // Waves and interiors switch spawning off and on again.
    void EnableTrafficSpawn(bool enabled) { trafficSpawnEnabled = enabled; }
    bool TrafficSpawnEnabled() const { return trafficSpawnEnabled; }
    // Removes everything placed: vehicles go through their traffic driver or straight to the pool.
    void ClearTraffic();
    // Ends a chase: police NPCs go back to their quiet brain, autopilot cars back to the pool.
    void CalmDownCops();
    // A scripted NPC at the point, listed but not counted as a pedestrian.
    NPC::BaseStatusNPC* SpawnConcreteNpcAtPoint(NPC::BaseStatusNPC& prefab, const engine::Vector3& point);

    // The slots other owners take and give back: a driver who got out walks as a pedestrian, a transformer's
    // robot counts as a transformer.
    void TakePedestrianSlot(NPC::BaseNPC* npc);
    void FreePedestrianSlot() { --currentPedestrianCount; }
    void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
    void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
    void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
    void FreeTransformerVehicleSlot() { --currentTransformersCount; }

    // The transformer cars' spawn interval counts from now (the hero came back to life).
    void ResetTransformersSpawnTime();
    // Both limits at once, from the quality settings.
    void ChangeTrafficDensity(float value) { MaxCountVehicles = MaxCountPedestrians = static_cast<int>(value); }
    int TransformersMaxCount() const { return 3; }
    // A traffic vehicle too far from the player: back to its pool.
    void TrafficVehicleOutOfRange(Vehicle::DrivableVehicle* vehicle, TrafficDriver* driver);
    // Whether a police car may come now; refreshes the stars and the police car limit from the relation.
    bool CheckCopsSpawn();

    // The road lane `lane` (from 1) of the link from `from` to `to`, on the right of the way, lifted 0.5.
    void CalcTargetPoint(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lane,
                         engine::Vector3& start, engine::Vector3& end) const;
    // The same on a sidewalk: sidewalk-wide lanes, not lifted.
    void CalcTargetSidewalkPoint(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lane,
                                 engine::Vector3& start, engine::Vector3& end) const;
    static void GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& lane);
    static RoadMapPoint* BestDestinationPoint(RoadMap& map, const RoadMapPoint& point);

    // The nearest point of the whole road (sidewalk) map; null when it is unset or empty.
    RoadMapPoint* FindClosestRoadPointFullSearch(const engine::Vector3& position) const;
    RoadMapPoint* FindClosestPedestrianPointFullSearch(const engine::Vector3& position) const;
    // The nearest sidewalk point of the position's own sector; null before the start-up or when it has none.
    RoadMapPoint* FindClosestPedestrianPoint(const engine::Vector3& position) const;

    // Live counts and the last police figures, for the HUD of a test or a trace.
    int CurrentVehicleCount() const { return currentVehicleCount; }
    int CurrentPedestrianCount() const { return currentPedestrianCount; }
    int CurrentCopsVehicleCount() const { return currentCopsVehicleCount; }
    int CurrentTransformersCount() const { return currentTransformersCount; }
    int CurrStarsCount() const { return currStarsCount; }
    int MaxCopsVehicle() const { return maxCopsVehicle; }
    float LastTransformerSpawnTime() const { return lastTransformerSpawnTime; }
    const std::vector<engine::Ref<Vehicle::DrivableVehicle>>& SpawnedVehicles() const { return spawnedVehicle; }
    const std::vector<engine::Ref<NPC::BaseNPC>>& SpawnedNpcs() const { return spawnedNpcs; }
    const RoadMapIndex& RoadPoints() const { return sectorToRoadPoints; }
    const RoadMapIndex& SidewalkPoints() const { return sectorToSidewalkPoints; }
    const std::map<int, PrefabDistribution>& PedestrianDistributions() const { return sectorToPedestrianDestribution; }

    // Builds the pedestrian table of every sector from the markers under CiviliansWeightPoints.
    void InitDistribution();
    // Repairs nodes of the old form below the manager: each entry of Links becomes a link without a gap.
    void ProblemFixer();

    // One tick, which the half-second timer runs once the maps are indexed.
    void SlowUpdate();

    void Awake() override;
    // Fills the pools of what the traffic will take (TrafficPools) while the city loads, not tick by tick in play.
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<TrafficManager>& d);

private:
    enum class SpawnKind { Citizen, Police, Transformer };
    using PointSpawner = bool (TrafficManager::*)(RoadMapPoint& point);

    // Takes `item` off one of the lists, comparing ids: the entries passed by are not resolved one by one.
    template <typename T>
    static void Unlist(std::vector<engine::Ref<T>>& list, const T* item)
    {
        if (item)
            std::erase_if(list, [id = item->Id()](const engine::Ref<T>& listed) { return listed.Id() == id; });
    }

    engine::Routine DeferredStart();
    void AwakeDeferred();
    // One line for each transformer car template whose robot cannot change: such a car stays where it stops.
    void ReportTransformerTemplates() const;
    void IndexMap(RoadMap* map, RoadMapIndex& index, const char* missing);
    int SpawnTraffic(int count, const RoadMapIndex& index, PointSpawner spawner);
    bool SpawnVehicleAtPoint(RoadMapPoint& point);
    bool SpawnPedestrtianAtPoint(RoadMapPoint& point);
    Vehicle::DrivableVehicle* ChooseVehicle(SpawnKind& kind, engine::Component*& driverPrefab);
    bool InTransformerWindow() const;
    bool FindFreeLane(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lanes, float radius,
                      bool sidewalk, int& lane, engine::Vector3& start, engine::Vector3& end) const;
    engine::Component* SeatDriver(Vehicle::DrivableVehicle& vehicle, engine::Component& driverPrefab, SpawnKind kind,
                                  bool& isTransformerDriver);
    void SeatDummyDriver(Vehicle::DrivableVehicle& vehicle, const Vehicle::DrivableVehicle& prefab);
    void ListVehicle(Vehicle::DrivableVehicle& vehicle);
    void ListNpc(NPC::BaseNPC& npc, bool counted);
    void OnVehicleReturned(engine::GameObject& object);
    void OnNpcReturned(engine::GameObject& object);
    void OnCountedNpcReturned(engine::GameObject& object);
    RoadLanes RoadLaneGeometry() const;
    RoadLanes SidewalkLaneGeometry() const;
    void ShowLanes();

    static inline engine::Ref<TrafficManager> instance;

    int currentVehicleCount = 0;
    int currentPedestrianCount = 0;
    int currentCopsVehicleCount = 0;
    int currentTransformersCount = 0;
    int currStarsCount = 0;
    int maxCopsVehicle = 0;
    float lastTransformerSpawnTime = 0.0f;
    float lastCopsSpawnTime = 0.0f;
    float deffTransformerSpawnTime = 0.0f;
    std::optional<SlowUpdateProc> slowUpdateProc;
    RoadMapIndex sectorToRoadPoints;
    RoadMapIndex sectorToSidewalkPoints;
    std::map<int, PrefabDistribution> sectorToPedestrianDestribution;
    std::vector<CivilianWeightObject*> civilianWeightObjects;
    std::vector<int> currentActiveSectors;
    std::vector<engine::Ref<NPC::BaseNPC>> spawnedNpcs;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> spawnedVehicle;
    engine::RoutineHandle deferredStart;
    engine::Ref<engine::GameObject> debugLanes;
    bool awaked = false;
    bool trafficSpawnEnabled = true;
};

} // namespace Game::Traffic
