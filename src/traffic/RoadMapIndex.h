#pragma once

#include "engine/math/Vector3.h"

#include <map>
#include <vector>

namespace Game::GlobalComponent {
class SectorManager;
}

namespace Game::Traffic {

class RoadMap;
struct RoadMapPoint;

// The points of one map by sector of the grid, for the spawn passes and the nearest-point queries. A point
// that cannot be used (no links, a link to no point of the map, no lane) is reported once, naming the map, and
// left out.
class RoadMapIndex {
public:
    using Points = std::vector<RoadMapPoint*>;

    void Build(RoadMap& map, const GlobalComponent::SectorManager& sectors);

    // The sector's points in map order; null when it has none.
    const Points* PointsOf(int sector) const;
    // Sectors with points, in ascending order.
    const std::map<int, Points>& Sectors() const { return bySector; }
    bool HasPoints(int sector) const { return bySector.contains(sector); }

    // The nearest point of the position's own sector by squared distance, the first on ties; null when that
    // sector has none, even if a point lies just across its border.
    RoadMapPoint* FindClosestInSector(const engine::Vector3& position, const GlobalComponent::SectorManager& sectors) const;
    // The nearest point of the whole map, the first on ties; null for no map or an empty one.
    static RoadMapPoint* FindClosestFullSearch(RoadMap* map, const engine::Vector3& position);

private:
    static RoadMapPoint* Closest(const Points& points, const engine::Vector3& position);

    std::map<int, Points> bySector;
};

} // namespace Game::Traffic
