/*
 * Checks how Node objects placed in a scene become the points of a road map, and how the tools
 * around them repair links and undo placing. Place makes a node and records it in the fixture's
 * list, Link joins two nodes in both directions, and Bake hands the list to a preprocessor that is
 * created on first use. Baked links name their targets by index in the result, so the tests follow
 * indexes to walk the graph. Links pushed by hand, without Link, produce the one-way cases that
 * baking refuses and curing mends.
 */
#include "support/EngineTest.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/traffic/Node.h"
#include "src/traffic/RoadMapPreprocessor.h"
#include "src/traffic/TrafficManager.h"
#include "src/traffic/TrafficPointClick.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using Game::Traffic::Node;
using Game::Traffic::RoadMapPoint;
using Game::Traffic::RoadMapPreprocessor;
using Game::Traffic::TrafficManager;
using Game::Traffic::TrafficPointClick;
using traffic_testing::ExpectNear;
using traffic_testing::MapBuilder;

namespace {

// Nodes placed in the scene under one parent, as the authoring tool leaves them.
class RoadMapBakeTest : public EngineTest {
protected:
    RoadMapBakeTest() : parent(GameObject::Create("VehicleNodes")) {}

    // Appends to nodes in the order of the calls, which is the order the preprocessor receives.
    // The parent is set before the position, so the given place is where the node ends up whatever
    // the parent's transform.
    Node* Place(const std::string& name, const Vector3& at, int lanes = 1)
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform());
        object->transform().SetPosition(at);
        auto* node = object->AddComponent<Node>();
        node->LineCount = lanes;
        nodes.push_back(node);
        return node;
    }
    // Writes one entry on each node. The gaps are given separately because the two directions may
    // differ.
    static void Link(Node* a, Node* b, float spacer = 0.0f, float back = 0.0f)
    {
        a->NodeLinks.push_back({b, spacer});
        b->NodeLinks.push_back({a, back});
    }
    std::vector<RoadMapPoint> Bake() { return preprocessor().PrebuildRoadPoints(nodes); }
    // Created on the first call and reused after that, so tests that never bake leave no extra
    // object in the scene.
    RoadMapPreprocessor& preprocessor()
    {
        if (!baker)
            baker = GameObject::Create("Preprocessor")->AddComponent<RoadMapPreprocessor>();
        return *baker;
    }

    GameObject* parent;
    // Plain pointers that own nothing: clearing the list leaves the objects in the scene, and a
    // destroyed node has to be taken out by hand.
    std::vector<Node*> nodes;
    RoadMapPreprocessor* baker = nullptr;
};

TEST_F(RoadMapBakeTest, NodesBecomePointsDepthFirstWithTheirLinksInOrder)
{
    Node* a = Place("A", {0, 0, 0}, 2);
    Node* b = Place("B", {0, 0, 30});
    Node* c = Place("C", {30, 0, 30});
    a->SpeedLimit = 40.0f;
    Link(a, b, 1.0f, 1.0f);
    Link(b, c);
    const std::vector<RoadMapPoint> baked = Bake();
    ASSERT_EQ(baked.size(), 3u);
    EXPECT_EQ(baked[0].Point, Vector3(0, 0, 0));
    EXPECT_EQ(baked[0].LineCount, 2);
    EXPECT_FLOAT_EQ(baked[0].SpeedLimit, 40.0f);
    EXPECT_EQ(baked[1].SpeedLimit, std::numeric_limits<float>::max()); // no limit is the largest float
    ASSERT_EQ(baked[1].links.size(), 2u);
    // B lists A before C because Link(a, b) ran before Link(b, c). The indexes follow the walk
    // from A to B to C: 0, 1, 2.
    EXPECT_EQ(baked[1].links[0].index, 0);
    EXPECT_FLOAT_EQ(baked[1].links[0].SpacerLineWidth, 1.0f);
    EXPECT_EQ(baked[1].links[1].index, 2);
}

