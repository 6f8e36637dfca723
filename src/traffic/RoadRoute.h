#pragma once

namespace Game::Traffic {

class RoadMap;
struct RoadMapPoint;

// The random routes traffic and pedestrians take over a map, one link at a time.
class RoadRoute {
public:
    // The point of a uniformly random link of `point`; null when it has none that leads to a point of the map.
    static RoadMapPoint* BestDestinationPoint(RoadMap& map, const RoadMapPoint& point);
    // Steps one link on: a random link of `to` other than the way back (a dead end turns back), then the lane:
    // kept along a plain road, chosen anew at crossroads, ends and where the road widens. `to` without a link to
    // a point of the map leaves all three as they are.
    static void GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& lane);
    // The lanes a car may take from `from` to `to`: the smaller of the two points' counts, since a junction
    // counts the lanes of its widest road and its narrow streets have fewer.
    static int LaneCountBetween(const RoadMapPoint& from, const RoadMapPoint& to);
};

} // namespace Game::Traffic
