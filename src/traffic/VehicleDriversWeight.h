#pragma once

#include "src/traffic/PrefabDistribution.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game::NPC {
class DummyDriver;
}

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

// Which driver model sits in which car: a weighted table per car template, a default for the rest.
class VehicleDriversWeight : public engine::Component {
public:
    struct VehicleDistribution {
        engine::Ref<Vehicle::DrivableVehicle> Vehicle;
        PrefabDistribution Distribution;

        static void DeclareFields(engine::RecordFields<VehicleDistribution>& f);
    };

    engine::Ref<NPC::DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    // A driver drawn from the car template's table; the default when the car has none or the draw is no driver.
    NPC::DummyDriver* GetVehicleDriver(const Vehicle::DrivableVehicle& vehicle) const;

    static void Declare(engine::Declaration<VehicleDriversWeight>& d);
};

} // namespace Game::Traffic
