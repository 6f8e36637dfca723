#pragma once

#include "src/traffic/RoadMap.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Game::Traffic {

class Node;
struct RoadPoint;

// A baked link: the point it leads to and the gap beside the centre line.
struct RoadLink {
    RoadPoint* Link = nullptr;
    float SpacerLineWidth = 0.0f;
};

// A point while the graph is baked.
struct RoadPoint {
    engine::Vector3 Point;
    std::vector<RoadLink> RoadLinks;
    int LineCount = 1;
    float SpeedLimit = std::numeric_limits<float>::max();

    // The gap of the first link to the point, else 0.
    float GetSpaceLineWidthToNode(const RoadPoint* point) const;
};

// Bakes a graph of scene nodes into a road map: every node reached from the given ones becomes a point with its
// links in order, and links longer than the traffic manager's NodesMaxDistance are split into equal pieces.
class RoadMapPreprocessor : public engine::Component {
public:
    engine::Ref<RoadMap> m_RoadMapCars;
    engine::Ref<RoadMap> m_RoadMapPedestrians;

    // The baked points; none (with one line naming the node) when the graph cannot be baked: a node linked to
    // one without links, to no node, or a link that is not returned.
    std::vector<RoadMapPoint> PrebuildRoadPoints(std::span<Node* const> nodes);
    // Bakes the nodes into the map; a graph that fails leaves the map as it was. True when it was written.
    bool BakeInto(std::span<Node* const> nodes, RoadMap& map);
    // Drops links to no node or to the node itself and adds the missing way back of every link.
    static void CureNodes(std::span<Node* const> nodes);

    static void Declare(engine::Declaration<RoadMapPreprocessor>& d);

private:
    bool NodeBypass(Node& node);
    bool RoadPointDistanceBypass();
    void Split(RoadPoint& from, RoadLink& link, RoadLink& back);
    std::vector<RoadMapPoint> Convert() const;
    RoadPoint& NewPoint();

    std::vector<std::unique_ptr<RoadPoint>> points; // in the order they were made: their indices in the map
    std::set<const Node*> usedNodes;
    std::set<const RoadPoint*> usedRPs;
    std::map<const Node*, RoadPoint*> nodeToPoints;
    std::optional<std::string> fault;
};

} // namespace Game::Traffic
