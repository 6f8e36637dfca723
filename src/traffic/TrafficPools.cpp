#include "src/traffic/TrafficPools.h"

#include "src/core/PoolManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/WeaponForSmartHumanoidNPC.h"
#include "src/traffic/CivilianWeightObject.h"
#include "src/traffic/TrafficManager.h"
#include "src/traffic/VehicleDriversWeight.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

namespace Game::Traffic {

namespace {
engine::GameObject* ObjectOf(const engine::Component* component)
{
    return component ? &component->gameObject() : nullptr;
}
} // namespace

TrafficPools::TrafficPools(const TrafficManager& manager)
{
    Add(VehicleChain(manager), manager.MaxCountVehicles);
    Add(PedestrianChain(manager), manager.MaxCountPedestrians);
}

void TrafficPools::AddOnce(Chain& chain, engine::GameObject* prefab)
{
    if (prefab && std::ranges::find(chain, prefab) == chain.end())
        chain.push_back(prefab);
}

TrafficPools::Chain TrafficPools::VehicleChain(const TrafficManager& manager)
{
    Chain chain;
    const SpawnVehicleList* list = manager.m_CitizenSpawnVehicles.Get();
    if (!list || !list->m_VehicleList)
        return chain;
    const CarList& cars = *list->m_VehicleList;
    const VehicleDriversWeight* weights = manager.VehicleDriversWeight.Get();
    std::vector<const NPC::DummyDriver*> seated;
    for (int i = 0; i < cars.Count(); ++i) {
        const Vehicle::DrivableVehicle* car = cars[i].Get();
        if (!car)
            continue;
        AddOnce(chain, ObjectOf(car));
        if (!weights)
            continue;
        for (const VehicleDriversWeight::VehicleDistribution& entry : weights->VehicleDistributions)
            if (entry.Vehicle.Get() == car)
                for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances)
                    if (const engine::GameObject* prefab = chance.Prefab.Get())
                        seated.push_back(prefab->GetComponent<NPC::DummyDriver>());
    }
    AddOnce(chain, ObjectOf(list->m_AutoPilotPrefab.Get()));
    if (weights)
        seated.push_back(weights->DefaultDriver.Get());
    for (const NPC::DummyDriver* driver : seated) {
        if (!driver)
            continue;
        AddOnce(chain, ObjectOf(driver));
        AddOnce(chain, driver->DriverModel.Get());
        AddOnce(chain, driver->DriverVehStatusPrefab.Get());
    }
    return chain;
}

TrafficPools::Chain TrafficPools::PedestrianChain(const TrafficManager& manager)
{
    Chain chain;
    if (!manager.CiviliansWeightPoints)
        return chain;
    std::vector<const NPC::BaseNPC*> walkers;
    for (const CivilianWeightObject* marker : manager.CiviliansWeightPoints->GetComponentsInChildren<CivilianWeightObject>())
        for (const PrefabDistribution::Chance& chance : marker->Distribution.Chances)
            if (engine::GameObject* prefab = chance.Prefab.Get())
                if (const auto* npc = prefab->GetComponent<NPC::BaseNPC>()) {
                    AddOnce(chain, prefab);
                    walkers.push_back(npc);
                }
    // A walker starts with its quiet brain and is switched to the sidewalks' one, or to his combat brain with its
    // weapon case when he is at war with the hero, hurt or alarmed.
    using Type = NPC::BaseNPC::NPCControllerType;
    for (const NPC::BaseNPC* npc : walkers)
        for (const Type type : {npc->QuietControllerType, Type::Pedestrian, Type::Smart})
            for (const NPC::BaseNPC::NPCControllerLink& link : npc->Controllers)
                if (link.ControllerType == type) {
                    AddOnce(chain, ObjectOf(link.Controller.Get()));
                    if (const NPC::SpecificNPCLinks* links = npc->SpecificNpcLinks.Get(); links && type == Type::Smart)
                        AddOnce(chain, ObjectOf(links->UsingWeapons.Get()));
                }
    // A walker knocked down (a car, a blow) lies as his ragdoll and gets up through the wake-up with its chest
    // sensor.
    for (const NPC::BaseNPC* npc : walkers)
        if (const auto* status = dynamic_cast<const NPC::HumanoidStatusNPC*>(npc->StatusNpc.Get())) {
            AddOnce(chain, status->Ragdoll.Get());
            if (engine::GameObject* wakeUp = status->RagdollWakeUper.Get()) {
                AddOnce(chain, wakeUp);
                if (const auto* ragdoll = wakeUp->GetComponent<NPC::RagdollStatus>())
                    AddOnce(chain, ragdoll->BoneSource.Get());
            }
        }
    return chain;
}

void TrafficPools::Add(const Chain& chain, int atOnce)
{
    if (atOnce <= 0)
        return;
    for (engine::GameObject* prefab : chain) {
        const auto found = std::ranges::find(counts, prefab, &std::pair<engine::GameObject*, int>::first);
        if (found == counts.end())
            counts.emplace_back(prefab, atOnce + 1);
        else
            found->second += atOnce;
    }
}

void TrafficPools::Fill(GlobalComponent::PoolManager& pool) const
{
    // On top of what others (the city's placed NPCs) already have out of a shared pool.
    for (const auto& [prefab, count] : counts) {
        const GlobalComponent::PoolManager::PoolConfig* config = pool.GetConfig(*prefab);
        pool.FillPool(*prefab, (config ? config->ItemsInUse() : 0) + count);
    }
    // The ragdolls made for them are made ready to get up (their get-up bound) while the city loads, too.
    for (const auto& entry : counts)
        if (const auto* npc = entry.first->GetComponent<NPC::BaseNPC>())
            if (const auto* status = dynamic_cast<const NPC::HumanoidStatusNPC*>(npc->StatusNpc.Get()))
                status->PrepareRagdolls(pool);
    // What the combat brains and autopilots among them find their way on is read now, not at the first one's take.
    if (std::ranges::any_of(counts, [](const std::pair<engine::GameObject*, int>& entry) {
            return entry.first->GetComponentInChildren<engine::NavigationAgent>(true) != nullptr;
        }))
        engine::NavigationWorld::Current().Mesh();
}

} // namespace Game::Traffic
