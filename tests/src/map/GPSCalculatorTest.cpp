// The GPS's questions about the road map: nearest points by sector and ring, the radius query, the nearest road
// segment, the side of the road and the projection onto it, and the map's faults.
#include "tests/src/map/RoadGraph.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace MapTests {
namespace {

using engine::Vector3;
using Game::MapStuff::GPSCalculator;
using Game::Traffic::RoadMapPoint;

TEST(GPSCalculatorTest, ASectorsOwnPointWinsOverANearerOneAcrossItsBorder)
{
    RoadGraph g;
    const int own = g.Point(10, 50);   // sector 0, 88 away
    const int across = g.Point(101, 50); // sector 1, 3 away
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    EXPECT_EQ(gps.GetNearestNodeBySectors({98, 0, 50}), g.At(own));
    EXPECT_EQ(gps.GetNearestNodeByArrayTraversal({98, 0, 50}), g.At(across)) << "the whole-map scan sees the nearer";
}

TEST(GPSCalculatorTest, AnEmptyCornerSearchesRingsOutwardsAndTheFirstRingWithPointsDecides)
{
    RoadGraph g;
    const int ringOne = g.Point(190, 190);  // sector 4: the first ring round sector 0, 268 from the probe
    const int ringTwo = g.Point(210, 5);    // sector 2: the second ring, nearer (205) yet not searched
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    EXPECT_EQ(gps.GetNearestNodeBySectors({0, 0, 0}), g.At(ringOne));
    EXPECT_EQ(gps.GetNearestNodeByArrayTraversal({0, 0, 0}), g.At(ringTwo));
    EXPECT_EQ(gps.GetNearestNodeBySectors({5, 0, 290}), g.At(ringOne)) << "from the opposite corner";
    g.points.erase(g.points.begin());
    gps.Init(g.points, RoadGraph::Grid3x3());
    EXPECT_EQ(gps.GetNearestNodeBySectors({0, 0, 0}), g.At(0)) << "the second ring";
}

TEST(GPSCalculatorTest, NoPointsAnywhereGiveNoNearestPoint)
{
    std::vector<RoadMapPoint> none;
    GPSCalculator gps;
    gps.Init(none, RoadGraph::Grid3x3());
    EXPECT_EQ(gps.GetNearestNodeBySectors({150, 0, 150}), nullptr);
    EXPECT_EQ(gps.GetNearestNodeGivenRoads({150, 0, 150}), nullptr);
    EXPECT_EQ(gps.GetNearestNodeByArrayTraversal({150, 0, 150}), nullptr);
}

TEST(GPSCalculatorTest, AListOrSectorGivesItsNearestPointTheEarlierOnTies)
{
    RoadGraph g;
    const int a = g.Point(20, 20), b = g.Point(40, 20), c = g.Point(30, 30);
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    const std::vector<RoadMapPoint*> list{g.At(a), nullptr, g.At(b), g.At(c)};
    EXPECT_EQ(GPSCalculator::GetNearestNodeInList({38, 0, 21}, list), g.At(b));
    EXPECT_EQ(GPSCalculator::GetNearestNodeInList({30, 0, 20}, list), g.At(a)) << "a tie keeps the earlier";
    EXPECT_EQ(GPSCalculator::GetNearestNodeInList({30, 0, 20}, {}), nullptr);
    EXPECT_EQ(gps.GetNearestNodeInSector({30, 0, 29}, 0), g.At(c));
    for (const int sector : {-1, 1, 9})
        EXPECT_EQ(gps.GetNearestNodeInSector({30, 0, 29}, sector), nullptr) << sector;
}

TEST(GPSCalculatorTest, APositionBeyondTheCitysEdgeSearchesFromTheNearestEdgeSector)
{
    RoadGraph g;
    const int edge = g.Point(250, 150); // sector 5, the east edge's middle
    g.Point(150, 150);
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    engine::LogCapture log;
    EXPECT_EQ(gps.SectorOf({900, 0, 150}), 5);
    EXPECT_EQ(gps.SectorOf({-900, 0, -900}), 0);
    EXPECT_EQ(gps.SectorOf({300, 0, 300}), 8) << "the far edge itself";
    EXPECT_EQ(gps.GetNearestNodeBySectors({900, 0, 150}), g.At(edge));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The radius query takes every sector the square round the centre touches, clamped to the grid.
TEST(GPSCalculatorTest, TheRadiusQueryTakesTheSectorsItsSquareTouchesWithinTheGrid)
{
    RoadGraph g;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            g.Point(column * 100.0f + 50.0f, row * 100.0f + 50.0f); // point i in sector i
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    struct Case {
        Vector3 center;
        float radius;
        std::vector<int> sectors; // by column, then row
    };
    const Case cases[] = {
        {{150, 0, 150}, 10, {4}},
        {{150, 0, 150}, 50, {0, 3, 6, 1, 4, 7, 2, 5, 8}}, // touching a border takes the next sector in
        {{110, 0, 150}, 30, {3, 4}},
        {{10, 0, 10}, 95, {0, 3, 1, 4}},                   // past the grid's corner: clamped
        {{290, 0, 290}, 500, {0, 3, 6, 1, 4, 7, 2, 5, 8}},
        {{-40, 0, 150}, 20, {3}},                           // off the grid: from the edge sector
    };
    GPSCalculator::Points nodes;
    for (const Case& c : cases) {
        gps.GetNodesInRadiusBySectors(c.center, c.radius, nodes);
        std::vector<int> found;
        for (const RoadMapPoint* node : nodes)
            found.push_back(static_cast<int>(node - g.points.data()));
        EXPECT_EQ(found, c.sectors) << c.center << " radius " << c.radius;
    }
    gps.GetNodesInRadiusByArrayTraversal({150, 0, 150}, 100, nodes);
    EXPECT_EQ(nodes, (GPSCalculator::Points{g.At(1), g.At(3), g.At(4), g.At(5), g.At(7)}));
}

TEST(GPSCalculatorTest, SegmentDistanceIsZeroOnTheSegmentAndToTheNearerEndBeyondIt)
{
    const Vector3 a{0, 0, 0}, b{10, 0, 0};
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({4, 0, 0}, a, b), 0.0f);
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({4, 0, 3}, a, b), 3.0f);
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({13, 0, 4}, a, b), 5.0f) << "beyond b";
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({-3, 0, 4}, a, b), 5.0f) << "beyond a";
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndLine({13, 0, 4}, a, b), 4.0f);
    EXPECT_TRUE(GPSCalculator::IsThePointBetweenSegmentEnds({9, 0, 7}, a, b));
    EXPECT_FALSE(GPSCalculator::IsThePointBetweenSegmentEnds({11, 0, 7}, a, b));
    EXPECT_FLOAT_EQ(GPSCalculator::DistanceBetweenPointAndSegment({3, 0, 4}, a, a), 5.0f) << "a zero-length segment";
}