TEST_F(RoadMapBakeTest, ALongLinkIsSplitIntoEqualPiecesAndOneOfFiftyIsNot)
{
    struct Case {
        float length;
        int newPoints;
    };
    // A link gets the fewest equal pieces that are no longer than 50: 120 gives three of 40 with
    // two new points, 50 stays whole, and 50.5 gives two of 25.25 with one new point.
    for (const Case& c : {Case{120, 2}, Case{50, 0}, Case{50.5f, 1}}) {
        SCOPED_TRACE(c.length);
        // The nodes of the previous case stay in the scene but are no longer in the list, so they
        // are not baked.
        nodes.clear();
        Node* a = Place("A", {0, 0, 0}, 3);
        Node* b = Place("B", {0, 0, c.length});
        // Different gaps each way, so that the new points can show the mean, (1 + 3) / 2 = 2.
        Link(a, b, 1.0f, 3.0f);
        const std::vector<RoadMapPoint> baked = Bake();
        ASSERT_EQ(static_cast<int>(baked.size()), 2 + c.newPoints);
        const float piece = c.length / static_cast<float>(c.newPoints + 1);
        // walk from A to B: every piece as long, the new points with A's lanes and the mean gap both ways (A and
        // B keep their own)
        int at = 0;
        int previous = -1;
        for (int step = 0; step <= c.newPoints; ++step) {
            const RoadMapPoint& point = baked[static_cast<std::size_t>(at)];
            // Takes the link that does not lead back. At A previous is -1, which matches no index,
            // so its only link is used; the loop ends before it would step on from B.
            const int next = point.links[0].index == previous ? point.links[1].index : point.links[0].index;
            EXPECT_NEAR(Vector3::Distance(point.Point, baked[static_cast<std::size_t>(next)].Point), piece, 1e-3f);
            if (step > 0) {
                EXPECT_FLOAT_EQ(point.links[0].SpacerLineWidth, 2.0f);
                EXPECT_FLOAT_EQ(point.links[1].SpacerLineWidth, 2.0f);
                EXPECT_EQ(point.LineCount, 3);
                EXPECT_EQ(point.links.size(), 2u);
            }
            previous = at;
            at = next;
        }
        // B keeps index 1 even when the link is split, because the new points come after the
        // placed nodes.
        EXPECT_EQ(at, 1) << "the walk ends at B";
    }
}

