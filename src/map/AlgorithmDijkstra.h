#pragma once

#include "src/map/BinaryMinHeap.h"
#include "src/map/PathFinderAlgorithm.h"
#include "src/traffic/RoadMap.h"

namespace Game::MapStuff {

// The shortest routes towards one goal, searched backwards from the goal along the map's links. Each point
// keeps its distance to the goal and the neighbour one step nearer in its route fields (the quest route's or
// the user mark's), so a new start towards the same goal only walks those fields.
class AlgorithmDijkstra final : public PathFinderAlgorithm {
public:
    // Added to a zero-length link, so distances grow strictly along every chain and no chain loops.
    static constexpr float MinDifference = 0.0001f;
    // The longest chain a path is walked along before it is taken for a loop.
    static constexpr int MaxCycleDurability = 1000;

    // Plain members (no initialisers), so the heap can hold labels while this class is still being declared;
    // Label{} is zero.
    struct Label {
        float Distance;
        RoadMapPoint* Node;

        int CompareTo(const Label& other) const { return Distance < other.Distance ? -1 : other.Distance < Distance ? 1 : 0; }
    };

    bool PathIsInverted() const override { return false; }
    void Init(std::span<RoadMapPoint> graph, bool qwest) override;
    bool Algorithm(RoadMapPoint& start, RoadMapPoint& goal) override;
    void ReconstructPath(RoadMapPoint& start, RoadMapPoint& goal) override;

private:
    // This line's route fields of a point.
    float& Distance(RoadMapPoint& point) const { return qwest ? point.DijkstraDistQwest : point.DijkstraDistUser; }
    RoadMapPoint*& NextPoint(RoadMapPoint& point) const { return qwest ? point.NextPointToQwest : point.NextPointToUserpoint; }
    void RecalculateLabels(RoadMapPoint& goal);

    RoadMapPoint* currentGoal = nullptr;
    bool qwest = false; // which route fields: the quest route's or the user mark's
    BinaryMinHeap<Label> heap;
};

} // namespace Game::MapStuff
