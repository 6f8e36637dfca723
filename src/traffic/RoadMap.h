#pragma once

#include "engine/math/Vector3.h"
#include "src/core/BaseListScriptable.h"

#include <limits>
#include <span>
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

    // The GPS's route scratch, one set towards the quest target and one towards the player's own mark; written
    // at run time only, never read from or saved to the asset.
    float DijkstraDistQwest = 0.0f;
    float DijkstraDistUser = 0.0f;
    RoadMapPoint* NextPointToQwest = nullptr;
    RoadMapPoint* NextPointToUserpoint = nullptr;

    static void DeclareFields(engine::RecordFields<RoadMapPoint>& f);
};

// A baked road or sidewalk graph; a point's place in the list is its index. The city's are the assets
// "Config/RoadMapCars" and "Config/RoadMapPedestrians".
class RoadMap : public BaseListScriptable<RoadMapPoint> {
public:
    // The point a link leads to; null for an index outside the map.
    RoadMapPoint* PointAt(int index) { return index >= 0 && index < Count() ? &m_Details[static_cast<std::size_t>(index)] : nullptr; }
    const RoadMapPoint* PointAt(int index) const { return const_cast<RoadMap*>(this)->PointAt(index); }
    // Every point in map order.
    std::span<RoadMapPoint> Points() { return m_Details; }
    // The point's place in this map; -1 for a point of another map.
    int IndexOf(const RoadMapPoint& point) const;

    static void Declare(engine::Declaration<RoadMap>& d) { d.Inherit<BaseListScriptable<RoadMapPoint>>(); }
};

} // namespace Game::Traffic
