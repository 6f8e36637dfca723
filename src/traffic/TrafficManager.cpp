/*
 * Keeps the streets populated around the active sectors and answers lane and route questions for
 * those who drive there. Start fills the pools, and after a delay AwakeDeferred indexes both road
 * maps by sector and builds the pedestrian distribution. From then on each slow tick tries to add
 * one vehicle and one pedestrian while there is room under the maximum counts. Spawned objects are
 * kept in lists, and events raised before an NPC's return to the pool take it off again. Lane
 * positions are computed by RoadLanes from the manager's current size settings.
 */
#include "src/traffic/TrafficManager.h"

#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/traffic/CivilianWeightObject.h"
#include "src/traffic/FastSpawnArea.h"
#include "src/traffic/LaneLines.h"
#include "src/traffic/Node.h"
#include "src/traffic/RoadLanes.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/RoadMapReceiver.h"
#include "src/traffic/RoadRoute.h"
#include "src/traffic/SectorDistributions.h"
#include "src/traffic/TrafficPools.h"
#include "src/traffic/VehicleDriversWeight.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/Transformer.h"
#include "src/npc/BaseStatusNPC.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Traffic {

namespace {
// ClearTraffic's copies of the two lists, kept for their capacity.
std::vector<engine::Ref<Vehicle::DrivableVehicle>> clearedVehicles;
std::vector<engine::Ref<NPC::BaseNPC>> clearedNpcs;
} // namespace

// Throws instead of returning null, so callers use the result unchecked; it may be called only
// once a manager has been through Awake.
TrafficManager& TrafficManager::Instance()
{
    if (!instance)
        throw std::runtime_error("TrafficManager is not initialized");
    return *instance;
}

void TrafficManager::Awake()
{
    if (!instance)
        instance = this;
    deferredStart = StartRoutine(DeferredStart());
}

void TrafficManager::Start()
{
    if (GlobalComponent::PoolManager::InstanceExists())
        TrafficPools(*this).Fill(GlobalComponent::PoolManager::Instance());
}

void TrafficManager::OnDestroy() { StopRoutine(deferredStart); }

// Until the delay is over awaked stays false, so FixedUpdate does nothing and
// FindClosestPedestrianPoint finds nothing.
engine::Routine TrafficManager::DeferredStart()
{
    co_await engine::WaitForSeconds(AwakeDelay);
    AwakeDeferred();
}

// The order matters: the car index must be built before the map receiver gets its sectors, and the
// sidewalk index and weight markers before InitDistribution reads them. awaked comes last, because
// FixedUpdate uses slowUpdateProc without a check once it is set.
void TrafficManager::AwakeDeferred()
{
    if (!instance)
        instance = this;
    IndexMap(m_RoadMapCars.Get(), sectorToRoadPoints, "Missing SerializedMapForVehicle");
    if (IRoadMapReceiver* gps = IRoadMapReceiver::Current(); gps && m_RoadMapCars)
        gps->Init(sectorToRoadPoints.Sectors(), *m_RoadMapCars);
    IndexMap(m_RoadMapPedestrian.Get(), sectorToSidewalkPoints, "Missing SerializedMapForPedestrian");
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
    civilianWeightObjects.clear();
    if (CiviliansWeightPoints)
        for (CivilianWeightObject* marker : CiviliansWeightPoints->GetComponentsInChildren<CivilianWeightObject>())
            civilianWeightObjects.push_back(marker);
    InitDistribution();
    // Remembers the configured cooldown, since SlowUpdate overwrites the field while the player is
    // in a fast spawn area.
    deffTransformerSpawnTime = TransformerSpawnCooldown;
    ReportTransformerTemplates();
    awaked = true;
}

// Checks the templates once at start and names the first thing missing: the marker, the robot
// template, or parts of the robot. It only logs; an incomplete template stays in the list.
void TrafficManager::ReportTransformerTemplates() const
{
    for (const auto& car : TransformerVehiclesPrefab) {
        if (!car)
            continue;
        const auto* marker = car->GetComponent<Vehicle::CarTransformer>();
        const engine::GameObject* robot = marker ? marker->NPCRobotPrefab.Get() : nullptr;
        const std::string missing = !marker  ? "no CarTransformer"
                                    : !robot ? "no robot template"
                                             : Vehicle::Transformer::MissingParts(*robot);
        if (!missing.empty())
            engine::Log::Error("Transformer car template '{}' has {}: it stays where it stops", car->gameObject().Name(), missing);
    }
}

// A missing map is logged and its index left as it is, so the set-up goes on with the other map.
void TrafficManager::IndexMap(RoadMap* map, RoadMapIndex& index, const char* missing)
{
    if (!map) {
        engine::Log::Error(missing);
        return;
    }
    index.Build(*map, GlobalComponent::SectorManager::Instance());
}

