/*
 * Gives sectors their pedestrian tables in two passes. AddMarker first spreads each marker's table
 * over the sectors around it, merging where one is already set; MixNearest then fills the sidewalk
 * sectors still without a table. The sidewalk index must be built beforehand, since it decides
 * which sectors count.
 */
#include "src/traffic/SectorDistributions.h"

#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/traffic/CivilianWeightObject.h"
#include "src/traffic/RoadMapIndex.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace Game::Traffic {

SectorDistributions::Tables SectorDistributions::Build(const std::vector<CivilianWeightObject*>& markers,
                                                       bool logTables) const
{
    Tables tables;
    for (const CivilianWeightObject* marker : markers)
        AddMarker(*marker, tables);
    for (const auto& [sector, points] : sidewalks.Sectors()) {
        if (tables.contains(sector))
            continue;
        PrefabDistribution& table = tables[sector] = MixNearest(sector, markers);
        if (logTables)
            engine::Log::Info("Sector #{}\n{}", sector, table.GetStatusForLog());
    }
    return tables;
}

void SectorDistributions::AddMarker(const CivilianWeightObject& marker, Tables& tables) const
{
    const engine::Vector3 position = marker.transform().Position();
    const int own = sectors.GetSector(position);
    if (!sidewalks.HasPoints(own)) {
        // Neighbours without sidewalk points are skipped below, so a table already present here
        // can only come from an earlier marker in the same sector; that first table stays.
        if (!tables.try_emplace(own, marker.Distribution).second) {
            engine::Log::Error("InitDistribution: {} / {} / {}", own, position, marker.gameObject().Name());
            engine::Log::Error("InitDistribution: sector {} already has a table", own);
        }
    }
    PreparePool(marker);
    for (const int sector : sectors.GetAroundSectors(own)) {
        if (!sidewalks.HasPoints(sector))
            continue;
        // Merging goes pair by pair, so marker order matters: three tables whose weights each sum
        // to 100 end with shares of 25, 25 and 50.
        const auto found = tables.find(sector);
        if (found == tables.end())
            tables.emplace(sector, marker.Distribution);
        else
            found->second = PrefabDistribution::AverageDistribution({&found->second, &marker.Distribution});
    }
}

void SectorDistributions::PreparePool(const CivilianWeightObject& marker) const
{
    for (const PrefabDistribution::Chance& chance : marker.Distribution.Chances) {
        engine::GameObject* prefab = chance.Prefab.Get();
        if (!prefab || !prefab->GetComponent<NPC::BaseNPC>()) {
            engine::Log::Error("Weight object '{}' contains not suitable prefab = {}", marker.gameObject().Name(),
                               prefab ? prefab->Name() : std::string("none"));
            continue;
        }
        // Without a pool the prefabs are still checked and logged.
        if (pool)
            pool->InitPoolingPrefab(*prefab, 2);
    }
}

PrefabDistribution SectorDistributions::MixNearest(int sector, const std::vector<CivilianWeightObject*>& markers) const
{
    std::vector<float> distances;
    for (const CivilianWeightObject* marker : markers)
        distances.push_back(sectors.DistanceInSectors(sector, sectors.GetSector(marker->transform().Position())));
    float limit = std::numeric_limits<float>::max();
    // The limit is the third smallest distance, and ties at it come in too: 1, 4, 2, 4, 7 gives a
    // limit of 4 and uses four markers. With two markers or fewer all are used.
    if (distances.size() > 2) {
        // Sorting works on a copy because nth_element reorders its input and distances must stay
        // parallel to markers.
        std::vector<float> sorted = distances;
        std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
        limit = sorted[2];
    }
    std::vector<std::pair<const PrefabDistribution*, float>> near;
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (distances[i] <= limit)
            near.emplace_back(&markers[i]->Distribution, distances[i]);
    return PrefabDistribution::AverageDistanceDistribution(near);
}

} // namespace Game::Traffic
