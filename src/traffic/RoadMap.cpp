/*
 * Declares the fields of links and points to the engine and finds a point's index from its
 * address, so a copy of a point held elsewhere yields -1.
 */
#include "src/traffic/RoadMap.h"

#include "engine/core/TypeOf.h"

#include <functional>

namespace Game::Traffic {

void RoadMapLink::DeclareFields(engine::RecordFields<RoadMapLink>& f)
{
    f.Field("index", &RoadMapLink::index).Field("SpacerLineWidth", &RoadMapLink::SpacerLineWidth);
}

void RoadMapPoint::DeclareFields(engine::RecordFields<RoadMapPoint>& f)
{
    f.Field("Point", &RoadMapPoint::Point)
        .Field("links", &RoadMapPoint::links)
        .Field("LineCount", &RoadMapPoint::LineCount)
        .Field("SpeedLimit", &RoadMapPoint::SpeedLimit);
}

int RoadMap::IndexOf(const RoadMapPoint& point) const
{
    // std::less orders pointers even when they belong to different arrays, where the built-in
    // comparison guarantees no result.
    const std::less<const RoadMapPoint*> before;
    if (m_Details.empty() || before(&point, m_Details.data()) || !before(&point, m_Details.data() + m_Details.size()))
        return -1;
    return static_cast<int>(&point - m_Details.data());
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::RoadMap);