TEST_F(RoadMapBakeTest, AGraphThatCannotBeBakedIsRefusedNamingTheNodeAndTheMapStays)
{
    MapBuilder map;
    // A map that is already filled, at places the nodes below do not use, so a refused bake can be
    // seen to leave it alone.
    map.Link(map.Point({1, 0, 1}), map.Point({1, 0, 9}));
    struct Case {
        const char* fault;
        std::string message;
    };
    const Case cases[] = {
        {"linked to a node without links", "Road map bake refused: node 'A' links to 'Lonely', which has no links"},
        {"a link not returned",
         "Road map bake refused: the link from the point at (0.00, 0.00, 0.00) to the point at (0.00, 0.00, 120.00) is not returned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        nodes.clear();
        Node* a = Place("A", {0, 0, 0});
        // The expected message selects the case. Lonely has no links at all; B is linked with D,
        // so it passes that check and fails only because it has no link back to A.
        Node* b = Place(c.message.find("Lonely") != std::string::npos ? "Lonely" : "B", {0, 0, 120});
        a->NodeLinks.push_back({b, 0.0f});
        if (c.message.find("Lonely") == std::string::npos) {
            Node* d = Place("D", {30, 0, 120});
            Link(b, d);
        }
        LogCapture log;
        EXPECT_FALSE(preprocessor().BakeInto(nodes, map.Map()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_EQ(map.Map().Count(), 2);
    }
    nodes.clear();
    Node* a = Place("A", {0, 0, 0});
    Link(a, Place("B", {0, 0, 10}));
    EXPECT_TRUE(preprocessor().BakeInto(nodes, map.Map()));
    ASSERT_EQ(map.Map().Count(), 2);
    // The old map also had two points, so the count alone proves nothing. Its second point was at
    // (1, 0, 9), and this position shows that the map was replaced.
    EXPECT_EQ(map[1].Point, Vector3(0, 0, 10));
}

TEST_F(RoadMapBakeTest, CuringDropsBadLinksAndAddsTheWaysBack)
{
    Node* a = Place("A", {0, 0, 0});
    Node* b = Place("B", {0, 0, 10});
    Node* gone = Place("Gone", {0, 0, 20});
    // One good link with a gap of 2, one from the node to itself, and one to a node that is about
    // to be destroyed; only the first may survive.
    a->NodeLinks = {{b, 2.0f}, {a, 0.0f}, {gone, 0.0f}};
    Object::DestroyImmediate(&gone->gameObject());
    // Takes the pointer to the destroyed node out of the list before CureNodes reads it.
    nodes.pop_back();
    RoadMapPreprocessor::CureNodes(nodes);
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.Get(), b);
    ASSERT_EQ(b->NodeLinks.size(), 1u);
    EXPECT_EQ(b->NodeLinks[0].Link.Get(), a);
    // The way back that was added copies the gap of the link it answers.
    EXPECT_FLOAT_EQ(b->NodeLinks[0].SpacerLineWidth, 2.0f);
    RoadMapPreprocessor::CureNodes(nodes); // nothing more to cure
    // A second run finds the way back in place and must not add it twice.
    EXPECT_EQ(b->NodeLinks.size(), 1u);
}

TEST_F(RoadMapBakeTest, TheOldLinksBelowTheTrafficManagerBecomeLinks)
{
    auto* manager = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    // ProblemFixer is given no list of nodes, so they have to sit below the manager to be found.
    parent->transform().SetParent(&manager->transform());
    Node* a = Place("A", {0, 0, 0});
    Node* b = Place("B", {0, 0, 10});
    a->Links = {b};
    manager->ProblemFixer();
    ASSERT_EQ(a->NodeLinks.size(), 1u);
    EXPECT_EQ(a->NodeLinks[0].Link.Get(), b);
    // The old Links hold nodes without a gap, so the converted link starts with zero.
    EXPECT_FLOAT_EQ(a->NodeLinks[0].SpacerLineWidth, 0.0f);
    // Converting adds no way back; that is left to CureNodes.
    EXPECT_TRUE(b->NodeLinks.empty());
}

TEST_F(RoadMapBakeTest, ThePlacingToolUndoesItsLastNodeAndClearsItsLinks)
{
    {
        LogCapture log;
        EXPECT_EQ(TrafficPointClick::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "TrafficManagerBCKP/TrafficPointClick отсутствует на сцене"));
    }
    auto* tool = GameObject::Create("TrafficPointClick")->AddComponent<TrafficPointClick>();
    EXPECT_EQ(TrafficPointClick::Instance(), tool);
    GameObject* walks = GameObject::Create("PedestrianNodes");
    Node* car = Place("Car", {0, 0, 0});
    Node* walk = Place("Walk", {5, 0, 0});
    // Walk moves under PedestrianNodes while Car and Last stay under VehicleNodes. The undo steps
    // below then set PedestrainNode for Walk and CarsNode for Car.
    walk->transform().SetParent(&walks->transform());
    Node* last = Place("Last", {0, 0, 10});
    Link(car, last);
    tool->tmpArray = {&car->gameObject(), &walk->gameObject(), &last->gameObject()};
    // Works on the newest entry of tmpArray and leaves it in the list, so the first undo below
    // still removes Last.
    tool->ClearLastLinks();
    EXPECT_TRUE(last->NodeLinks.empty());
    tool->CtrlZ();
    EXPECT_EQ(tool->tmpArray.size(), 2u);
    // After an undo the entry that is now last becomes the current node of its kind, so placing
    // can go on from there.
    EXPECT_EQ(tool->PedestrainNode.Get(), &walk->gameObject());
    tool->CtrlZ();
    EXPECT_EQ(tool->CarsNode.Get(), &car->gameObject());
    tool->CtrlZ();
    EXPECT_TRUE(tool->tmpArray.empty());
    tool->CtrlZ(); // nothing left to undo
}

} // namespace
