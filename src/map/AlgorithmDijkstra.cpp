/*
 * Labels the road points reachable from a goal with their distance and next step, then reads a
 * path off those labels. Algorithm must run before ReconstructPath. The labels live in the points
 * while currentGoal is kept here, so nothing else may write this line's fields between calls for
 * the same goal.
 */
#include "src/map/AlgorithmDijkstra.h"

#include "src/traffic/RoadMap.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace Game::MapStuff {

using Traffic::RoadMapPoint;

void AlgorithmDijkstra::Init(std::span<RoadMapPoint> graph, bool qwestLine)
{
    PathFinderAlgorithm::Init(graph, qwestLine);
    qwest = qwestLine;
    // Forces a fresh search: the new graph's points need not hold labels towards the old goal.
    currentGoal = nullptr;
}

bool AlgorithmDijkstra::Algorithm(RoadMapPoint& start, RoadMapPoint& goal)
{
    RecalculateLabels(goal);
    return std::isfinite(Distance(start));
}

void AlgorithmDijkstra::RecalculateLabels(RoadMapPoint& goal)
{
    if (&goal == currentGoal)
        return; // the stored distances are still towards this goal
    currentGoal = &goal;
    for (RoadMapPoint& point : AllNodes) {
        Distance(point) = std::numeric_limits<float>::infinity();
        NextPoint(point) = nullptr;
    }
    Distance(goal) = 0.0f;
    heap.Clear();
    heap.AddItem({0.0f, &goal});
    const auto count = static_cast<int>(AllNodes.size());
    while (!heap.IsEmpty()) {
        const Label label = heap.ExtractRootItem();
        RoadMapPoint& point = *label.Node;
        // For example, a point queued at 7 and later at 5 is in the heap twice; the 7 comes out
        // second and is dropped, as this heap has no way to lower an entry.
        if (label.Distance > Distance(point))
            continue; // outdated: the point was reached shorter since
        for (const Traffic::RoadMapLink& link : point.links) {
            if (link.index < 0 || link.index >= count)
                continue; // reported at the hand-over
            RoadMapPoint& neighbour = AllNodes[static_cast<std::size_t>(link.index)];
            float candidate = label.Distance + engine::Vector3::Distance(point.Point, neighbour.Point);
            if (candidate == Distance(point))
                candidate += MinDifference;
            if (candidate < Distance(neighbour)) {
                Distance(neighbour) = candidate;
                NextPoint(neighbour) = &point;
                heap.AddItem({candidate, &neighbour});
            }
        }
    }
}

void AlgorithmDijkstra::ReconstructPath(RoadMapPoint& start, RoadMapPoint& goal)
{
    path.clear();
    for (RoadMapPoint* current = &start; current != &goal; current = NextPoint(*current)) {
        if (!current) {
            SetNoPath(); // the chain ends short of the goal: the fields are not towards it
            return;
        }
        // The goal is not counted, so the longest path has 1000 points before it, 1001 in all.
        if (path.size() == static_cast<std::size_t>(MaxCycleDurability)) {
            engine::Log::Error("Endless cycle!");
            SetNoPath();
            return;
        }
        path.push_back(current);
    }
    path.push_back(&goal);
    pathFound = true;
}

} // namespace Game::MapStuff
