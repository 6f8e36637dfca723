#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Game::Vehicle {

// The points of a vehicle that drivers use, set on its template.
struct VehiclePointsContainer {
    // Where the rigid body's centre of mass goes; none keeps the body's own.
    engine::Ref<engine::Transform> CenterOfMass;
    engine::Ref<engine::Transform> DriverPosition;
    engine::Ref<engine::Transform> TrafficDriverPosition;
    // Standing points for getting in and out: 0 the main door (also the box the door test probes), 1 the other
    // side, 3 the seat a driver thrown out leaves free.
    std::vector<engine::Ref<engine::Transform>> EnterFromPositions;
    // Where a driver lands when thrown out; none lands where he was.
    engine::Ref<engine::Transform> JumpOutPosition;

    static void DeclareFields(engine::RecordFields<VehiclePointsContainer>& f)
    {
        f.Field("CenterOfMass", &VehiclePointsContainer::CenterOfMass)
            .Field("DriverPosition", &VehiclePointsContainer::DriverPosition)
            .Field("TrafficDriverPosition", &VehiclePointsContainer::TrafficDriverPosition)
            .Field("EnterFromPositions", &VehiclePointsContainer::EnterFromPositions)
            .Field("JumpOutPosition", &VehiclePointsContainer::JumpOutPosition);
    }
};

} // namespace Game::Vehicle
