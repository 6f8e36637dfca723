#pragma once

#include "src/core/BaseListScriptable.h"

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

// The car templates one kind of traffic picks from.
class CarList : public BaseListScriptable<engine::Ref<Vehicle::DrivableVehicle>> {
public:
    // A template chosen uniformly; null for an empty list.
    Vehicle::DrivableVehicle* GetRandomVehicle() const;

    static void Declare(engine::Declaration<CarList>& d);
};

// Cars and the driver that drives them: a traffic driver for citizens, an autopilot for the police.
class SpawnVehicleList : public engine::Asset {
public:
    engine::Ref<engine::Component> m_AutoPilotPrefab;
    engine::Ref<CarList> m_VehicleList;

    // A car of the list; null without a list or with an empty one.
    Vehicle::DrivableVehicle* GetRandomVehicle() const { return m_VehicleList ? m_VehicleList->GetRandomVehicle() : nullptr; }

    static void Declare(engine::Declaration<SpawnVehicleList>& d);
};

// The police's cars by wanted stars, the first for one star.
struct CopsSpawnLists {
    std::vector<engine::Ref<SpawnVehicleList>> m_Details;

    // 0 or 1 star give the first list, stars beyond the table the last; null without lists.
    SpawnVehicleList* GetListByStar(int starCount) const;

    static void DeclareFields(engine::RecordFields<CopsSpawnLists>& f) { f.Field("m_Details", &CopsSpawnLists::m_Details); }
};

} // namespace Game::Traffic
