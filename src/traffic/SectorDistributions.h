#pragma once

#include "src/traffic/PrefabDistribution.h"

#include <map>
#include <vector>

namespace Game::GlobalComponent {
class PoolManager;
class SectorManager;
} // namespace Game::GlobalComponent

namespace Game::Traffic {

class CivilianWeightObject;
class RoadMapIndex;

// Builds the pedestrian table of every sector with sidewalk points from the markers: a marker's table serves
// its own sector and its neighbours (merged where markers meet); a sector out of their reach mixes its nearest
// markers by distance. Faults are logged and the build goes on.
class SectorDistributions {
public:
    using Tables = std::map<int, PrefabDistribution>;

    SectorDistributions(const GlobalComponent::SectorManager& sectors, const RoadMapIndex& sidewalks,
                        GlobalComponent::PoolManager* pool)
        : sectors(sectors), sidewalks(sidewalks), pool(pool)
    {
    }

    // logTables: write each distance-mixed sector's table.
    Tables Build(const std::vector<CivilianWeightObject*>& markers, bool logTables) const;

private:
    void AddMarker(const CivilianWeightObject& marker, Tables& tables) const;
    void PreparePool(const CivilianWeightObject& marker) const;
    PrefabDistribution MixNearest(int sector, const std::vector<CivilianWeightObject*>& markers) const;

    const GlobalComponent::SectorManager& sectors;
    const RoadMapIndex& sidewalks;
    GlobalComponent::PoolManager* pool;
};

} // namespace Game::Traffic
