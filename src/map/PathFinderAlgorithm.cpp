/*
 * Remembers the last start and goal with their path, so that repeated requests for the same pair
 * skip the search.
 */
#include "src/map/PathFinderAlgorithm.h"

#include "engine/core/Log.h"

namespace Game::MapStuff {

void PathFinderAlgorithm::Init(std::span<RoadMapPoint> graph, bool)
{
    AllNodes = graph;
    SetNoPath();
    oldStart = oldGoal = nullptr;
}

void PathFinderAlgorithm::SetNoPath()
{
    path.clear();
    pathFound = false;
}

const PathFinderAlgorithm::Path* PathFinderAlgorithm::GetPath(RoadMapPoint* start, RoadMapPoint* goal)
{
    if (!start || !goal) {
        engine::Log::Error("null Node");
        return nullptr;
    }
    // A failed search is remembered too: the same pair returns null without another try until Init
    // or a different pair.
    if (start != oldStart || goal != oldGoal) {
        oldStart = start;
        oldGoal = goal;
        if (Algorithm(*start, *goal))
            ReconstructPath(*start, *goal);
        else
            SetNoPath();
    }
    return pathFound ? &path : nullptr;
}

} // namespace Game::MapStuff
