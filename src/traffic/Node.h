#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

#include <limits>
#include <vector>

namespace Game::Traffic {

class Node;

// A way from one authoring node to another, with the gap beside the centre line (a median).
struct NodeLink {
    engine::Ref<Node> Link;
    float SpacerLineWidth = 0.0f;

    static void DeclareFields(engine::RecordFields<NodeLink>& f);
};

// A point of the road or sidewalk graph as it is drawn in the scene, baked into a map by the preprocessor.
class Node : public engine::Component {
public:
    int LineCount = 1;
    float SpeedLimit = std::numeric_limits<float>::infinity();
    float DebugSize = 10.0f;
    engine::Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    engine::Color LineColor{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<engine::Ref<Node>> Links; // the old form of links, turned into NodeLinks by the repair
    std::vector<NodeLink> NodeLinks;

    std::vector<Node*> GetLinkedNodesList() const;
    // The gap of the first link to the node, else 0.
    float GetSpaceLineWidthToNode(const Node* node) const;

    static void Declare(engine::Declaration<Node>& d);
};

// The editor's helpers for node graphs.
class NodeHelper : public engine::Component {
public:
    // The first link to `node` in the list; null when none leads there.
    static const NodeLink* FindLink(const Node* node, const std::vector<NodeLink>& links);

    static void Declare(engine::Declaration<NodeHelper>&) {}
};

} // namespace Game::Traffic
