/*
 * Picks the model seated in a car by finding the car template's entry and drawing from its
 * weighted table, with a default behind it. Entries are matched by address, so callers must pass
 * the template and not a clone.
 */
#include "src/traffic/VehicleDriversWeight.h"

#include "src/core/GameManager.h"
#include "src/npc/DummyDriver.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

void VehicleDriversWeight::VehicleDistribution::DeclareFields(engine::RecordFields<VehicleDistribution>& f)
{
    f.Field("Vehicle", &VehicleDistribution::Vehicle).Field("Distribution", &VehicleDistribution::Distribution);
}

NPC::DummyDriver* VehicleDriversWeight::GetVehicleDriver(const Vehicle::DrivableVehicle& vehicle) const
{
    for (const VehicleDistribution& entry : VehicleDistributions) {
        if (entry.Vehicle.Get() != &vehicle)
            continue;
        if (engine::GameObject* prefab = entry.Distribution.GetRandomPrefab())
            if (auto* driver = prefab->GetComponent<NPC::DummyDriver>())
                return driver;
        // The first matching entry settles it: a second entry for the same car is not tried, even
        // when this draw gave no driver.
        break;
    }
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("Driver for '" + vehicle.gameObject().Name() + "' not find");
    // This may be null when no default is set, so callers have to check.
    return DefaultDriver.Get();
}

void VehicleDriversWeight::Declare(engine::Declaration<VehicleDriversWeight>& d)
{
    d.Field("DefaultDriver", &VehicleDriversWeight::DefaultDriver)
        .Field("VehicleDistributions", &VehicleDriversWeight::VehicleDistributions);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::VehicleDriversWeight);
