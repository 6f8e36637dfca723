#pragma once

#include <span>
#include <vector>

namespace Game::Traffic {
struct RoadMapPoint;
}

namespace Game::MapStuff {

// A route search over the vehicle road map. It answers an unchanged (start, goal) request from the path it
// found last, without searching again.
class PathFinderAlgorithm {
public:
    using RoadMapPoint = Traffic::RoadMapPoint;
    using Path = std::vector<RoadMapPoint*>;

    virtual ~PathFinderAlgorithm() = default;

    // Whether a path runs from the goal to the start rather than from the start to the goal.
    virtual bool PathIsInverted() const = 0;
    // The whole road map, a link's index being a place in it; `qwest` picks the route fields of the quest route.
    virtual void Init(std::span<RoadMapPoint> graph, bool qwest);
    // Searches towards `goal`; true when `start` can reach it.
    virtual bool Algorithm(RoadMapPoint& start, RoadMapPoint& goal) = 0;
    // Makes the path from what the last search left.
    virtual void ReconstructPath(RoadMapPoint& start, RoadMapPoint& goal) = 0;

    // The points from start to goal; null when there is none, and (with "null Node" logged) when either end is
    // missing, as it is on an empty map.
    const Path* GetPath(RoadMapPoint* start, RoadMapPoint* goal);

    std::span<RoadMapPoint> AllNodes;

protected:
    void SetNoPath();

    Path path;
    bool pathFound = false;
    RoadMapPoint* oldStart = nullptr;
    RoadMapPoint* oldGoal = nullptr;
};

} // namespace Game::MapStuff