// Works without a pool manager too: the tables are then built with a null pool.
void TrafficManager::InitDistribution()
{
    GlobalComponent::PoolManager* pool =
        GlobalComponent::PoolManager::InstanceExists() ? &GlobalComponent::PoolManager::Instance() : nullptr;
    const SectorDistributions tables(GlobalComponent::SectorManager::Instance(), sectorToSidewalkPoints, pool);
    sectorToPedestrianDestribution = tables.Build(civilianWeightObjects, DebugShowLines);
}

// Appends without clearing NodeLinks, so a second run on the same nodes would add each link again.
void TrafficManager::ProblemFixer()
{
    for (Node* node : gameObject().GetComponentsInChildren<Node>(true))
        for (const engine::Ref<Node>& link : node->Links)
            node->NodeLinks.push_back({link, 0.0f});
}

void TrafficManager::FixedUpdate()
{
    if (!awaked)
        return;
    slowUpdateProc->ProceedOnFixedUpdate();
    // True only when the wanted state differs from the shown one, so ShowLanes is not called on
    // steps without a change.
    if (DebugShowLines != (debugLanes && debugLanes->ActiveSelf()))
        ShowLanes();
}

void TrafficManager::SlowUpdate()
{
    // A count below zero would make the room computed below larger than MaxCountPedestrians.
    currentPedestrianCount = std::max(0, currentPedestrianCount);
    if (!trafficSpawnEnabled)
        return;
    if (MaxCountVehicles - currentVehicleCount > 0)
        currentVehicleCount += SpawnTraffic(1, sectorToRoadPoints, &TrafficManager::SpawnVehicleAtPoint);
    if (MaxCountPedestrians - currentPedestrianCount > 0)
        currentPedestrianCount += SpawnTraffic(1, sectorToSidewalkPoints, &TrafficManager::SpawnPedestrtianAtPoint);
    // Reached only while spawning is enabled; otherwise the cooldown keeps its last value.
    TransformerSpawnCooldown = FastSpawnArea::PlayerInArea() ? FastSpawnInterval : deffTransformerSpawnTime;
}

// Tries active sectors, and the points in each, from a random start with wrap-around, until count
// spawns have succeeded. With 5 sectors and a start at 3 the order is 3, 4, 0, 1, 2, so no place
// in the list is tried twice. A spawner that returns false just passes the turn to the next point,
// and the result can be less than count.
int TrafficManager::SpawnTraffic(int count, const RoadMapIndex& index, PointSpawner spawner)
{
    if (count <= 0)
        return 0;
    GlobalComponent::SectorManager& sectors = GlobalComponent::SectorManager::Instance();
    // Cleared on every pass: the active sectors are appended, and the list would otherwise grow each tick.
    currentActiveSectors.clear();
    sectors.GetAllActiveSectorsNonAlloc(currentActiveSectors);
    if (currentActiveSectors.empty())
        return 0;
    const engine::Vector3 centre = sectors.DynamicWorldCenter();
    const float nearRadius = sectors.DynamicSectorSize();
    const float nearSquared = nearRadius * nearRadius;
    const int sectorCount = static_cast<int>(currentActiveSectors.size());
    const int firstSector = engine::Random::Range(0, sectorCount);
    int spawned = 0;
    for (int s = 0; s < sectorCount && spawned < count; ++s) {
        const RoadMapIndex::Points* points = index.PointsOf(currentActiveSectors[static_cast<std::size_t>((firstSector + s) % sectorCount)]);
        if (!points)
            continue;
        const int pointCount = static_cast<int>(points->size());
        const int firstPoint = engine::Random::Range(0, pointCount);
        for (int p = 0; p < pointCount && spawned < count; ++p) {
            RoadMapPoint& point = *(*points)[static_cast<std::size_t>((firstPoint + p) % pointCount)];
            // near the centre the player would see it appear
            if ((point.Point - centre).SqrMagnitude() > nearSquared && (this->*spawner)(point))
                ++spawned;
        }
    }
    return spawned;
}

// Lanes are numbered from 1 and each is tried once from a random start: with 3 lanes and first = 1
// the order is 3, 1, 2. Only the lane's start is tested for obstacles. On failure, lane, start and
// end still hold the last attempt, so they are valid only when this returns true.
bool TrafficManager::FindFreeLane(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lanes,
                                  float radius, bool sidewalk, int& lane, engine::Vector3& start,
                                  engine::Vector3& end) const
{
    const int first = engine::Random::Range(0, lanes);
    for (int tried = 1; tried <= lanes; ++tried) {
        lane = (first + tried) % lanes + 1;
        if (sidewalk)
            CalcTargetSidewalkPoint(map, from, to, lane, start, end);
        else
            CalcTargetPoint(map, from, to, lane, start, end);
        if (!engine::Physics::CheckSphere(start, radius, CollisionDetectionLayes))
            return true;
    }
    return false;
}

