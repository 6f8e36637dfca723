/*
 * Computes a lane's two end positions from the points at both ends of its link. Lane takes the
 * sideways direction at each end from LineNormal, the gap from CalculateSpacerLineWidth and the
 * pull-back from CrossRoadShift, then adds them up. The points must be references into the given
 * map, since their indices are found by address.
 */
#include "src/traffic/RoadLanes.h"

#include "src/traffic/RoadMap.h"

#include <algorithm>

namespace Game::Traffic {

namespace {

const RoadMapLink* FirstLinkTo(const RoadMap& map, const RoadMapPoint& p, const RoadMapPoint& q)
{
    const int target = map.IndexOf(q);
    for (const RoadMapLink& link : p.links)
        if (link.index == target)
            return &link;
    return nullptr;
}

} // namespace

LaneNormal RoadLanes::LineNormal(const RoadMap& map, const RoadMapPoint& p, const RoadMapPoint& q)
{
    const engine::Vector3 a = (p.Point - q.Point).Normalized();
    // Both unit vectors run along the road through p, so their sum points along the bisector. The
    // stretch is the length of a - b, but at least 1: a straight road gives 0 and so 1, a right
    // angle about 1.41.
    if (p.links.size() == 2) {
        const int toQ = map.IndexOf(q);
        const RoadMapLink& other = p.links[0].index == toQ ? p.links[1] : p.links[0];
        if (const RoadMapPoint* r = map.PointAt(other.index)) {
            const engine::Vector3 b = (r->Point - p.Point).Normalized();
            return {engine::Vector3::Cross((a + b).Normalized(), engine::Vector3::Up()), std::max(1.0f, (a - b).Magnitude())};
        }
    }
    return {engine::Vector3::Cross(a, engine::Vector3::Up()), 1.0f};
}

engine::Vector3 RoadLanes::CrossRoadShift(const RoadMapPoint& p, const engine::Vector3& d, float s)
{
    if (p.links.size() < 3)
        return engine::Vector3::Zero();
    return d * s * static_cast<float>(p.LineCount);
}

float RoadLanes::CalculateSpacerLineWidth(const RoadMap& map, const RoadMapPoint& p, const RoadMapPoint& q)
{
    const RoadMapLink* there = FirstLinkTo(map, p, q);
    const RoadMapLink* back = FirstLinkTo(map, q, p);
    if (there && back)
        return (there->SpacerLineWidth + back->SpacerLineWidth) * 0.5f;
    if (there)
        return there->SpacerLineWidth;
    return back ? back->SpacerLineWidth : 0.0f;
}

LaneEnds RoadLanes::Lane(const RoadMap& map, const RoadMapPoint& from, const RoadMapPoint& to, int lane) const
{
    const engine::Vector3 d = (to.Point - from.Point).Normalized();
    const float w = lineSize;
    const float s = lineSize + crossRoadOffset;
    const float g = CalculateSpacerLineWidth(map, from, to);
    // Distance to the middle of the lane: with a lineSize of 4, lane 1 lies 2 from the gap and
    // lane 2 lies 6.
    const float across = w * (static_cast<float>(lane) - 0.5f);
    const LaneNormal atTo = LineNormal(map, to, from);
    const LaneNormal atFrom = LineNormal(map, from, to);
    const engine::Vector3 lift(0.0f, upShift, 0.0f);
    LaneEnds ends;
    // The two LineNormal calls look along the link in opposite directions, so their normals are
    // opposed; the minus here and the plus below put both ends on the same side.
    ends.end = to.Point - CrossRoadShift(to, d, s) - (atTo.normal * across * atTo.factor + atTo.normal * g) + lift;
    ends.start = from.Point + CrossRoadShift(from, d, s) + (atFrom.normal * across * atFrom.factor + atFrom.normal * g) + lift;
    return ends;
}

} // namespace Game::Traffic
