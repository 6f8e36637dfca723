/*
 * Picks random next points and lanes for movement over a road map, reading a point's links and
 * looking up their targets by index.
 */
#include "src/traffic/RoadRoute.h"

#include "src/traffic/RoadMap.h"

#include "engine/math/Random.h"

#include <algorithm>

namespace Game::Traffic {

RoadMapPoint* RoadRoute::BestDestinationPoint(RoadMap& map, const RoadMapPoint& point)
{
    if (point.links.empty())
        return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(point.links.size()));
    return map.PointAt(point.links[static_cast<std::size_t>(pick)].index);
}

int RoadRoute::LaneCountBetween(const RoadMapPoint& from, const RoadMapPoint& to)
{
    return std::max(1, std::min(from.LineCount, to.LineCount));
}

void RoadRoute::GetNextRoute(RoadMap& map, RoadMapPoint*& from, RoadMapPoint*& to, int& lane)
{
    if (!to || to->links.empty())
        return;
    const int count = static_cast<int>(to->links.size());
    int pick = engine::Random::Range(0, count);
    const int back = from ? map.IndexOf(*from) : -1;
    // The link after the way back takes over its chance: with 4 links it gets 2 in 4, the other
    // two 1 in 4 each. With a single link the remainder is 0, so the way back stays.
    if (to->links[static_cast<std::size_t>(pick)].index == back)
        pick = (pick + 1) % count;
    RoadMapPoint* next = map.PointAt(to->links[static_cast<std::size_t>(pick)].index);
    if (!next)
        return;
    from = to;
    to = next;
    // Here from is already the old to. Going from 2 lanes to 3 draws lane 1 or 2; on a plain road
    // lane 3 going onto 2 lanes becomes 2.
    if (from->LineCount < to->LineCount || from->links.size() != 2)
        lane = engine::Random::Range(1, LaneCountBetween(*from, *to) + 1);
    else
        lane = std::min(lane, to->LineCount);
}

} // namespace Game::Traffic
