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
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/guns/AutoPilotGunController.h"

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
    Add(VehicleChain(manager.m_CitizenSpawnVehicles.Get(), manager.VehicleDriversWeight.Get()), manager.MaxCountVehicles);
    Add(PedestrianChain(manager), manager.MaxCountPedestrians);
    // The police and the transformers come as cars too, within the traffic's room for cars.
    Chain police;
    for (const engine::Ref<SpawnVehicleList>& list : manager.m_CopsSpawnList.m_Details)
        AddAll(police, VehicleChain(list.Get(), manager.VehicleDriversWeight.Get()));
    Add(police, manager.MaxCountVehicles);
    Add(TransformerChain(manager), std::min(manager.MaxCountVehicles, manager.TransformersMaxCount()));
}

void TrafficPools::AddOnce(Chain& chain, engine::GameObject* prefab)
{
    if (prefab && std::ranges::find(chain, prefab) == chain.end())
        chain.push_back(prefab);
}

void TrafficPools::AddAll(Chain& chain, const Chain& more)
{
    for (engine::GameObject* prefab : more)
        AddOnce(chain, prefab);
}

TrafficPools::Chain TrafficPools::VehicleChain(const SpawnVehicleList* list, const VehicleDriversWeight* weights)
{
    Chain chain;
    if (!list || !list->m_VehicleList)
        return chain;
    const CarList& cars = *list->m_VehicleList;
    std::vector<const NPC::DummyDriver*> seated;
    for (int i = 0; i < cars.Count(); ++i) {
        const Vehicle::DrivableVehicle* car = cars[i].Get();
        if (!car)
            continue;
        AddOnce(chain, ObjectOf(car));
        // Its model, lent while a door is open (a driver getting out) or while it is driven.
        AddOnce(chain, ObjectOf(car->VehicleSpecificPrefab.Get()));
        if (!weights)
            continue;
        const std::size_t before = seated.size();
        for (const VehicleDriversWeight::VehicleDistribution& entry : weights->VehicleDistributions)
            if (entry.Vehicle.Get() == car)
                for (const PrefabDistribution::Chance& chance : entry.Distribution.Chances)
                    if (const engine::GameObject* prefab = chance.Prefab.Get())
                        if (const auto* driver = prefab->GetComponent<NPC::DummyDriver>())
                            seated.push_back(driver);
        if (seated.size() == before) // a car without drivers of its own gets the default one
            seated.push_back(weights->DefaultDriver.Get());
    }
    if (engine::GameObject* autopilot = ObjectOf(list->m_AutoPilotPrefab.Get())) {
        AddOnce(chain, autopilot);
        // What the gun its autopilot fires launches (a police tank's).
        for (const Vehicle::AutoPilotGunController* gun : autopilot->GetComponentsInChildren<Vehicle::AutoPilotGunController>(true))
            AddOnce(chain, gun->LauncherPrefab.Get());
    }
    std::vector<const NPC::BaseNPC*> gettingOut;
    for (const NPC::DummyDriver* driver : seated) {
        if (!driver)
            continue;
        AddOnce(chain, ObjectOf(driver));
        AddOnce(chain, driver->DriverModel.Get());
        AddOnce(chain, driver->DriverVehStatusPrefab.Get());
        if (const engine::GameObject* prefab = driver->DriverNPC.Get())
            if (const auto* npc = prefab->GetComponent<NPC::BaseNPC>())
                gettingOut.push_back(npc);
    }
    // A seated driver who gets out (pulled out, fleeing, an officer at the hero) is an NPC on foot.
    AddNpcs(chain, gettingOut);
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
            if (const engine::GameObject* prefab = chance.Prefab.Get())
                if (const auto* npc = prefab->GetComponent<NPC::BaseNPC>())
                    walkers.push_back(npc);
    AddNpcs(chain, walkers);
    return chain;
}

TrafficPools::Chain TrafficPools::TransformerChain(const TrafficManager& manager)
{
    Chain chain;
    if (manager.TransformerVehiclesPrefab.empty())
        return chain;
    for (const engine::Ref<Vehicle::DrivableVehicle>& car : manager.TransformerVehiclesPrefab)
        AddOnce(chain, ObjectOf(car.Get()));
    AddOnce(chain, ObjectOf(manager.TransformerAutopilotPrefab.Get()));
    // The robot the car turns into, and the car the robot turns back into.
    for (const engine::Ref<Vehicle::DrivableVehicle>& car : manager.TransformerVehiclesPrefab) {
        const auto* marker = car ? car->gameObject().GetComponentInChildren<Vehicle::CarTransformer>(true) : nullptr;
        engine::GameObject* robot = marker ? marker->NPCRobotPrefab.Get() : nullptr;
        if (!robot)
            continue;
        AddOnce(chain, robot);
        if (const auto* transformer = robot->GetComponent<Vehicle::Transformer>())
            AddOnce(chain, transformer->carPrefab.Get());
    }
    return chain;
}

void TrafficPools::AddNpcs(Chain& chain, const std::vector<const NPC::BaseNPC*>& npcs)
{
    for (const NPC::BaseNPC* npc : npcs)
        AddOnce(chain, ObjectOf(npc));
    // An NPC starts with its quiet brain and is switched to the sidewalks' one, or to his combat brain with its
    // weapon case when he is at war with the hero, hurt or alarmed.
    using Type = NPC::BaseNPC::NPCControllerType;
    for (const NPC::BaseNPC* npc : npcs)
        for (const Type type : {npc->QuietControllerType, Type::Pedestrian, Type::Smart})
            for (const NPC::BaseNPC::NPCControllerLink& link : npc->Controllers)
                if (link.ControllerType == type) {
                    AddOnce(chain, ObjectOf(link.Controller.Get()));
                    if (const NPC::SpecificNPCLinks* links = npc->SpecificNpcLinks.Get(); links && type == Type::Smart)
                        AddOnce(chain, ObjectOf(links->UsingWeapons.Get()));
                }
    // An NPC knocked down (a car, a blow) lies as his ragdoll and gets up through the wake-up with its chest
    // sensor.
    for (const NPC::BaseNPC* npc : npcs)
        if (const auto* status = dynamic_cast<const NPC::HumanoidStatusNPC*>(npc->StatusNpc.Get())) {
            AddOnce(chain, status->Ragdoll.Get());
            if (engine::GameObject* wakeUp = status->RagdollWakeUper.Get()) {
                AddOnce(chain, wakeUp);
                if (const auto* ragdoll = wakeUp->GetComponent<NPC::RagdollStatus>())
                    AddOnce(chain, ragdoll->BoneSource.Get());
            }
        }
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
