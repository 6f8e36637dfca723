/*
 * Draws random car templates from lists and chooses the police list that fits the wanted stars.
 * Missing choices come back as null, which the spawner takes as nothing to place.
 */
#include "src/traffic/VehicleLists.h"

#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace Game::Traffic {

Vehicle::DrivableVehicle* CarList::GetRandomVehicle() const
{
    if (Count() == 0)
        return nullptr;
    return (*this)[engine::Random::Range(0, Count())].Get();
}

void CarList::Declare(engine::Declaration<CarList>& d)
{
    d.Inherit<BaseListScriptable<engine::Ref<Vehicle::DrivableVehicle>>>();
}

void SpawnVehicleList::Declare(engine::Declaration<SpawnVehicleList>& d)
{
    d.Field("m_AutoPilotPrefab", &SpawnVehicleList::m_AutoPilotPrefab).Field("m_VehicleList", &SpawnVehicleList::m_VehicleList);
}

SpawnVehicleList* CopsSpawnLists::GetListByStar(int starCount) const
{
    // Without this, last would be -1 and the clamp's bounds would be reversed, which is undefined.
    if (m_Details.empty())
        return nullptr;
    const int last = static_cast<int>(m_Details.size()) - 1;
    // With 5 lists, 6 stars clamp to index 4, the last.
    return m_Details[static_cast<std::size_t>(std::clamp(starCount - 1, 0, last))].Get();
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::CarList);
ENGINE_REGISTER_TYPE(Game::Traffic::SpawnVehicleList);
