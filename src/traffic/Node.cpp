/*
 * Answers questions about the outgoing links of a drawn graph point. The gap lookup goes through
 * NodeHelper's search, while the node list is built straight from NodeLinks.
 */
#include "src/traffic/Node.h"

#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

void NodeLink::DeclareFields(engine::RecordFields<NodeLink>& f)
{
    f.Field("Link", &NodeLink::Link).Field("SpacerLineWidth", &NodeLink::SpacerLineWidth);
}

std::vector<Node*> Node::GetLinkedNodesList() const
{
    // The result matches NodeLinks in length and order, so a link without a node leaves a null
    // entry that callers must expect.
    std::vector<Node*> nodes;
    for (const NodeLink& link : NodeLinks)
        nodes.push_back(link.Link.Get());
    return nodes;
}

float Node::GetSpaceLineWidthToNode(const Node* node) const
{
    const NodeLink* link = NodeHelper::FindLink(node, NodeLinks);
    // A result of 0 can mean either no link or a link without a gap.
    return link ? link->SpacerLineWidth : 0.0f;
}

void Node::Declare(engine::Declaration<Node>& d)
{
    d.Field("LineCount", &Node::LineCount)
        .Field("SpeedLimit", &Node::SpeedLimit)
        .Field("DebugSize", &Node::DebugSize)
        .Field("DebugColor", &Node::DebugColor)
        .Field("LineColor", &Node::LineColor)
        .Field("Links", &Node::Links)
        .Field("NodeLinks", &Node::NodeLinks);
}

const NodeLink* NodeHelper::FindLink(const Node* node, const std::vector<NodeLink>& links)
{
    for (const NodeLink& link : links)
        if (link.Link.Get() == node)
            return &link;
    return nullptr;
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::Node);
ENGINE_REGISTER_TYPE(Game::Traffic::NodeHelper);
