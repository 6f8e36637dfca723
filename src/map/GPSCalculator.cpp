/*
 * Finds the road route between a player and a target and writes it as positions into a GPSLine,
 * target first and player last. An Init has to come first: it sets the grid and the index from
 * sector to road points that the searches read. CalculatePath picks a road point near each end,
 * lets the line's path finder join them and turns the points into positions; the advanced mode
 * picks by road segment and then moves the ends onto the roads. Scratch lists and segment stamps
 * are members shared between calls, so searches on one object must not overlap.
 */
#include "src/map/GPSCalculator.h"

#include "src/core/SectorManager.h"
#include "src/map/GPSLine.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Game::MapStuff {

using engine::Vector3;
using Traffic::RoadMapLink;
using Traffic::RoadMapPoint;

GPSCalculator::Grid GPSCalculator::Grid::Of(const GlobalComponent::SectorManager& sectors)
{
    return {sectors.StartPoint(), sectors.SectorSize, sectors.SectorLineCount};
}

// The given index must be keyed the way SectorOf numbers sectors, and its pointers must lead into
// points, because IndexOf measures from the start of that span.
void GPSCalculator::Init(const SectorIndex& sectorToRoadMapPoints, std::span<RoadMapPoint> points, const Grid& sectors)
{
    roadMapPointsMap = sectorToRoadMapPoints;
    Adopt(points, sectors);
}

void GPSCalculator::Init(std::span<RoadMapPoint> points, const Grid& sectors)
{
    // SectorOf reads the grid, so it has to be set before the points are sorted in.
    grid = sectors;
    roadMapPointsMap.clear();
    for (RoadMapPoint& point : points)
        roadMapPointsMap[SectorOf(point.Point)].push_back(&point);
    Adopt(points, sectors);
}

void GPSCalculator::Adopt(std::span<RoadMapPoint> points, const Grid& sectors)
{
    roadMapPoints = points;
    grid = sectors;
    maxRadiusForRoadsSearch = Traffic::TrafficManager::NodesMaxDistance;
    // A stamp of 0 matches no query, as segmentQuery is raised before its first use.
    handledAt.assign(points.size(), 0);
    segmentQuery = 0;
    ReportBadLinks();
}

void GPSCalculator::ReportBadLinks() const
{
    for (const RoadMapPoint& point : roadMapPoints)
        for (const RoadMapLink& link : point.links)
            if (!LinkTarget(link)) {
                engine::Log::Error("GPS: road point {} at {} links to point {}, which the map does not have; routes "
                                   "leave that link out",
                                   IndexOf(point), point.Point, link.index);
                break;
            }
}

std::size_t GPSCalculator::IndexOf(const RoadMapPoint& point) const
{
    return static_cast<std::size_t>(&point - roadMapPoints.data());
}

RoadMapPoint* GPSCalculator::LinkTarget(const RoadMapLink& link) const
{
    const bool inside = link.index >= 0 && static_cast<std::size_t>(link.index) < roadMapPoints.size();
    return inside ? &roadMapPoints[static_cast<std::size_t>(link.index)] : nullptr;
}

// Sectors are numbered row by row, rows along z and columns along x; positions off the grid count
// to the nearest border sector. With a start at zero, size 100 and 10 sectors a line, x 250 and z
// 130 give column 2, row 1 and sector 12.
int GPSCalculator::SectorOf(const Vector3& position) const
{
    const int last = grid.sectorLineCount - 1;
    // Written so that a position that is not a number lands in the first sector.
    const auto cell = [&](float offset) {
        const float at = offset / grid.sectorSize;
        return at >= static_cast<float>(last) ? last : at > 0.0f ? static_cast<int>(at) : 0;
    };
    return cell(position.z - grid.start.z) * grid.sectorLineCount + cell(position.x - grid.start.x);
}

void GPSCalculator::GetSectorCoords(int sector, int& row, int& column) const
{
    row = sector / grid.sectorLineCount;
    column = sector % grid.sectorLineCount;
}

Vector3 GPSCalculator::GetSectorCenter(int sector) const
{
    int row, column;
    GetSectorCoords(sector, row, column);
    // Sector 12 of a zero-based grid with size 100 and 10 sectors a line has its centre at x 250,
    // z 150.
    return grid.start + Vector3((column + 0.5f) * grid.sectorSize, 0.0f, (row + 0.5f) * grid.sectorSize);
}

RoadMapPoint* GPSCalculator::GetNearestNodeInSector(const Vector3& position, int sector) const
{
    if (sector < 0 || sector >= grid.sectorLineCount * grid.sectorLineCount)
        return nullptr;
    const auto found = roadMapPointsMap.find(sector);
    if (found == roadMapPointsMap.end() || found->second.empty())
        return nullptr;
    return GetNearestNodeInList(position, found->second);
}

