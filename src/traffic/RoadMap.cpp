#include "src/traffic/RoadMap.h"

#include "engine/core/TypeOf.h"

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

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::RoadMap);
