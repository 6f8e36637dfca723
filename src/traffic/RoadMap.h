#pragma once

#include "engine/math/Vector3.h"
#include "src/core/BaseListScriptable.h"

#include <limits>
#include <vector>

namespace Game::Traffic {

// One way from a point to another of the same map.
struct RoadMapLink {
    int index = 0;                // the target point's place in the map
    float SpacerLineWidth = 0.0f; // extra gap between the centre line and lane 1, such as a median

    static void DeclareFields(engine::RecordFields<RoadMapLink>& f);
};

struct RoadMapPoint {
    engine::Vector3 Point;
    std::vector<RoadMapLink> links; // a baked map links both ways
    int LineCount = 1;              // lanes per direction
    float SpeedLimit = std::numeric_limits<float>::max(); // km/h; the largest float means none

    static void DeclareFields(engine::RecordFields<RoadMapPoint>& f);
};

// A baked road or sidewalk graph; a point's place in the list is its index. The city's are the assets
// "Config/RoadMapCars" and "Config/RoadMapPedestrians".
class RoadMap : public BaseListScriptable<RoadMapPoint> {
public:
    static void Declare(engine::Declaration<RoadMap>& d) { d.Inherit<BaseListScriptable<RoadMapPoint>>(); }
};

} // namespace Game::Traffic