// Counts the slot even for a null NPC. The NPC is listed as uncounted, so its return to the pool
// removes it from the list but leaves the count alone.
void TrafficManager::TakePedestrianSlot(NPC::BaseNPC* npc)
{
    ++currentPedestrianCount;
    if (npc)
        ListNpc(*npc, false);
}

// The counted flag decides whether the NPC's return also lowers currentPedestrianCount. Both
// handlers capture this, so the manager must outlive the events it registers. Without a pool
// manager the NPC is listed but gets no event.
void TrafficManager::ListNpc(NPC::BaseNPC& npc, bool counted)
{
    spawnedNpcs.push_back(&npc);
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    if (counted)
        pool.AddBeforeReturnEvent(&npc, [this](engine::GameObject& object) { OnCountedNpcReturned(object); });
    else
        pool.AddBeforeReturnEvent(&npc, [this](engine::GameObject& object) { OnNpcReturned(object); });
}

void TrafficManager::OnNpcReturned(engine::GameObject& object)
{
    const NPC::BaseNPC* npc = object.GetComponent<NPC::BaseNPC>();
    Unlist(spawnedNpcs, npc);
}

void TrafficManager::OnCountedNpcReturned(engine::GameObject& object)
{
    OnNpcReturned(object);
    --currentPedestrianCount;
}

// The prefab is given by its status component, so the NPC that owns it is looked up through its
// parents; without one the result is null. The new NPC is listed as uncounted and takes no room
// from the random pedestrians. A pool manager must exist.
NPC::BaseStatusNPC* TrafficManager::SpawnConcreteNpcAtPoint(NPC::BaseStatusNPC& prefab, const engine::Vector3& point)
{
    NPC::BaseNPC* prefabNpc = prefab.gameObject().GetComponentInParent<NPC::BaseNPC>(true);
    if (!prefabNpc) {
        engine::Log::Error("SpawnConcreteNpcAtPoint: '{}' is no NPC", prefab.gameObject().Name());
        return nullptr;
    }
    auto* npc = GlobalComponent::PoolManager::Instance().GetFromPool<NPC::BaseNPC>(*prefabNpc, point);
    npc->transform().SetParent(&transform());
    ListNpc(*npc, false);
    return npc->StatusNpc.Get();
}

void TrafficManager::ClearTraffic()
{
    // Copies: the before-return events take each object off its list while it goes. The scratch lists are
    // taken while they are used, so a clearing started from one of those events makes copies of its own.
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> vehicles = std::move(clearedVehicles);
    std::vector<engine::Ref<NPC::BaseNPC>> npcs = std::move(clearedNpcs);
    vehicles.assign(spawnedVehicle.begin(), spawnedVehicle.end());
    npcs.assign(spawnedNpcs.begin(), spawnedNpcs.end());
    // An earlier return may have taken a later entry along, so each one is checked again just
    // before its turn.
    for (const auto& vehicle : vehicles)
        if (vehicle && vehicle->gameObject().ActiveSelf())
            vehicle->DestroyVehicle();
    if (GlobalComponent::PoolManager::InstanceExists())
        for (const auto& npc : npcs)
            if (npc)
                GlobalComponent::PoolManager::Instance().ReturnToPool(npc.Get());
    // Emptied before they go back, so the scratch lists keep their capacity but hold no references
    // between calls.
    vehicles.clear();
    npcs.clear();
    clearedVehicles = std::move(vehicles);
    clearedNpcs = std::move(npcs);
}

// Police on foot switch to their quiet controller, while vehicles with an Autopilot in them go
// back to the pool. The NPC list is walked in place, so ChangeController must not add to it or
// remove from it.
void TrafficManager::CalmDownCops()
{
    for (const auto& npc : spawnedNpcs)
        if (npc && npc->StatusNpc && npc->StatusNpc->Faction == Faction::Police)
            npc->ChangeController(npc->QuietControllerType);
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    // A copy: each return takes the car off the list.
    const std::vector<engine::Ref<Vehicle::DrivableVehicle>> vehicles = spawnedVehicle;
    for (const auto& vehicle : vehicles)
        if (vehicle && vehicle->gameObject().GetComponentInChildren<Vehicle::Autopilot>())
            GlobalComponent::PoolManager::Instance().ReturnToPool(vehicle.Get());
}

// The geometry is made afresh from the current fields on each call, so a changed lane size applies
// from the next call on.
void TrafficManager::CalcTargetPoint(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lane,
                                     engine::Vector3& start, engine::Vector3& end) const
{
    const LaneEnds ends = RoadLaneGeometry().Lane(map, from, to, lane);
    start = ends.start;
    end = ends.end;
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to,
                                             int lane, engine::Vector3& start, engine::Vector3& end) const
{
    const LaneEnds ends = SidewalkLaneGeometry().Lane(map, from, to, lane);
    start = ends.start;
    end = ends.end;
}

