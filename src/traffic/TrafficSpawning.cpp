// The traffic manager's spawners: what to place, on which free lane, with which driver or brain.
#include "src/traffic/TrafficManager.h"

#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/PedestrianHumanoidController.h"
#include "src/traffic/FastSpawnArea.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/RoadRoute.h"
#include "src/traffic/SeatedIn.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/VehicleDriversWeight.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <cmath>

namespace Game::Traffic {

using GlobalComponent::PoolManager;

// Besides giving the answer, this refreshes currStarsCount and maxCopsVehicle before any early
// return. ChooseVehicle reads the star count right after a yes, and SpawnVehicleAtPoint compares
// the police count with the cap.
bool TrafficManager::CheckCopsSpawn()
{
    const float relation = FactionsManager::InstanceExists()
                               ? FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police)
                               : 0.0f;
    // Half the size of the relation, cut to a whole number: -5 gives 2.5 and so 2 stars. The sign
    // is lost here, so +5 gives 2 as well, and the test below has to turn a friendly player away.
    currStarsCount = static_cast<int>(std::abs(relation) * 0.5f);
    maxCopsVehicle = currStarsCount * CopsPerStar;
    // A relation of exactly -2 passes and makes one star, so a yes from here means at least one.
    if (relation > -2.0f)
        return false;
    // The transformer limit counts for police too, because a police list's driver can itself be a
    // transformer autopilot.
    return engine::Time::Now() - lastCopsSpawnTime >= CopsSpawnCooldown && currentCopsVehicleCount < maxCopsVehicle &&
           currentTransformersCount < TransformersMaxCount();
}

bool TrafficManager::InTransformerWindow() const
{
    // Without transformer cars the window stays shut, so a wanted player still gets his police.
    if (TransformerVehiclesPrefab.empty())
        return false;
    // The player standing in the area opens the window whatever the cooldown says. Elsewhere the
    // setting must be at least 1 and the cooldown must have run out since the time
    // SpawnVehicleAtPoint last noted.
    return FastSpawnArea::PlayerInArea() ||
           (deffTransformerSpawnTime >= 1.0f && engine::Time::Now() - lastTransformerSpawnTime > TransformerSpawnCooldown);
}

// Tries transformers first, then police, then citizens. A transformer pick skips CheckCopsSpawn,
// so the star count and police cap keep their earlier values. A missing or empty list gives null,
// which the caller must check along with driverPrefab.
Vehicle::DrivableVehicle* TrafficManager::ChooseVehicle(SpawnKind& kind, engine::Component*& driverPrefab)
{
    if (InTransformerWindow() && currentTransformersCount < TransformersMaxCount()) {
        kind = SpawnKind::Transformer;
        driverPrefab = TransformerAutopilotPrefab.Get();
        // InTransformerWindow refuses an empty list, so there is at least one car to draw from
        // here.
        const int pick = engine::Random::Range(0, static_cast<int>(TransformerVehiclesPrefab.size()));
        return TransformerVehiclesPrefab[static_cast<std::size_t>(pick)].Get();
    }
    const SpawnVehicleList* list = nullptr;
    if (CheckCopsSpawn()) {
        kind = SpawnKind::Police;
        list = m_CopsSpawnList.GetListByStar(currStarsCount);
    } else {
        kind = SpawnKind::Citizen;
        list = m_CitizenSpawnVehicles.Get();
    }
    if (!list)
        return nullptr;
    driverPrefab = list->m_AutoPilotPrefab.Get();
    return list->GetRandomVehicle();
}

