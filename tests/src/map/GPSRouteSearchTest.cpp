// The GPS's route search: the backward search's distances and next points, the path walk and its guard, the
// min-heap, and the two ways of assembling a route from the path.
#include "tests/src/map/RoadGraph.h"

#include "src/map/AlgorithmDijkstra.h"
#include "src/map/BinaryMinHeap.h"
#include "src/map/GPSLine.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>

namespace MapTests {
namespace {

using engine::Vector3;
using Game::MapStuff::AlgorithmDijkstra;
using Game::MapStuff::BinaryMinHeap;
using Game::MapStuff::GPSCalculator;
using Game::MapStuff::GPSLine;
using Game::Traffic::RoadMapPoint;
using Label = AlgorithmDijkstra::Label;
using Path = std::vector<RoadMapPoint*>;

// Coincident points must not tie, or the next points could no longer be told apart by distance. A
// zero-length link therefore counts as MinDifference, and the distances, measured back from the
// goal, come out as 0, one step, two steps, then 10 plus two steps.
TEST(GPSRouteSearchTest, ZeroLengthLinksInARowStillGiveStrictlyGrowingDistances)
{
    RoadGraph g;
    const int goal = g.Point(0, 0), twin = g.Point(0, 0), triplet = g.Point(0, 0), far = g.Point(10, 0);
    g.Link(goal, twin).Link(twin, triplet).Link(triplet, far);
    AlgorithmDijkstra search;
    search.Init(g.points, true);
    const Path* path = search.GetPath(g.At(far), g.At(goal));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(*path, (Path{g.At(far), g.At(triplet), g.At(twin), g.At(goal)}));
    EXPECT_FLOAT_EQ(g.At(goal)->DijkstraDistQwest, 0.0f);
    EXPECT_FLOAT_EQ(g.At(twin)->DijkstraDistQwest, AlgorithmDijkstra::MinDifference);
    EXPECT_FLOAT_EQ(g.At(triplet)->DijkstraDistQwest, 2 * AlgorithmDijkstra::MinDifference);
    EXPECT_FLOAT_EQ(g.At(far)->DijkstraDistQwest, 10.0f + 2 * AlgorithmDijkstra::MinDifference);
    // The goal has no next point; that is where a walk along the next points ends.
    EXPECT_EQ(g.At(goal)->NextPointToQwest, nullptr);
    EXPECT_EQ(g.At(far)->NextPointToQwest, g.At(triplet));
}

TEST(GPSRouteSearchTest, TheShortestWayIsTakenAndEachRouteKeepsItsOwnFields)
{
    // A square with a long and a short way round from corner 0 to corner 2, and a diagonal shortcut to 3.
    RoadGraph g;
    // The sides are 10 long and the diagonal a-c about 14.1, so a to c is shorter straight across
    // than the 20 through b.
    const int a = g.Point(0, 0), b = g.Point(10, 0), c = g.Point(10, 10), d = g.Point(0, 10);
    g.Link(a, b).Link(b, c).Link(c, d).Link(d, a).Link(a, c);
    AlgorithmDijkstra quest, user;
    quest.Init(g.points, true);
    user.Init(g.points, false);
    const Path* toC = quest.GetPath(g.At(a), g.At(c));
    const Path* toB = user.GetPath(g.At(d), g.At(b));
    ASSERT_NE(toC, nullptr);
    ASSERT_NE(toB, nullptr);
    EXPECT_EQ(*toC, (Path{g.At(a), g.At(c)})) << "the diagonal";
    // From d to b both ways round cost 10 + 10. Either is a correct answer, so the test doesn't
    // pin down which one the tie gives.
    const bool viaA = *toB == Path{g.At(d), g.At(a), g.At(b)}, viaC = *toB == Path{g.At(d), g.At(c), g.At(b)};
    EXPECT_TRUE(viaA || viaC);
    // Both searches ran over the same points. Point d holds 20 as its distance to the user goal b
    // and 10 as its distance to the quest goal c, so neither search overwrote the other's result.
    EXPECT_FLOAT_EQ(g.At(d)->DijkstraDistUser, 20.0f);
    EXPECT_FLOAT_EQ(g.At(d)->DijkstraDistQwest, 10.0f) << "the quest route's fields are its own";
    // A new start towards the same goal walks the stored fields.
    const Path* fromB = quest.GetPath(g.At(b), g.At(c));
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(*fromB, (Path{g.At(b), g.At(c)}));
    EXPECT_EQ(quest.GetPath(g.At(c), g.At(c))->size(), 1u) << "start = goal: [goal]";
}

TEST(GPSRouteSearchTest, AGoalOffThePlayersPartOfTheMapGivesNoPath)
{
    RoadGraph g;
    const int a = g.Point(0, 0), b = g.Point(10, 0), island = g.Point(50, 50), shore = g.Point(60, 50);
    g.Link(a, b).Link(island, shore);
    AlgorithmDijkstra search;
    search.Init(g.points, false);
    EXPECT_EQ(search.GetPath(g.At(a), g.At(island)), nullptr);
    // The search spreads backwards from the goal, so a point it can't reach keeps an infinite
    // distance.
    EXPECT_EQ(g.At(a)->DijkstraDistUser, std::numeric_limits<float>::infinity());
    EXPECT_EQ(search.GetPath(g.At(a), g.At(island)), nullptr) << "asked again, still none";
    // The same goal still answers for a start on its own part of the map; the earlier failures
    // concern the start only.
    EXPECT_NE(search.GetPath(g.At(shore), g.At(island)), nullptr);
}

TEST(GPSRouteSearchTest, AMissingEndIsReportedAndGivesNoPath)
{
    RoadGraph g;
    g.Point(0, 0);
    AlgorithmDijkstra search;
    search.Init(g.points, true);
    engine::LogCapture log;
    EXPECT_EQ(search.GetPath(nullptr, g.At(0)), nullptr);
    EXPECT_EQ(search.GetPath(g.At(0), nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "null Node"));
}

TEST(GPSRouteSearchTest, AWalkThatLoopsStopsAfterAThousandPointsWithNoPath)
{
    RoadGraph g;
    const int goal = g.Point(0, 0), a = g.Point(10, 0), b = g.Point(20, 0);
    g.Link(goal, a).Link(a, b);
    AlgorithmDijkstra search;
    search.Init(g.points, true);
    ASSERT_NE(search.GetPath(g.At(b), g.At(goal)), nullptr);
    // The walk from b now goes b, a, b and so on without meeting the goal, which only the guard on
    // its length can end.
    g.At(a)->NextPointToQwest = g.At(b); // damaged: a and b point at each other
    engine::LogCapture log;
    search.ReconstructPath(*g.At(b), *g.At(goal));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Endless cycle!"));
    // Asking for the same ends again doesn't run a fresh search; that would have repaired a's next
    // point and found the path.
    EXPECT_EQ(search.GetPath(g.At(b), g.At(goal)), nullptr) << "the stored answer is none";
}

TEST(GPSRouteSearchTest, ALinkToNoPointIsLeftOutOfTheSearch)
{
    RoadGraph g;
    const int a = g.Point(0, 0), b = g.Point(10, 0);
    // With two points the valid indices are 0 and 1, so 99 lies past the end and -1 before the
    // start. Each end of the good link carries one of them.
    g.Link(a, b).OneWay(b, 99).OneWay(a, -1);
    AlgorithmDijkstra search;
    search.Init(g.points, true);
    const Path* path = search.GetPath(g.At(a), g.At(b));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(*path, (Path{g.At(a), g.At(b)}));
}

TEST(GPSRouteSearchTest, TheHeapGivesItsItemsInOrderHoweverTheyWerePushed)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> distance(0.0f, 1000.0f);
    BinaryMinHeap<Label> heap;
    EXPECT_EQ(heap.Capacity(), 15u);
    std::vector<float> pushed;
    for (int i = 0; i < 500; ++i) {
        pushed.push_back(i % 10 == 0 ? 5.0f : distance(random)); // some equal keys
        heap.AddItem({pushed.back(), nullptr});
    }
    EXPECT_EQ(heap.Count(), 500);
    EXPECT_EQ(heap.Capacity(), 511u) << "15, 31, 63, ... twice the length plus one";
    std::sort(pushed.begin(), pushed.end());
    EXPECT_FLOAT_EQ(heap.GetRootItem().Distance, pushed.front());
    std::vector<float> taken;
    while (!heap.IsEmpty())
        taken.push_back(heap.ExtractRootItem().Distance);
    // Exact comparison is fine for these floats: the heap only moves the keys and does no
    // arithmetic on them.
    EXPECT_EQ(taken, pushed);