// Rewrites both points and the lane in place; lane ends computed for the old link are stale
// afterwards. Being static, it needs no manager instance.
void TrafficManager::GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& lane)
{
    RoadRoute::GetNextRoute(map, from, to, lane);
}

RoadMapPoint* TrafficManager::BestDestinationPoint(RoadMap& map, const RoadMapPoint& point)
{
    return RoadRoute::BestDestinationPoint(map, point);
}

// Searches the map itself and not the sector index, so it does not depend on the deferred start.
RoadMapPoint* TrafficManager::FindClosestRoadPointFullSearch(const engine::Vector3& position) const
{
    return RoadMapIndex::FindClosestFullSearch(m_RoadMapCars.Get(), position);
}

RoadMapPoint* TrafficManager::FindClosestPedestrianPointFullSearch(const engine::Vector3& position) const
{
    return RoadMapIndex::FindClosestFullSearch(m_RoadMapPedestrian.Get(), position);
}

// Looks only in the sector index, which is filled by the deferred start; before that the answer is
// null, so callers must check it.
RoadMapPoint* TrafficManager::FindClosestPedestrianPoint(const engine::Vector3& position) const
{
    if (!awaked)
        return nullptr;
    return sectorToSidewalkPoints.FindClosestInSector(position, GlobalComponent::SectorManager::Instance());
}

void TrafficManager::TrafficVehicleOutOfRange(Vehicle::DrivableVehicle* vehicle, TrafficDriver*)
{
    if (vehicle && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(vehicle);
}

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = engine::Time::Now(); }

RoadLanes TrafficManager::RoadLaneGeometry() const { return RoadLanes(RoadLineSize, OffsetFromCrossRoadPoint, LinePointUpShift); }

// Sidewalks get neither the crossroad offset nor the upward shift that road lanes have, so their
// ends stay at the height of the map points.
RoadLanes TrafficManager::SidewalkLaneGeometry() const { return RoadLanes(SideWalkLineSize, 0.0f, 0.0f); }

// The lines are drawn on the first call and afterwards only switched on and off. Later changes to
// the maps or lane sizes therefore do not show in them.
void TrafficManager::ShowLanes()
{
    if (!debugLanes) {
        debugLanes = engine::GameObject::Create("DebugLanes");
        debugLanes->transform().SetParent(&transform(), false);
        if (m_RoadMapCars)
            LaneLines::Draw(*m_RoadMapCars, RoadLaneGeometry(), debugLanes->transform());
        if (m_RoadMapPedestrian)
            LaneLines::Draw(*m_RoadMapPedestrian, SidewalkLaneGeometry(), debugLanes->transform());
    }
    debugLanes->SetActive(DebugShowLines);
}

void TrafficManager::Declare(engine::Declaration<TrafficManager>& d)
{
    d.Field("CollisionDetectionLayes", &TrafficManager::CollisionDetectionLayes)
        .Field("RoadLineSize", &TrafficManager::RoadLineSize)
        .Field("OffsetFromCrossRoadPoint", &TrafficManager::OffsetFromCrossRoadPoint)
        .Field("SideWalkLineSize", &TrafficManager::SideWalkLineSize)
        .Field("TransformerAutopilotPrefab", &TrafficManager::TransformerAutopilotPrefab)
        .Field("m_CitizenSpawnVehicles", &TrafficManager::m_CitizenSpawnVehicles)
        .Field("m_CopsSpawnList", &TrafficManager::m_CopsSpawnList)
        .Field("TransformerVehiclesPrefab", &TrafficManager::TransformerVehiclesPrefab)
        .Field("VehicleDriversWeight", &TrafficManager::VehicleDriversWeight)
        .Field("MaxCountVehicles", &TrafficManager::MaxCountVehicles)
        .Field("MaxCountPedestrians", &TrafficManager::MaxCountPedestrians)
        .Field("DebugShowLines", &TrafficManager::DebugShowLines)
        .Field("m_RoadMapCars", &TrafficManager::m_RoadMapCars)
        .Field("m_RoadMapPedestrian", &TrafficManager::m_RoadMapPedestrian)
        .Field("CiviliansWeightPoints", &TrafficManager::CiviliansWeightPoints)
        .Field("CopsSpawnCooldown", &TrafficManager::CopsSpawnCooldown)
        .Field("CopsPerStar", &TrafficManager::CopsPerStar)
        .Field("TransformerSpawnCooldown", &TrafficManager::TransformerSpawnCooldown);
}

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficManager);

} // namespace Game::Traffic
