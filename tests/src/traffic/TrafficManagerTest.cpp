/*
 * Tests the traffic manager as an index over road maps: which manager answers as the instance,
 * what it reports at start-up, and which point its searches return. All but the first test draw
 * points and links, make a manager over them and step the clock past ten seconds, as the points
 * enter the sector index only then. Until that moment the sector search answers null. The manager
 * is given the address of the fixture's maps, so a test can change one afterwards.
 */
#include "support/EngineTest.h"
#include "support/SceneryBuilders.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/core/SectorManager.h"
#include "src/traffic/TrafficManager.h"

#include <stdexcept>
#include <string>

using namespace engine;
using Game::GlobalComponent::SectorManager;
using Game::Traffic::RoadMapPoint;
using Game::Traffic::TrafficManager;
using traffic_testing::MapBuilder;

namespace {

TEST(TrafficManagerInstanceTest, TheFirstManagerIsTheInstanceAndNoneIsAnError)
{
    engine::Runtime runtime;
    EXPECT_THROW(
        {
            try {
                TrafficManager::Instance();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "TrafficManager is not initialized");
                // Passes the exception on to EXPECT_THROW, which would otherwise see a block that
                // threw nothing and fail.
                throw;
            }
        },
        std::runtime_error);
    auto* first = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
    GameObject::Create("Second")->AddComponent<TrafficManager>();
    EXPECT_EQ(&TrafficManager::Instance(), first);

    // Thirty frames of 0.1 s bring the clock to about 3 s, so a reset that wrote 0 would show; 2.9
    // leaves room for rounding.
    runtime.StepFrames(30, 0.1f);
    first->ResetTransformersSpawnTime();
    EXPECT_FLOAT_EQ(first->LastTransformerSpawnTime(), Time::Now());
    EXPECT_GT(first->LastTransformerSpawnTime(), 2.9f);

    Object::DestroyImmediate(&first->gameObject());
    // The second manager is still alive but does not move up: with the first gone, the instance is
    // gone too.
    EXPECT_THROW(TrafficManager::Instance(), std::runtime_error);
}

// The city's sector grid (10 x 10 sectors of 100 around the origin) followed by a camera at the origin, and a
// manager over the two fixture maps the test draws.
class TrafficRoadMapsTest : public EngineTest {
protected:
    TrafficRoadMapsTest() : roads("Config/TestTrafficRoads"), walks("Config/TestTrafficSidewalks")
    {
        MainCamera({0, 0, 0});
        GameObject* grid = GameObject::Create("Sectors");
        grid->AddComponent<SectorManager>();
    }

    TrafficManager& Manager(bool withMaps = true)
    {
        auto* manager = GameObject::Create("Traffic")->AddComponent<TrafficManager>();
        if (withMaps) {
            manager->m_RoadMapCars = &roads.Map();
            manager->m_RoadMapPedestrian = &walks.Map();
        }
        return *manager;
    }
    void UntilAwake() { Frames(502); } // 10 s of physics steps and a little

    MapBuilder roads;
    MapBuilder walks;
};

TEST_F(TrafficRoadMapsTest, TheMapsAreIndexedTenSecondsAfterTheStart)
{
    const int a = roads.Point({10, 0, 10}), b = roads.Point({10, 0, 40}), c = roads.Point({150, 0, 10});
    roads.Link(a, b).Link(b, c);
    TrafficManager& manager = Manager();
    // At 50 steps a second, 495 steps make 9.9 s and the 7 that follow make 10.04 s, so the
    // start-up falls between the two checks.
    Frames(495);
    EXPECT_FALSE(manager.Awaked());
    EXPECT_EQ(manager.RoadPoints().PointsOf(SectorManager::Instance().GetSector({10, 0, 10})), nullptr);
    Frames(7);
    ASSERT_TRUE(manager.Awaked());
    const auto* centre = manager.RoadPoints().PointsOf(SectorManager::Instance().GetSector({10, 0, 10}));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(*centre, (std::vector<RoadMapPoint*>{&roads[a], &roads[b]}));
    // Sectors are 100 wide, so a and b share the one that starts at 0, while c at x = 150 lies
    // alone in the next.
    EXPECT_EQ(manager.RoadPoints().Sectors().size(), 2u);
}

TEST_F(TrafficRoadMapsTest, AMissingMapIsReportedAndTheOtherStillWorks)
{
    const int a = walks.Point({10, 0, 10}), b = walks.Point({10, 0, 40});
    walks.Link(a, b);
    TrafficManager& manager = Manager(false);
    manager.m_RoadMapPedestrian = &walks.Map();
    LogCapture log;
    UntilAwake();
    EXPECT_TRUE(manager.Awaked());
    EXPECT_TRUE(log.Contains("Missing SerializedMapForVehicle"));
    EXPECT_FALSE(log.Contains("Missing SerializedMapForPedestrian"));
    EXPECT_EQ(manager.FindClosestRoadPointFullSearch({0, 0, 0}), nullptr);
    EXPECT_EQ(manager.FindClosestPedestrianPoint({0, 0, 0}), &walks[a]);
}

