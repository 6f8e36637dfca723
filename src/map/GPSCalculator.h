#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace Game::GlobalComponent {
class SectorManager;
}

namespace Game::Traffic {
struct RoadMapLink;
struct RoadMapPoint;
} // namespace Game::Traffic

namespace Game::MapStuff {

struct GPSLine;

// The geometric questions of a GPS route on the vehicle road map: the road point nearest a position, searched
// over the sector grid ring by ring outwards; the road segment passing nearest a position; where a position
// projects onto the road beside it; and the route's assembly from the search's path. Links to an index outside
// the map are reported once when the map is handed over and left out of every query.
class GPSCalculator {
public:
    using RoadMapPoint = Traffic::RoadMapPoint;
    using Points = std::vector<RoadMapPoint*>;
    using SectorIndex = std::map<int, Points>;

    // The sector grid's geometry, as the sector service lays it out: square sectors numbered row *
    // sectorLineCount + column from the start corner, columns along x and rows along z.
    struct Grid {
        engine::Vector3 start;
        float sectorSize = 100.0f;
        int sectorLineCount = 10;

        static Grid Of(const GlobalComponent::SectorManager& sectors);
    };

    float maxRadiusForRoadsSearch = 50.0f; // how far round a position the segment query looks

    // Takes the traffic manager's index of the points by sector as it is, with the whole map in map order.
    void Init(const SectorIndex& sectorToRoadMapPoints, std::span<RoadMapPoint> roadMapPoints, const Grid& sectors);
    // The same, indexing the points itself.
    void Init(std::span<RoadMapPoint> roadMapPoints, const Grid& sectors);

    std::span<RoadMapPoint> RoadMapPoints() const { return roadMapPoints; }
    const SectorIndex& RoadMapPointsMap() const { return roadMapPointsMap; }
    // The sector holding the position; a position off the grid counts in the nearest edge sector, so a hero
    // beyond the city's edge still finds the roads inside it.
    int SectorOf(const engine::Vector3& position) const;

    // The nearest point of the position's own sector, else of the first ring of sectors round it that holds
    // any (even when a point of the next ring lies nearer); null when the map has none.
    RoadMapPoint* GetNearestNodeBySectors(const engine::Vector3& position);
    // Null for a sector outside the grid or without points; ties keep the earlier point.
    RoadMapPoint* GetNearestNodeInSector(const engine::Vector3& position, int sector) const;
    RoadMapPoint* GetNearestNodeInSectorsList(const engine::Vector3& position, std::span<const int> sectors);
    // Missing points are passed over; null for an empty list.
    static RoadMapPoint* GetNearestNodeInList(const engine::Vector3& position, std::span<RoadMapPoint* const> points);
    // Into `nodes`: every point of the sectors that the square of half-side `radius` round `center` touches, by
    // column, then row; their real distance plays no part.
    void GetNodesInRadiusBySectors(const engine::Vector3& center, float radius, Points& nodes) const;

    // The nearer end of the road segment passing nearest the position (searched within
    // maxRadiusForRoadsSearch); the nearest point by sectors when no segment is that near.
    RoadMapPoint* GetNearestNodeGivenRoads(const engine::Vector3& position);
    // Whether the point lies along a road leaving `closestNode`: `otherEndOfRoad` is then the end of the road
    // pointing most directly towards it, else null.
    bool IsPointOppositeRoad(const engine::Vector3& point, const RoadMapPoint& closestNode,
                             RoadMapPoint*& otherEndOfRoad) const;
    // The foot of the perpendicular from `target` onto that road, with its other end; the node's own position
    // (and no second end) when the target lies along none of its roads.
    engine::Vector3 CalculateNearestPointOfRoad(const engine::Vector3& target, const RoadMapPoint& closestRoadNode,
                                                RoadMapPoint*& secondRoadNode) const;

    static float DistanceBetweenPointAndLine(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b);
    static float DistanceBetweenPointAndSegment(const engine::Vector3& p, const engine::Vector3& a,
                                                const engine::Vector3& b);
    // Whether p lies across the segment from its nearer end: the angle there is below 90 degrees.
    static bool IsThePointBetweenSegmentEnds(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b);
    // The player's road (p1 to p2) and the target's (t1 to t2) are one segment, either way round.
    static bool PlayerAndTargetOnSameRoad(const RoadMapPoint* p1, const RoadMapPoint* p2, const RoadMapPoint* t1,
                                          const RoadMapPoint* t2);

    // Whole-map scans, the slow references of the sector searches.
    RoadMapPoint* GetNearestNodeByArrayTraversal(const engine::Vector3& position) const;
    void GetNodesInRadiusByArrayTraversal(const engine::Vector3& center, float radius, Points& nodes) const;

    // The line's route towards its target, from the target end to the player end: between the nearest points
    // by sectors (simple), or between the roads beside the two (advanced); no route when there is no path.
    void CalculatePath(const engine::Vector3& playerPos, GPSLine& line, bool advancedLogic);

private:
    void Adopt(std::span<RoadMapPoint> points, const Grid& sectors);
    void ReportBadLinks() const;
    // The point a link leads to; null for an index outside the map.
    RoadMapPoint* LinkTarget(const Traffic::RoadMapLink& link) const;
    std::size_t IndexOf(const RoadMapPoint& point) const;
    void GetSectorCoords(int sector, int& row, int& column) const;
    engine::Vector3 GetSectorCenter(int sector) const;
    // Fills line.PathArray from the path, with its two ends left for the assembly; false for no path.
    static bool ToPositions(const std::vector<RoadMapPoint*>* path, bool inverted, GPSLine& line);
    void AssembleAdvanced(const engine::Vector3& playerPos, RoadMapPoint& start, RoadMapPoint& goal, GPSLine& line) const;

    std::span<RoadMapPoint> roadMapPoints;
    SectorIndex roadMapPointsMap;
    Grid grid;
    // Reused by the queries, so a route costs no allocation once they have grown.
    std::vector<int> ringSectors;
    Points ringCandidates;
    Points nodesInRadius;
    std::vector<std::uint32_t> handledAt; // per point: the segment query that last handled it
    std::uint32_t segmentQuery = 0;
};

} // namespace Game::MapStuff
