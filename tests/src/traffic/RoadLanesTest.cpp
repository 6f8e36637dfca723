/*
 * Checks where lanes lie on a road map and which road and lane a traveller takes next. Each test
 * builds a small map with MapBuilder, whose Point returns the index used to link points and to
 * read them back. The RoadLanes tests compare lane ends with positions worked out by hand. The
 * RoadRoute tests pass in the current leg, which GetNextRoute overwrites with the next one; as its
 * choices can be random, they repeat the draw and check each result or the set of results.
 */
#include "support/EngineTest.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "src/traffic/RoadLanes.h"
#include "src/traffic/RoadRoute.h"

#include <cmath>
#include <set>

using namespace engine;
using Game::Traffic::LaneEnds;
using Game::Traffic::RoadLanes;
using Game::Traffic::RoadMapPoint;
using Game::Traffic::RoadRoute;
using traffic_testing::ExpectNear;
using traffic_testing::MapBuilder;

namespace {

// Road lanes 3 wide, pulled back 1 more per crossroad lane, lifted 0.5: the city's settings.
const RoadLanes Road(3.0f, 1.0f, 0.5f);

class RoadLanesTest : public EngineTest {};

TEST_F(RoadLanesTest, AStraightRoadRunsItsLanesOnTheRightOfTheWay)
{
    MapBuilder m;
    const int a = m.Point({0, 0, 0}, 2), b = m.Point({0, 0, 30}, 2), c = m.Point({0, 0, 60}, 2);
    m.Link(a, b).Link(b, c);
    // Both roads at b run the same way, so the sideways offset needs no stretching.
    EXPECT_FLOAT_EQ(RoadLanes::LineNormal(m.Map(), m[b], m[a]).factor, 1.0f);
    // Lane n has its middle (n - 0.5) widths from the line between the points: 0.5 x 3 = 1.5 for
    // lane 1 and 1.5 x 3 = 4.5 for lane 2. Heading along +z, the right side is +x, and the lift of
    // 0.5 goes into y.
    const LaneEnds first = Road.Lane(m.Map(), m[a], m[b], 1);
    ExpectNear(first.start, {1.5f, 0.5f, 0.0f});
    ExpectNear(first.end, {1.5f, 0.5f, 30.0f});
    const LaneEnds second = Road.Lane(m.Map(), m[a], m[b], 2);
    ExpectNear(second.start, {4.5f, 0.5f, 0.0f});
    // the other way the lanes lie on the other side
    ExpectNear(Road.Lane(m.Map(), m[c], m[b], 1).start, {-1.5f, 0.5f, 60.0f});
}

TEST_F(RoadLanesTest, ARightAngleBendFollowsTheBisectorStretchedBySquareRootOfTwo)
{
    MapBuilder m;
    const int a = m.Point({0, 0, 0}), b = m.Point({0, 0, 30}), c = m.Point({30, 0, 30});
    m.Link(a, b).Link(b, c);
    // At a right angle the bisector stands 45 degrees off each road's own normal. To stay 1.5 away
    // from both roads the offset along it must be 1.5 x 1.414 = 2.12, which is 1.5 in x and -1.5
    // in z: the corner lies at (1.5, 28.5).
    EXPECT_NEAR(RoadLanes::LineNormal(m.Map(), m[b], m[a]).factor, std::sqrt(2.0f), 1e-5f);
    // the lane meets the next road's lane at the inner corner of the right turn
    ExpectNear(Road.Lane(m.Map(), m[a], m[b], 1).end, {1.5f, 0.5f, 28.5f});
    // The same point as the end above, so a car passes from one road to the next without a jump.
    ExpectNear(Road.Lane(m.Map(), m[b], m[c], 1).start, {1.5f, 0.5f, 28.5f});
}

TEST_F(RoadLanesTest, ACrossroadPullsLaneEndsBackByItsLanesTimesWidthAndOffset)
{
    MapBuilder m;
    const int j = m.Point({0, 0, 0}, 2);
    const int n = m.Point({0, 0, 40}, 2), e = m.Point({40, 0, 0}, 2), s = m.Point({0, 0, -40}, 2);
    // Three links make j a crossroad, while the other points have one link each and count as ends.
    m.Link(j, n).Link(j, e).Link(j, s);
    EXPECT_EQ(RoadLanes::CrossRoadShift(m[s], {0, 0, 1}, 4.0f), Vector3::Zero()); // an end point is not pulled
    ExpectNear(Road.Lane(m.Map(), m[s], m[j], 1).end, {1.5f, 0.5f, -8.0f});     // 2 x (3 + 1)
    // Leaving the crossroad, the pull goes the other way, to +8. It is the same 8 for lane 2 as
    // for lane 1 above, because it depends on the lane count of the point and not on the lane
    // asked for.
    ExpectNear(Road.Lane(m.Map(), m[j], m[n], 2).start, {4.5f, 0.5f, 8.0f});
}

TEST_F(RoadLanesTest, TheGapIsTheMeanOfBothDirectionsOrTheOneThatHasIt)
{
    struct Case {
        float there;
        float back;
        bool hasThere;
        bool hasBack;
        float gap;
    };
    // Gaps of 1 and 3 give (1 + 3) / 2 = 2. With a link one way only, its gap counts in full: 2
    // stays 2 and is not averaged with a zero for the missing direction.
    for (const Case& c : {Case{1, 3, true, true, 2}, Case{2, 0, true, false, 2}, Case{0, 4, false, true, 4},
                          Case{0, 0, false, false, 0}}) {
        MapBuilder m;
        const int a = m.Point({0, 0, 0}), b = m.Point({0, 0, 30});
        if (c.hasThere)
            m.OneWay(a, b, c.there);
        if (c.hasBack)
            m.OneWay(b, a, c.back);
        EXPECT_FLOAT_EQ(RoadLanes::CalculateSpacerLineWidth(m.Map(), m[a], m[b]), c.gap) << c.there << "/" << c.back;
        // lane 1 begins beyond the gap
        EXPECT_NEAR(Road.Lane(m.Map(), m[a], m[b], 1).start.x, 1.5f + c.gap, 1e-5f);
    }
}

TEST_F(RoadLanesTest, SidewalkLanesAreNarrowAndStayOnTheGround)
{
    MapBuilder m("Config/TestTrafficSidewalks");
    const int a = m.Point({0, 0.15f, 0}, 2), b = m.Point({0, 0.15f, 30}, 2);
    m.Link(a, b);
    const RoadLanes sidewalk(0.3f, 0.0f, 0.0f);
    // Lane 2 lies 1.5 x 0.3 = 0.45 to the side. With no lift, y stays at the points' own 0.15.
    ExpectNear(sidewalk.Lane(m.Map(), m[a], m[b], 2).start, {0.45f, 0.15f, 0.0f});
}

class RoadRouteTest : public EngineTest {};

TEST_F(RoadRouteTest, ADeadEndTurnsBack)
{
    MapBuilder m;
    const int a = m.Point({0, 0, 0}), b = m.Point({0, 0, 30});
    m.Link(a, b);
    RoadMapPoint* from = &m[a];
    RoadMapPoint* to = &m[b];
    int lane = 1;
    // Moves on by one leg: the point just reached becomes the start. As b links only to a, the way
    // back is the only choice.
    RoadRoute::GetNextRoute(m.Map(), from, to, lane);
    EXPECT_EQ(from, &m[b]);
    EXPECT_EQ(to, &m[a]);
}

TEST_F(RoadRouteTest, APlainRoadKeepsTheLaneUnlessTheNextPointHasFewer)
{
    for (const int nextLanes : {3, 1}) {
        MapBuilder m;
        const int a = m.Point({0, 0, 0}, 3), b = m.Point({0, 0, 30}, 3), c = m.Point({0, 0, 60}, nextLanes);
        // The point beyond c keeps c from being a dead end, so the narrower case differs only in
        // its lane count.
        const int d = m.Point({0, 0, 90}, nextLanes);
        m.Link(a, b).Link(b, c).Link(c, d);
        // One draw could miss the way back by luck, so the step is repeated from the same start.
        for (int draw = 0; draw < 20; ++draw) {
            RoadMapPoint* from = &m[a];
            RoadMapPoint* to = &m[b];
            int lane = 2;
            RoadRoute::GetNextRoute(m.Map(), from, to, lane);
            EXPECT_EQ(to, &m[c]); // never the way back
            EXPECT_EQ(lane, std::min(2, nextLanes));
        }
    }
}

TEST_F(RoadRouteTest, ACrossroadChoosesTheLaneAnewWithinTheNarrowerRoad)
{
    struct Case {
        int junctionLanes;
        int streetLanes;
    };
    for (const Case& c : {Case{3, 3}, Case{3, 1}}) {
        MapBuilder m;
        const int j = m.Point({0, 0, 0}, c.junctionLanes), s = m.Point({0, 0, -50}, c.streetLanes);
        m.Link(j, s);
        for (const Vector3& at : {Vector3(0, 0, 50), Vector3(50, 0, 0), Vector3(-50, 0, 0)})
            m.Link(j, m.Point(at, c.streetLanes));
        std::set<int> lanes;
        // If the draw is even, a given lane out of three is missed 60 times with a chance of
        // (2/3)^60, less than one in a billion.
        for (int draw = 0; draw < 60; ++draw) {
            RoadMapPoint* from = &m[s];
            RoadMapPoint* to = &m[j];
            int lane = 1;
            RoadRoute::GetNextRoute(m.Map(), from, to, lane);
            EXPECT_NE(to, &m[s]);
            lanes.insert(lane);
        }
        // a junction counts its widest road's lanes: a car turning into a one-lane street takes lane 1, not a
        // lane on the sidewalk
        EXPECT_EQ(*lanes.begin(), 1);
        // The set is sorted, so smallest 1, largest n and size n together mean that each lane from
        // 1 to n came up and no other.
        EXPECT_EQ(*lanes.rbegin(), c.streetLanes);
        EXPECT_EQ(static_cast<int>(lanes.size()), c.streetLanes);
    }
}

TEST_F(RoadRouteTest, TheDestinationIsOneOfThePointsLinks)
{
    MapBuilder m;
    const int centre = m.Point({0, 0, 0});
    std::set<const RoadMapPoint*> seen;
    for (const Vector3& at : {Vector3(0, 0, 30), Vector3(30, 0, 0), Vector3(0, 0, -30)})
        m.Link(centre, m.Point(at));
    for (int draw = 0; draw < 60; ++draw)
        seen.insert(RoadRoute::BestDestinationPoint(m.Map(), m[centre]));
    // The centre was added first and has index 0, so its neighbours are 1, 2 and 3. The addresses
    // are compared before the next line adds another point to the map.
    EXPECT_EQ(seen, (std::set<const RoadMapPoint*>{&m[1], &m[2], &m[3]}));
    EXPECT_EQ(RoadRoute::BestDestinationPoint(m.Map(), m[m.Point({9, 0, 9})]), nullptr); // no links
}

} // namespace