TEST_F(TrafficRoadMapsTest, APointThatCannotBeUsedIsNamedOnceAndLeftOut)
{
    const int good = roads.Point({10, 0, 10}), other = roads.Point({10, 0, 40});
    roads.Link(good, other);
    const int lonely = roads.Point({20, 0, 20});
    const int broken = roads.Point({30, 0, 30});
    roads.OneWay(broken, 99);
    // The link to a good point leaves the lane count of 0 as the sole reason to drop this one.
    const int laneless = roads.Point({40, 0, 40}, 0);
    roads.Link(laneless, good);
    TrafficManager& manager = Manager();
    LogCapture log;
    UntilAwake();
    const std::string map = "Road map Config/TestTrafficRoads: point ";
    EXPECT_TRUE(log.Contains(map + std::to_string(lonely) + " at (20.00, 0.00, 20.00) has no links; left out"));
    EXPECT_TRUE(log.Contains(map + std::to_string(broken) + " at (30.00, 0.00, 30.00) links to a missing point; left out"));
    EXPECT_TRUE(log.Contains(map + std::to_string(laneless) + " at (40.00, 0.00, 40.00) has a lane count below 1; left out"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    const auto* sector = manager.RoadPoints().PointsOf(SectorManager::Instance().GetSector({10, 0, 10}));
    ASSERT_NE(sector, nullptr);
    // All five points lie in this sector, so the exact list shows that the three bad ones were
    // dropped and the good ones kept.
    EXPECT_EQ(*sector, (std::vector<RoadMapPoint*>{&roads[good], &roads[other]}));
}

TEST_F(TrafficRoadMapsTest, TheNearestPointOfTheOwnSectorOrOfTheWholeMap)
{
    // two sidewalk points in sector (5, 5) and one just across its west border in (4, 5)
    const int near = walks.Point({2, 0, 2}), far = walks.Point({60, 0, 60}), across = walks.Point({-1, 0, 5});
    walks.Link(near, far).Link(far, across);
    const int road = roads.Point({300, 0, 300}), road2 = roads.Point({300, 0, 300}); // a tie: the first wins
    roads.Link(road, road2);
    TrafficManager& manager = Manager();
    EXPECT_EQ(manager.FindClosestPedestrianPoint({1, 0, 1}), nullptr); // not before the start-up
    UntilAwake();
    // From (1, 0, 5), near is about 3.2 away and across just 2, yet across lies over the border:
    // the sector search returns near, the full search across.
    EXPECT_EQ(manager.FindClosestPedestrianPoint({1, 0, 5}), &walks[near]);
    EXPECT_EQ(manager.FindClosestPedestrianPointFullSearch({1, 0, 5}), &walks[across]);
    EXPECT_EQ(manager.FindClosestPedestrianPoint({-50, 0, 5}), &walks[across]);
    // a sector without sidewalk points has no nearest one, however close a point across the border is
    EXPECT_EQ(manager.FindClosestPedestrianPoint({-1, 0, -1}), nullptr);
    EXPECT_EQ(manager.FindClosestRoadPointFullSearch({0, 0, 0}), &roads[road]);
    // Cleared after the start-up, the map leaves the full search nothing to return: it looks at
    // the map as it stands now and answers null when that is empty.
    roads.Map().Clear();
    EXPECT_EQ(manager.FindClosestRoadPointFullSearch({0, 0, 0}), nullptr);
}

} // namespace

namespace {

TEST_F(TrafficRoadMapsTest, DebugLinesDrawEveryLaneOfBothMapsWhileSwitchedOn)
{
    // Two lanes at a meet one at b, which makes one lane each way on that link; two at both c and
    // d make two each way, hence 2 + 4 children below.
    const int a = roads.Point({10, 0, 10}, 2), b = roads.Point({10, 0, 40}, 1);
    roads.Link(a, b);
    const int c = walks.Point({20, 0, 20}, 2), d = walks.Point({20, 0, 50}, 2);
    walks.Link(c, d);
    TrafficManager& manager = Manager();
    UntilAwake();
    EXPECT_EQ(GameObject::Find("Traffic/DebugLanes"), nullptr);
    manager.DebugShowLines = true;
    Frames(1);
    GameObject* lanes = GameObject::Find("Traffic/DebugLanes");
    ASSERT_NE(lanes, nullptr);
    // a road link of one lane each way, a sidewalk link of two
    EXPECT_EQ(lanes->transform().ChildCount(), 2 + 4);
    manager.DebugShowLines = false;
    Frames(1);
    EXPECT_FALSE(lanes->ActiveSelf());
}

} // namespace
