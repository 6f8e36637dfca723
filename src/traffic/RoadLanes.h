#pragma once

#include "engine/math/Vector3.h"

namespace Game::Traffic {

class RoadMap;
struct RoadMapPoint;

// Sideways direction of a point's lanes and how much a bend stretches them.
struct LaneNormal {
    engine::Vector3 normal;
    float factor = 1.0f;
};

// Where a lane of a link starts and ends.
struct LaneEnds {
    engine::Vector3 start;
    engine::Vector3 end;
};

// Turns a link and a lane number into the lane's two ends: lanes run on the right of the travel direction,
// lane 1 nearest the centre line beyond the link's gap, along the bisector at bends and pulled back from
// crossroads so cars do not start inside the junction.
class RoadLanes {
public:
    // lineSize: the width of one lane; crossRoadOffset: the extra pull-back at crossroads; upShift: the lift of
    // both ends above the points.
    RoadLanes(float lineSize, float crossRoadOffset, float upShift)
        : lineSize(lineSize), crossRoadOffset(crossRoadOffset), upShift(upShift)
    {
    }

    // lane counts from 1.
    LaneEnds Lane(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lane) const;

    // At a plain road point (two links) the bisector of the two links, stretched by up to 1.41 at a right angle;
    // elsewhere the link's own normal.
    static LaneNormal LineNormal(const RoadMap& map, const RoadMapPoint& p, const RoadMapPoint& q);
    // Zero except at a crossroad (three links or more): back along d by s per lane of the crossroad.
    static engine::Vector3 CrossRoadShift(const RoadMapPoint& p, const engine::Vector3& d, float s);
    // The mean of the two directions' gaps, the one given when only one direction has it, else 0.
    static float CalculateSpacerLineWidth(const RoadMap& map, const RoadMapPoint& p, const RoadMapPoint& q);

private:
    float lineSize;
    float crossRoadOffset;
    float upShift;
};

} // namespace Game::Traffic
