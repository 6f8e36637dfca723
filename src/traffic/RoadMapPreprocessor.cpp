/*
 * Turns a graph of scene nodes into the flat point list of a road map. PrebuildRoadPoints walks
 * the nodes depth first into temporary RoadPoints joined by pointers, then checks that links are
 * returned and splits the long ones, and finally has Convert replace the pointers by indices. The
 * first problem found is put in fault, which stops the later steps. CureNodes works on the scene
 * nodes themselves and can run beforehand to remove some of these faults.
 */
#include "src/traffic/RoadMapPreprocessor.h"

#include "src/traffic/Node.h"
#include "src/traffic/TrafficManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <cmath>

namespace Game::Traffic {

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* point) const
{
    for (const RoadLink& link : RoadLinks)
        if (link.Link == point)
            return link.SpacerLineWidth;
    return 0.0f;
}

RoadPoint& RoadMapPreprocessor::NewPoint()
{
    // Each point has its own heap allocation, so references and RoadLink pointers to it stay valid
    // while the vector grows.
    points.push_back(std::make_unique<RoadPoint>());
    return *points.back();
}

std::vector<RoadMapPoint> RoadMapPreprocessor::PrebuildRoadPoints(std::span<Node* const> nodes)
{
    points.clear();
    usedNodes.clear();
    usedRPs.clear();
    nodeToPoints.clear();
    fault.reset();
    for (Node* node : nodes)
        if (node && !NodeBypass(*node))
            break;
    if (!fault)
        RoadPointDistanceBypass();
    if (fault) {
        engine::Log::Error("Road map bake refused: {}", *fault);
        return {};
    }
    return Convert();
}

bool RoadMapPreprocessor::NodeBypass(Node& node)
{
    // A node without links gets no point and is no fault by itself; a node that links to it finds
    // it missing from nodeToPoints and sets the fault.
    if (usedNodes.contains(&node) || node.NodeLinks.empty())
        return true;
    usedNodes.insert(&node);
    RoadPoint& point = NewPoint();
    point.Point = node.transform().Position();
    point.LineCount = node.LineCount;
    point.SpeedLimit = std::isinf(node.SpeedLimit) ? std::numeric_limits<float>::max() : node.SpeedLimit;
    point.RoadLinks.resize(node.NodeLinks.size());
    // The node is entered in usedNodes and here before its links are followed, so a ring that
    // leads back to it stops the recursion and still finds its point.
    nodeToPoints[&node] = &point;
    for (std::size_t i = 0; i < node.NodeLinks.size(); ++i) {
        Node* target = node.NodeLinks[i].Link.Get();
        if (!target) {
            fault = "node '" + node.gameObject().Name() + "' links to no node";
            return false;
        }
        if (!NodeBypass(*target))
            return false;
        const auto found = nodeToPoints.find(target);
        if (found == nodeToPoints.end()) {
            fault = "node '" + node.gameObject().Name() + "' links to '" + target->gameObject().Name() + "', which has no links";
            return false;
        }
        point.RoadLinks[i] = {found->second, node.GetSpaceLineWidthToNode(target)};
    }
    return true;
}

bool RoadMapPreprocessor::RoadPointDistanceBypass()
{
    // Points made by a split are appended and already short; each link pair is split once, from the point that
    // comes first. Every link must have its way back, or lanes would run one way only.
    const std::size_t original = points.size();
    for (std::size_t i = 0; i < original; ++i) {
        RoadPoint& from = *points[i];
        usedRPs.insert(&from);
        for (RoadLink& link : from.RoadLinks) {
            RoadPoint& to = *link.Link;
            RoadLink* back = nullptr;
            for (RoadLink& candidate : to.RoadLinks)
                if (candidate.Link == &from) {
                    back = &candidate;
                    break;
                }
            if (!back) {
                fault = "the link from the point at " + engine::ToString(from.Point) + " to the point at " +
                        engine::ToString(to.Point) + " is not returned";
                return false;
            }
            if (!usedRPs.contains(&to) && engine::Vector3::Distance(from.Point, to.Point) > TrafficManager::NodesMaxDistance)
                Split(from, link, *back);
        }
    }
    return true;
}