    std::vector<Label> items;
    for (float d : {9.0f, 3.0f, 7.0f, 1.0f, 8.0f})
        items.push_back({d, nullptr});
    heap.BuildHeap(items);
    EXPECT_EQ(heap.Count(), 5);
    EXPECT_FLOAT_EQ(heap.ExtractRootItem().Distance, 1.0f);
    EXPECT_FLOAT_EQ(heap.ExtractRootItem().Distance, 3.0f);
    // Two of the five items were taken out above, so three are left for this call to remove.
    heap.Clear();
    EXPECT_TRUE(heap.IsEmpty());
}

TEST(GPSRouteSearchTest, AnEmptyHeapHasNothingToGive)
{
    BinaryMinHeap<Label> heap;
    // Returns the exception's text, or a marker when nothing is thrown, so one comparison checks
    // both that the call throws and what it says.
    const auto message = [](auto take) {
        try {
            take();
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message([&] { heap.ExtractRootItem(); }), "The heap is empty");
    EXPECT_EQ(message([&] { heap.GetRootItem(); }), "The heap is empty");
    heap.AddItem({1.0f, nullptr});
    heap.ExtractRootItem();
    // A heap emptied by use must refuse just as a new one does.
    EXPECT_EQ(message([&] { heap.ExtractRootItem(); }), "The heap is empty");
}

// A street along the middle row of the 3 x 3 grid: points at x 0, 100, 200 and 290.
class GPSRouteAssemblyTest : public ::testing::Test {
protected:
    GPSRouteAssemblyTest()
    {
        for (float x : {0.0f, 100.0f, 200.0f, 290.0f})
            g.Point(x, 150);
        g.Link(0, 1).Link(1, 2).Link(2, 3);
        // The points and links are complete before either Init. The queries give back pointers
        // into g.points, and a point added later could move the vector's storage.
        gps.Init(g.points, RoadGraph::Grid3x3());
        line.isQwestLine = true;
        line.Init(std::make_unique<AlgorithmDijkstra>(), g.points);
    }

    // Gives a copy of the line's route, with an empty vector standing for no route.
    std::vector<Vector3> Route(const Vector3& player, const Vector3& target, bool advanced)
    {
        line.TargetPos = target;
        gps.CalculatePath(player, line, advanced);
        return line.Path() ? *line.Path() : std::vector<Vector3>{};
    }

    RoadGraph g;
    GPSCalculator gps;
    GPSLine line;
};

TEST_F(GPSRouteAssemblyTest, ASimpleRouteRunsBetweenTheNearestPointsAndRepeatsBothEnds)
{
    // The route is listed from the target back to the player. The target at x 260 is nearest to
    // 290 and the player at x 30 to 0; the path's four points with both ends repeated make six.
    const std::vector<Vector3> expected{{290, 0, 150}, {290, 0, 150}, {200, 0, 150}, {100, 0, 150}, {0, 0, 150}, {0, 0, 150}};
    EXPECT_EQ(Route({30, 0, 155}, {260, 0, 145}, false), expected);
    // Player and target are both nearest to the point at x 0, so the path is that single point and
    // the repeats make three.
    EXPECT_EQ(Route({40, 0, 152}, {20, 0, 148}, false), (std::vector<Vector3>(3, {0, 0, 150}))) << "[goal, goal, goal]";
}

TEST_F(GPSRouteAssemblyTest, AnAdvancedRouteStartsAndEndsOnTheRoadsBesideThePlayerAndTheTarget)
{
    // Each end is the projection onto the road: the target's (260, 145) becomes (260, 150), the
    // player's (30, 155) becomes (30, 150). They replace the points at 290 and 0, which would lead
    // past the target and back behind the player.
    const std::vector<Vector3> expected{{260, 0, 150}, {260, 0, 150}, {200, 0, 150}, {100, 0, 150}, {30, 0, 150}, {30, 0, 150}};
    EXPECT_EQ(Route({30, 0, 155}, {260, 0, 145}, true), expected);
    EXPECT_EQ(Route({40, 0, 152}, {20, 0, 148}, true), (std::vector<Vector3>{{20, 0, 150}, {20, 0, 150}, {40, 0, 150}}))
        << "one nearest point for both: straight along their road";
}

TEST_F(GPSRouteAssemblyTest, AnUnreachableTargetLeavesNoRoute)
{
    g.points[3].links.clear();
    // Point 2 was linked to 1 first and to 3 last, so dropping its last link removes the one to 3
    // and keeps the rest of the street.
    g.points[2].links.pop_back(); // 3 is cut off
    line.Init(std::make_unique<AlgorithmDijkstra>(), g.points);
    line.TargetPos = {289, 0, 151};
    // Called directly, not through Route, which would turn a missing path into an empty vector and
    // hide the difference.
    gps.CalculatePath({30, 0, 155}, line, false);
    EXPECT_EQ(line.Path(), nullptr);
}

} // namespace
} // namespace MapTests
