/*
 * Gives the vehicle the health, defence and kill experience of its robot prefab, once, when it
 * starts.
 */
#include "src/vehicles/CarTransformer.h"

#include "engine/core/TypeInfo.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleStatus.h"

namespace Game::Vehicle {

void CarTransformer::Start()
{
    const engine::GameObject* robot = NPCRobotPrefab.Get();
    const auto* robotStatus = robot ? robot->GetComponentInChildren<NPC::BaseStatusNPC>(true) : nullptr;
    const auto* vehicle = GetComponent<DrivableVehicle>();
    VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    // Nothing is copied unless both sides are found, so a vehicle with no prefab, or whose prefab
    // holds no BaseStatusNPC, keeps its own values.
    if (!robotStatus || !status)
        return;
    status->Health = robotStatus->Health;
    status->Defence = robotStatus->Defence;
    status->ExperienceForAKill = robotStatus->ExperienceForAKill;
}

void CarTransformer::Declare(engine::Declaration<CarTransformer>& d)
{
    d.Field("NPCRobotPrefab", &CarTransformer::NPCRobotPrefab);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::CarTransformer);