RoadMapPoint* GPSCalculator::GetNearestNodeInList(const Vector3& position, std::span<RoadMapPoint* const> points)
{
    if (points.size() == 1)
        return points.front();
    RoadMapPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadMapPoint* point : points) {
        if (!point)
            continue;
        const float distance = Vector3::Distance(position, point->Point);
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

RoadMapPoint* GPSCalculator::GetNearestNodeInSectorsList(const Vector3& position, std::span<const int> sectors)
{
    if (sectors.size() == 1)
        return GetNearestNodeInSector(position, sectors.front());
    ringCandidates.clear();
    for (const int sector : sectors)
        ringCandidates.push_back(GetNearestNodeInSector(position, sector));
    return GetNearestNodeInList(position, ringCandidates);
}

// Looks in the own sector, then in ever wider square rings, and stops at the first that holds a
// point. The result is the nearest within that sector or ring; a point just across a border may be
// nearer still. Null means that no sector holds a point.
RoadMapPoint* GPSCalculator::GetNearestNodeBySectors(const Vector3& position)
{
    const int own = SectorOf(position);
    if (RoadMapPoint* inOwn = GetNearestNodeInSector(position, own))
        return inOwn;
    const int count = grid.sectorLineCount;
    int row, column;
    GetSectorCoords(own, row, column);
    int rLow = row, rHigh = row, cLow = column, cHigh = column;
    const auto add = [&](int r, int c) {
        if (r >= 0 && r < count && c >= 0 && c < count)
            ringSectors.push_back(r * count + c);
    };
    while (!(rLow < 0 && cLow < 0 && rHigh >= count && cHigh >= count)) {
        ringSectors.clear();
        // The outer rows include the corners and the side columns do not, so no sector is listed
        // twice: the first ring is 3 + 3 + 1 + 1 sectors.
        for (int c = cLow - 1; c <= cHigh + 1; ++c)
            add(rLow - 1, c);
        for (int c = cLow - 1; c <= cHigh + 1; ++c)
            add(rHigh + 1, c);
        for (int r = rLow; r <= rHigh; ++r)
            add(r, cLow - 1);
        for (int r = rLow; r <= rHigh; ++r)
            add(r, cHigh + 1);
        --rLow, --cLow, ++rHigh, ++cHigh;
        if (RoadMapPoint* inRing = GetNearestNodeInSectorsList(position, ringSectors))
            return inRing;
    }
    return nullptr;
}

// Takes the whole sectors that the square around the circle reaches, without measuring single
// points, so some nodes may lie outside the radius.
void GPSCalculator::GetNodesInRadiusBySectors(const Vector3& center, float radius, Points& nodes) const
{
    nodes.clear();
    const int sector = SectorOf(center);
    int row, column;
    GetSectorCoords(sector, row, column);
    const Vector3 middle = GetSectorCenter(sector);
    const float half = grid.sectorSize / 2.0f;
    const int last = grid.sectorLineCount - 1;
    // Whole sectors an overhang covers, capped at the grid so that a huge radius cannot overflow.
    const auto sectorsIn = [&](float overhang) {
        return static_cast<int>(std::min(overhang / grid.sectorSize, static_cast<float>(grid.sectorLineCount)));
    };
    const auto lowest = [&](float cellLow, float reachLow, int own) {
        // In sectors of 100, a centre at x 250 lies in column 2, which starts at 200. Radius 120
        // reaches down to 130, an overhang of 70, so column 1 is the lowest; radius 160 reaches
        // 90, an overhang of 110, so it is column 0.
        const float overhang = cellLow - reachLow;
        return std::max(0, overhang >= 0.0f ? own - 1 - sectorsIn(overhang) : own);
    };
    const auto highest = [&](float reachHigh, float cellHigh, int own) {
        const float overhang = reachHigh - cellHigh;
        return std::min(last, overhang >= 0.0f ? own + sectorsIn(overhang) + 1 : own);
    };
    const int columnLow = lowest(middle.x - half, center.x - radius, column);
    const int columnHigh = highest(center.x + radius, middle.x + half, column);
    const int rowLow = lowest(middle.z - half, center.z - radius, row);
    const int rowHigh = highest(center.z + radius, middle.z + half, row);
    for (int c = columnLow; c <= columnHigh; ++c)
        for (int r = rowLow; r <= rowHigh; ++r)
            if (const auto found = roadMapPointsMap.find(r * grid.sectorLineCount + c); found != roadMapPointsMap.end())
                nodes.insert(nodes.end(), found->second.begin(), found->second.end());
}

RoadMapPoint* GPSCalculator::GetNearestNodeGivenRoads(const Vector3& position)
{
    GetNodesInRadiusBySectors(position, maxRadiusForRoadsSearch, nodesInRadius);
    // A new number makes the stamps of earlier queries stale without clearing the array.
    ++segmentQuery;
    std::optional<float> best; // unset until a node with a link is met: linkless nodes have no segment
    RoadMapPoint* bestFrom = nullptr;
    RoadMapPoint* bestTo = nullptr;
    for (RoadMapPoint* node : nodesInRadius) {
        for (const RoadMapLink& link : node->links) {
            RoadMapPoint* other = LinkTarget(link);
            if (!other || handledAt[IndexOf(*other)] == segmentQuery)
                continue; // no point, or the segment was measured from its other end
            const float distance = DistanceBetweenPointAndSegment(position, node->Point, other->Point);
            if (!best || distance < *best) {
                best = distance;
                bestFrom = node;
                bestTo = other;
            }
        }
        // Stamped only after its own links are measured; nodes later in the list then skip their
        // links back to it.
        handledAt[IndexOf(*node)] = segmentQuery;
    }
    if (!best)
        return GetNearestNodeBySectors(position);
    const bool toIsNearer = Vector3::Distance(position, bestTo->Point) <= Vector3::Distance(position, bestFrom->Point);
    return toIsNearer ? bestTo : bestFrom;
}

bool GPSCalculator::IsPointOppositeRoad(const Vector3& point, const RoadMapPoint& closestNode,
                                        RoadMapPoint*& otherEndOfRoad) const
{
    otherEndOfRoad = nullptr;
    const Vector3 towardsNode = (closestNode.Point - point).Normalized();
    float best = 0.0f;
    for (const RoadMapLink& link : closestNode.links) {
        RoadMapPoint* other = LinkTarget(link);
        if (!other)
            continue;
        // Positive when the link leaves the node on the point's side, at less than 90 degrees, and
        // greatest for the road that points most directly at it. A point exactly on the node has
        // no direction and so finds no road.
        const float along = Vector3::Dot(towardsNode, (closestNode.Point - other->Point).Normalized());
        if (along > 0.0f && (along > best || !otherEndOfRoad)) {
            otherEndOfRoad = other;
            best = along;
        }
    }
    return otherEndOfRoad != nullptr;
}

Vector3 GPSCalculator::CalculateNearestPointOfRoad(const Vector3& target, const RoadMapPoint& closestRoadNode,
                                                   RoadMapPoint*& secondRoadNode) const
{
    if (!IsPointOppositeRoad(target, closestRoadNode, secondRoadNode))
        return closestRoadNode.Point;
    const Vector3& node = closestRoadNode.Point;
    const float off = DistanceBetweenPointAndLine(target, node, secondRoadNode->Point);
    const float away = Vector3::Distance(target, node);
    // Pythagoras: with the node at (0,0,0), the road along x and the target at (3,0,4), away is 5,
    // off is 4 and along is 3, so the result is (3,0,0). Rounding can make off slightly larger
    // than away; max keeps the root from turning into NaN.
    const float along = std::sqrt(std::max(0.0f, away * away - off * off));
    return node + (secondRoadNode->Point - node).Normalized() * along;
}

float GPSCalculator::DistanceBetweenPointAndLine(const Vector3& p, const Vector3& a, const Vector3& b)
{
    // Parallelogram area over its base. The ends must differ, or this divides by zero;
    // CalculateNearestPointOfRoad and DistanceBetweenPointAndSegment reach it only with a road of
    // some length.
    return Vector3::Cross(a - p, b - a).Magnitude() / (b - a).Magnitude();
}

bool GPSCalculator::IsThePointBetweenSegmentEnds(const Vector3& p, const Vector3& a, const Vector3& b)
{
    // Testing the angle at the nearer end is enough: the point's foot on the line lies in that
    // end's half, so it can only fall off beyond that end.
    const bool aNearer = Vector3::Distance(p, a) < Vector3::Distance(p, b);
    const Vector3& nearEnd = aNearer ? a : b;
    const Vector3& farEnd = aNearer ? b : a;
    // Below 90 degrees; a zero-length segment has no angle and nothing between its ends.
    return Vector3::Dot(farEnd - nearEnd, p - nearEnd) > 0.0f;
}

float GPSCalculator::DistanceBetweenPointAndSegment(const Vector3& p, const Vector3& a, const Vector3& b)
{
    if (IsThePointBetweenSegmentEnds(p, a, b))
        return DistanceBetweenPointAndLine(p, a, b);
    return std::min(Vector3::Distance(p, a), Vector3::Distance(p, b));
}

bool GPSCalculator::PlayerAndTargetOnSameRoad(const RoadMapPoint* p1, const RoadMapPoint* p2, const RoadMapPoint* t1,
                                              const RoadMapPoint* t2)
{
    if (!p1 || !p2 || !t1 || !t2)
        return false;
    return (t1 == p1 && t2 == p2) || (t2 == p1 && t1 == p2);
}

RoadMapPoint* GPSCalculator::GetNearestNodeByArrayTraversal(const Vector3& position) const
{
    RoadMapPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (RoadMapPoint& point : roadMapPoints) {
        const float distance = Vector3::Distance(position, point.Point);
        if (!best || distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    return best;
}

// Unlike the search by sectors this measures each point; one exactly on the radius counts.
void GPSCalculator::GetNodesInRadiusByArrayTraversal(const Vector3& center, float radius, Points& nodes) const
{
    nodes.clear();
    for (RoadMapPoint& point : roadMapPoints)
        if (Vector3::Distance(center, point.Point) <= radius)
            nodes.push_back(&point);
}

bool GPSCalculator::ToPositions(const std::vector<RoadMapPoint*>* path, bool inverted, GPSLine& line)
{
    line.PathFound = path != nullptr;
    if (!path)
        return false;
    std::vector<Vector3>& positions = line.PathArray;
    const std::size_t length = path->size();
    // One spare slot at each end for the caller to fill. A path S, M, G that is not inverted
    // becomes zero, G, M, S, zero.
    positions.resize(length + 2);
    positions.front() = positions.back() = Vector3::Zero();
    for (std::size_t i = 0; i < length; ++i)
        positions[i + 1] = (*path)[inverted ? i : length - 1 - i]->Point;
    return true;
}

void GPSCalculator::CalculatePath(const Vector3& playerPos, GPSLine& line, bool advancedLogic)
{
    PathFinderAlgorithm& finder = *line.PathFinderForLine;
    RoadMapPoint* start = advancedLogic ? GetNearestNodeGivenRoads(playerPos) : GetNearestNodeBySectors(playerPos);
    RoadMapPoint* goal = advancedLogic ? GetNearestNodeGivenRoads(line.TargetPos) : GetNearestNodeBySectors(line.TargetPos);
    if (!ToPositions(finder.GetPath(start, goal), finder.PathIsInverted(), line))
        return;
    if (advancedLogic) {
        AssembleAdvanced(playerPos, *start, *goal, line);
        return;
    }
    // Both ends repeat their neighbours.
    std::vector<Vector3>& positions = line.PathArray;
    // The path S, M, G ends up as G, G, M, S, S, as long as an advanced route over the same
    // points.
    positions.front() = positions[1];
    positions.back() = positions[positions.size() - 2];
}

void GPSCalculator::AssembleAdvanced(const Vector3& playerPos, RoadMapPoint& start, RoadMapPoint& goal, GPSLine& line) const
{
    std::vector<Vector3>& positions = line.PathArray;
    const std::size_t last = positions.size() - 1;
    // The player's end: on the road beside him, cutting out the way back to the start point when the route's
    // first step runs along that road anyway.
    RoadMapPoint* playerSecond = nullptr;
    const Vector3 playerRoadPos = CalculateNearestPointOfRoad(playerPos, start, playerSecond);
    // With the start at x 0, the next point at x 10 and the player beside x 3, the route would run
    // from 3 back to 0 and on to 10; putting 3 in the start's slot removes the detour.
    if (playerSecond && playerSecond->Point == positions[last - 2])
        positions[last - 1] = playerRoadPos;
    positions[last] = playerRoadPos;
    // The same at the target's end.
    RoadMapPoint* targetSecond = nullptr;
    const Vector3 targetRoadPos = CalculateNearestPointOfRoad(line.TargetPos, goal, targetSecond);
    if (targetSecond && targetSecond->Point == positions[2])
        positions[1] = targetRoadPos;
    positions[0] = targetRoadPos;
    // Both on one road: straight along it between the two projections.
    if (PlayerAndTargetOnSameRoad(&start, playerSecond, &goal, targetSecond)) {
        // With a path of just S and G on that road, the player's step has already overwritten the
        // S that the target's step compares with, so the target's cut is made here, giving T, T,
        // P, P with T and P the projections. When S and G are one point, both lines write the same
        // slot and the target's wins, leaving T, T, P.
        positions[last - 1] = playerRoadPos;
        positions[1] = targetRoadPos;
    }
}

} // namespace Game::MapStuff
