/*
 * Sorts the usable points of a road map into sectors and answers nearest-point queries, either
 * within one sector or over the whole map. Build must run before the sector queries. The index
 * keeps pointers into the map's own storage, so it has to be built again once points are added or
 * removed.
 */
#include "src/traffic/RoadMapIndex.h"

#include "src/core/SectorManager.h"
#include "src/traffic/RoadMap.h"

#include "engine/core/Log.h"

#include <limits>
#include <string>

namespace Game::Traffic {

namespace {

// Why a point cannot be used, or null when it can.
const char* PointFault(const RoadMap& map, const RoadMapPoint& point)
{
    if (point.LineCount < 1)
        return "has a lane count below 1";
    if (point.links.empty())
        return "has no links";
    for (const RoadMapLink& link : point.links)
        if (!map.PointAt(link.index))
            return "links to a missing point";
    return nullptr;
}

} // namespace

void RoadMapIndex::Build(RoadMap& map, const GlobalComponent::SectorManager& sectors)
{
    bySector.clear();
    for (int i = 0; i < map.Count(); ++i) {
        RoadMapPoint& point = map[i];
        if (const char* fault = PointFault(map, point)) {
            engine::Log::Error("Road map {}: point {} at {} {}; left out", map.Path(), i, point.Point, fault);
            continue;
        }
        // The sector's list is created together with its first usable point, so a listed sector is
        // never empty and HasPoints can rely on the key alone.
        bySector[sectors.GetSector(point.Point)].push_back(&point);
    }
}

const RoadMapIndex::Points* RoadMapIndex::PointsOf(int sector) const
{
    // Unlike operator[], find adds no empty entry for an unknown sector.
    const auto found = bySector.find(sector);
    return found == bySector.end() ? nullptr : &found->second;
}

RoadMapPoint* RoadMapIndex::Closest(const Points& points, const engine::Vector3& position)
{
    RoadMapPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (RoadMapPoint* point : points) {
        const float distance = (point->Point - position).SqrMagnitude();
        // Strictly less keeps the earlier point when two are equally far.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

RoadMapPoint* RoadMapIndex::FindClosestInSector(const engine::Vector3& position,
                                                const GlobalComponent::SectorManager& sectors) const
{
    const Points* points = PointsOf(sectors.GetSector(position));
    return points ? Closest(*points, position) : nullptr;
}

// Scans the map itself and needs no Build, so it can also return points that Build left out.
RoadMapPoint* RoadMapIndex::FindClosestFullSearch(RoadMap* map, const engine::Vector3& position)
{
    if (!map)
        return nullptr;
    RoadMapPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < map->Count(); ++i) {
        const float distance = ((*map)[i].Point - position).SqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &(*map)[i];
        }
    }
    return best;
}

} // namespace Game::Traffic