// The link must be longer than NodesMaxDistance, so that at least one point is made; otherwise
// first would stay null and the last push would grow the list the caller is iterating.
void RoadMapPreprocessor::Split(RoadPoint& from, RoadLink& link, RoadLink& back)
{
    RoadPoint& to = *link.Link;
    const float distance = engine::Vector3::Distance(from.Point, to.Point);
    // With a maximum of 50, a length of 120 gives 2 new points and 3 steps of 40; exactly 100 also
    // gives 2, with steps of about 33.3.
    const int pieces = static_cast<int>(distance / TrafficManager::NodesMaxDistance);
    const engine::Vector3 step = (to.Point - from.Point).Normalized() * (distance / static_cast<float>(pieces + 1));
    // Widths of 2 and 4 give the new points' links a width of 3, while link and back keep their
    // own.
    const float spacer = (link.SpacerLineWidth + back.SpacerLineWidth) * 0.5f;
    RoadPoint* previous = &from;
    RoadPoint* first = nullptr;
    for (int n = 1; n <= pieces; ++n) {
        RoadPoint& made = NewPoint();
        made.Point = from.Point + step * static_cast<float>(n);
        made.LineCount = from.LineCount;
        // Each new point ends up with two links, one each way, so RoadLanes treats it as a plain
        // road point.
        made.RoadLinks.push_back({previous, spacer});
        usedRPs.insert(&made);
        if (previous != &from)
            previous->RoadLinks.push_back({&made, spacer});
        else
            first = &made;
        previous = &made;
    }
    previous->RoadLinks.push_back({&to, spacer});
    // Both old ends now lead to their nearest new point, which links back to them, so the way-back
    // check still holds when the far point's turn comes.
    link.Link = first;
    back.Link = previous;
}

std::vector<RoadMapPoint> RoadMapPreprocessor::Convert() const
{
    std::map<const RoadPoint*, int> index;
    for (std::size_t i = 0; i < points.size(); ++i)
        index[points[i].get()] = static_cast<int>(i);
    std::vector<RoadMapPoint> baked;
    baked.reserve(points.size());
    for (const auto& point : points) {
        RoadMapPoint& out = baked.emplace_back();
        out.Point = point->Point;
        out.LineCount = point->LineCount;
        out.SpeedLimit = point->SpeedLimit;
        for (const RoadLink& link : point->RoadLinks)
            out.links.push_back({index.at(link.Link), link.SpacerLineWidth});
    }
    return baked;
}

bool RoadMapPreprocessor::BakeInto(std::span<Node* const> nodes, RoadMap& map)
{
    std::vector<RoadMapPoint> baked = PrebuildRoadPoints(nodes);
    if (fault)
        return false;
    // The map is cleared only after the bake has succeeded. An empty node list is no fault and
    // leaves an empty map.
    map.Clear();
    for (RoadMapPoint& point : baked)
        map.Add(std::move(point));
    return true;
}

void RoadMapPreprocessor::CureNodes(std::span<Node* const> nodes)
{
    for (Node* node : nodes) {
        if (!node)
            continue;
        // Null links must go first because the loop below dereferences each one, and self links
        // because adding to the node's own list would invalidate the loop over it.
        std::erase_if(node->NodeLinks, [node](const NodeLink& link) { return !link.Link || link.Link.Get() == node; });
        for (const NodeLink& link : node->NodeLinks)
            if (!NodeHelper::FindLink(node, link.Link->NodeLinks))
                link.Link->NodeLinks.push_back({node, link.SpacerLineWidth});
    }
}

void RoadMapPreprocessor::Declare(engine::Declaration<RoadMapPreprocessor>& d)
{
    d.Field("m_RoadMapCars", &RoadMapPreprocessor::m_RoadMapCars).Field("m_RoadMapPedestrians", &RoadMapPreprocessor::m_RoadMapPedestrians);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::RoadMapPreprocessor);