// Destination, template and free lane are all settled before anything leaves the pool, so each
// false return has no car or driver to give back. Keep new refusals above the take.
bool TrafficManager::SpawnVehicleAtPoint(RoadMapPoint& point)
{
    RoadMap& map = *m_RoadMapCars;
    RoadMapPoint* destination = RoadRoute::BestDestinationPoint(map, point);
    if (!destination)
        return false;
    SpawnKind kind = SpawnKind::Citizen;
    engine::Component* driverPrefab = nullptr;
    Vehicle::DrivableVehicle* prefab = ChooseVehicle(kind, driverPrefab);
    if (!prefab || !driverPrefab)
        return false;
    // The length is read from the template because the lane must be found before a car is taken.
    const float clearance = prefab->VehicleSpecificPrefab ? prefab->VehicleSpecificPrefab->MaxLength : DefaultVehicleClearance;
    int lane = 1;
    engine::Vector3 start;
    engine::Vector3 end;
    if (!FindFreeLane(map, point, *destination, RoadRoute::LaneCountBetween(point, *destination), clearance, false,
                      lane, start, end))
        return false;

    PoolManager& pool = PoolManager::Instance();
    auto* vehicle = pool.GetFromPool<Vehicle::DrivableVehicle>(*prefab, start);
    vehicle->transform().SetParent(&transform());
    ListVehicle(*vehicle);
    bool isTransformerDriver = false;
    engine::Component* driver = SeatDriver(*vehicle, *driverPrefab, kind, isTransformerDriver);
    // A car driven by a transformer autopilot gets no seated model.
    if (!isTransformerDriver)
        SeatDummyDriver(*vehicle, *prefab);
    // The driver and the seated model are already children of the car, so this turn carries them
    // along. SeatDriver placed them by the car's rotation before it.
    vehicle->transform().SetRotation(engine::Quaternion::LookRotation(end - start));

    engine::Rigidbody* body = vehicle->MainRigidbody();
    // The component SeatDriver returned decides the setup: an autopilot chases, a traffic driver
    // follows the road from point to destination. A null driver matches neither branch.
    if (auto* autopilot = dynamic_cast<Vehicle::Autopilot*>(driver)) {
        if (isTransformerDriver) {
            // A transformer autopilot from a police list keeps the police faction; kind tells the
            // two apart.
            if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
                status->Faction = kind == SpawnKind::Police ? Faction::Police : Faction::Transformer;
            autopilot->InitChase(body);
            // SeatDriver has already counted this car, so the first and second leave the time
            // alone and the third restarts the cooldown.
            if (kind == SpawnKind::Transformer && currentTransformersCount > 2)
                lastTransformerSpawnTime = engine::Time::Now();
        } else {
            autopilot->InitChase(body);
            // The cooldown starts only when the cap is reached, this car included: with a cap of
            // 4, three cars leave the time alone and the fourth sets it. Until then police can
            // follow one another without a wait.
            if (currentCopsVehicleCount >= maxCopsVehicle)
                lastCopsSpawnTime = engine::Time::Now();
        }
    } else if (auto* trafficDriver = dynamic_cast<TrafficDriver*>(driver)) {
        trafficDriver->Init(map, body, vehicle->VehiclePoints.TrafficDriverPosition.Get(), point, *destination, lane);
    }
    return true;
}

// Pairs the list entry with its removal on return. The return also lowers currentVehicleCount,
// which is not raised here, so a listed car has to be counted separately.
void TrafficManager::ListVehicle(Vehicle::DrivableVehicle& vehicle)
{
    spawnedVehicle.push_back(&vehicle);
    PoolManager::Instance().AddBeforeReturnEvent(&vehicle, [this](engine::GameObject& object) { OnVehicleReturned(object); });
}

// Runs before the car goes back, while its occupants are still its children. They come from pools
// of their own, so each is returned separately instead of staying in a stored car.
void TrafficManager::OnVehicleReturned(engine::GameObject& object)
{
    auto* vehicle = object.GetComponent<Vehicle::DrivableVehicle>();
    Unlist(spawnedVehicle, vehicle);
    --currentVehicleCount;
    if (!vehicle)
        return;
    PoolManager& pool = PoolManager::Instance();
    if (NPC::DummyDriver* dummy = SeatedIn<NPC::DummyDriver>(object, true))
        pool.ReturnToPool(dummy);
    // Clears the faction given at spawn, so the next use of this car does not start as police or
    // transformer. A car with a current driver keeps its faction.
    if (!vehicle->CurrentDriver)
        if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
            status->Faction = Faction::NoneFaction;
    // Returning the driver fires the callback SeatDriver attached, which shuts it down and settles
    // its counter.
    if (TrafficDriver* driver = SeatedIn<TrafficDriver>(object, true))
        pool.ReturnToPool(driver);
    else if (Vehicle::Autopilot* autopilot = SeatedIn<Vehicle::Autopilot>(object, true))
        pool.ReturnToPool(autopilot);
}