TEST(GPSCalculatorTest, APointProjectsOntoTheRoadBesideItAndBehindADeadEndOntoThePointItself)
{
    RoadGraph g;
    const int west = g.Point(50, 150), middle = g.Point(150, 150), north = g.Point(150, 250);
    g.Link(west, middle).Link(middle, north); // middle's roads run west and north; nothing runs east or south
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    RoadMapPoint* second = nullptr;
    // Beside the west road, 6 off it and 20 along from the middle.
    Vector3 onRoad = gps.CalculateNearestPointOfRoad({130, 0, 156}, *g.At(middle), second);
    EXPECT_EQ(second, g.At(west));
    EXPECT_NEAR(onRoad.x, 130.0f, 1e-3f);
    EXPECT_NEAR(onRoad.z, 150.0f, 1e-3f);
    // Nearer the north road's direction than the west's: that one.
    EXPECT_TRUE(gps.IsPointOppositeRoad({140, 0, 190}, *g.At(middle), second));
    EXPECT_EQ(second, g.At(north));
    // South-east of the middle no road leads: the middle itself, with no second end.
    onRoad = gps.CalculateNearestPointOfRoad({170, 0, 130}, *g.At(middle), second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(onRoad, g.At(middle)->Point);
    // Behind the dead end at the west.
    onRoad = gps.CalculateNearestPointOfRoad({30, 0, 152}, *g.At(west), second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(onRoad, g.At(west)->Point);
}

TEST(GPSCalculatorTest, TheNearestSegmentGivesItsNearerEndAndPassesOverPointsWithoutLinks)
{
    RoadGraph g;
    const int lonely = g.Point(150, 155); // first in the sector, without links
    const int a = g.Point(110, 140), b = g.Point(190, 140), c = g.Point(110, 190);
    g.Link(a, b).Link(a, c);
    GPSCalculator gps;
    gps.Init(g.points, RoadGraph::Grid3x3());
    EXPECT_EQ(gps.GetNearestNodeBySectors({150, 0, 150}), g.At(lonely));
    EXPECT_EQ(gps.GetNearestNodeGivenRoads({160, 0, 145}), g.At(b)) << "on a-b, nearer b";
    EXPECT_EQ(gps.GetNearestNodeGivenRoads({115, 0, 175}), g.At(c)) << "on a-c, nearer c";
    EXPECT_EQ(gps.GetNearestNodeGivenRoads({125, 0, 150}), g.At(a));
}

TEST(GPSCalculatorTest, ALinkToNoPointIsReportedOnceAndLeftOutOfTheQueries)
{
    RoadGraph g;
    const int a = g.Point(110, 140), b = g.Point(190, 140);
    g.Link(a, b).OneWay(a, 7).OneWay(a, -2);
    GPSCalculator gps;
    engine::LogCapture log;
    gps.Init(g.points, RoadGraph::Grid3x3());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GPS: road point 0 at (110.00, 0.00, 140.00) links to point 7, "
                                                      "which the map does not have; routes leave that link out"));
    EXPECT_EQ(gps.GetNearestNodeGivenRoads({180, 0, 145}), g.At(b));
    RoadMapPoint* second = nullptr;
    EXPECT_TRUE(gps.IsPointOppositeRoad({150, 0, 141}, *g.At(a), second));
    EXPECT_EQ(second, g.At(b));
}

TEST(GPSCalculatorTest, PlayerAndTargetShareARoadEitherWayRound)
{
    RoadGraph g;
    g.Point(0, 0), g.Point(10, 0), g.Point(20, 0);
    RoadMapPoint *a = g.At(0), *b = g.At(1), *c = g.At(2);
    EXPECT_TRUE(GPSCalculator::PlayerAndTargetOnSameRoad(a, b, a, b));
    EXPECT_TRUE(GPSCalculator::PlayerAndTargetOnSameRoad(a, b, b, a));
    EXPECT_FALSE(GPSCalculator::PlayerAndTargetOnSameRoad(a, b, b, c));
    EXPECT_FALSE(GPSCalculator::PlayerAndTargetOnSameRoad(a, nullptr, a, nullptr));
}

} // namespace
} // namespace MapTests