// Takes the driver from the pool, makes it a child of the car and attaches the matching cleanup
// for its return. Each counter raised here is lowered through that cleanup, so a new kind of
// driver needs both halves.
engine::Component* TrafficManager::SeatDriver(Vehicle::DrivableVehicle& vehicle, engine::Component& driverPrefab,
                                              SpawnKind kind, bool& isTransformerDriver)
{
    PoolManager& pool = PoolManager::Instance();
    // A car without a seat point has its driver placed at the car's own position.
    engine::Transform* seat = vehicle.VehiclePoints.TrafficDriverPosition.Get();
    const engine::Vector3 at = seat ? seat->Position() : vehicle.transform().Position();
    engine::GameObject* taken = pool.GetFromPool(driverPrefab.gameObject(), at, vehicle.transform().Rotation());
    taken->transform().SetParent(&vehicle.transform());
    // The kind alone is not enough: a police list may name a transformer autopilot. Such a car
    // then counts as a transformer and not as police.
    isTransformerDriver = kind == SpawnKind::Transformer || taken->GetComponent<Vehicle::TransformerAutopilot>();
    if (isTransformerDriver) {
        // The car takes on the maximum health of the robot it carries, passed for both values. If
        // any link on the way is missing, the car's health stays as it was.
        if (const auto* robot = vehicle.gameObject().GetComponentInChildren<Vehicle::CarTransformer>(true))
            if (robot->NPCRobotPrefab)
                if (const auto* robotStatus = robot->NPCRobotPrefab->GetComponentInChildren<NPC::BaseStatusNPC>(true))
                    if (Vehicle::VehicleStatus* status = vehicle.GetVehicleStatus())
                        status->Health.Setup(robotStatus->Health.Max, robotStatus->Health.Max);
        ++currentTransformersCount;
        pool.AddBeforeReturnEvent(taken, [this](engine::GameObject& object) {
            --currentTransformersCount;
            object.GetComponent<Vehicle::Autopilot>()->DeInit();
        });
        return taken->GetComponent<Vehicle::TransformerAutopilot>();
    }
    if (kind == SpawnKind::Police) {
        ++currentCopsVehicleCount;
        pool.AddBeforeReturnEvent(taken, [this](engine::GameObject& object) {
            auto* autopilot = object.GetComponent<Vehicle::Autopilot>();
            // With the driver neither killed nor out of the car, the police slot is freed here. If
            // he got out alive, the slot stays taken for now; if he was killed, this callback does
            // not lower the count.
            if (!autopilot->DriverWasKilled && !autopilot->DriverExit)
                --currentCopsVehicleCount;
            else if (!autopilot->DriverWasKilled)
                autopilot->ChangeDropedCopKillEvent(); // it frees the slot itself once its officers are gone
            autopilot->DeInit();
        });
        return taken->GetComponent<Vehicle::Autopilot>();
    }
    // Citizen drivers have no counter of their own, so their cleanup only shuts them down.
    pool.AddBeforeReturnEvent(taken, [](engine::GameObject& object) { object.GetComponent<TrafficDriver>()->DeInit(); });
    return taken->GetComponent<TrafficDriver>();
}

// The template is passed beside the car because GetVehicleDriver compares addresses: a pooled
// clone would match no entry and get the default model.
void TrafficManager::SeatDummyDriver(Vehicle::DrivableVehicle& vehicle, const Vehicle::DrivableVehicle& prefab)
{
    if (!VehicleDriversWeight)
        return;
    NPC::DummyDriver* model = VehicleDriversWeight->GetVehicleDriver(prefab);
    if (!model)
        return;
    PoolManager& pool = PoolManager::Instance();
    auto* dummy = pool.GetFromPool<NPC::DummyDriver>(*model, vehicle.transform().Position(), vehicle.transform().Rotation());
    dummy->transform().SetParent(&vehicle.transform());
    dummy->InitDriver(&vehicle);
    // The car sides with whoever sits in it. Transformer cars skip this method and get their
    // faction in SpawnVehicleAtPoint.
    if (Vehicle::VehicleStatus* status = vehicle.GetVehicleStatus())
        if (dummy->DriverStatus)
            status->Faction = dummy->DriverStatus->Faction;
    pool.AddBeforeReturnEvent(dummy, [](engine::GameObject& object) { object.GetComponent<NPC::DummyDriver>()->DeInitDriver(); });
}

// Like the cars, a walker is taken from the pool only after destination, lane and template are
// found, so a false return leaves nobody behind.
bool TrafficManager::SpawnPedestrtianAtPoint(RoadMapPoint& point)
{
    RoadMap& map = *m_RoadMapPedestrian;
    RoadMapPoint* destination = RoadRoute::BestDestinationPoint(map, point);
    if (!destination)
        return false;
    int lane = 1;
    engine::Vector3 start;
    engine::Vector3 end;
    if (!FindFreeLane(map, point, *destination, RoadRoute::LaneCountBetween(point, *destination), PedestrianClearance,
                      true, lane, start, end))
        return false;
    // The sector of the spawn point picks the table of walkers; a sector without one gets none.
    const auto table = sectorToPedestrianDestribution.find(GlobalComponent::SectorManager::Instance().GetSector(point.Point));
    if (table == sectorToPedestrianDestribution.end())
        return false;
    engine::GameObject* prefab = table->second.GetRandomPrefab();
    NPC::BaseNPC* prefabNpc = prefab ? prefab->GetComponent<NPC::BaseNPC>() : nullptr;
    if (!prefabNpc)
        return false;

    auto* npc = PoolManager::Instance().GetFromPool<NPC::BaseNPC>(*prefabNpc, start);
    ListNpc(*npc, true);
    npc->ResetWaterSensor();
    npc->transform().SetParent(&transform());

    using Type = NPC::BaseNPC::NPCControllerType;
    // A hostile NPC goes straight to the attack and is given neither the pedestrian brain nor a
    // path.
    if (npc->HostileToTheHero()) {
        npc->AttackTheHero();
    } else {
        NPC::BaseControllerNPC* brain = nullptr;
        npc->ChangeController(Type::Pedestrian, brain);
        npc->QuietControllerType = Type::Pedestrian;
        // Only this kind of brain can follow the sidewalk path; with another one the NPC still
        // counts as spawned.
        if (auto* walker = dynamic_cast<NPC::PedestrianHumanoidController*>(brain))
            walker->InitPedestrianPath(map, point, *destination, lane);
    }
    return true;
}

} // namespace Game::Traffic
