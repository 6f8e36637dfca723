#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "src/traffic/RoadMap.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using Game::Traffic::RoadMap;
using Game::Traffic::RoadMapPoint;

namespace {
class RoadMapTest : public EngineTest {};

TEST_F(RoadMapTest, PointsAndLinksReadFromTheAssetWithTheirDefaults)
{
    const RoadMap* map = Resources::Load<RoadMap>("Config/TestRoadMap");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Count(), 2);
    const RoadMapPoint& first = (*map)[0];
    EXPECT_EQ(first.Point, Vector3(0, 0, 0));
    ASSERT_EQ(first.links.size(), 1u);
    EXPECT_EQ(first.links[0].index, 1);
    EXPECT_FLOAT_EQ(first.links[0].SpacerLineWidth, 1.0f);
    EXPECT_EQ(first.LineCount, 3);
    EXPECT_FLOAT_EQ(first.SpeedLimit, 40.0f);
    EXPECT_EQ((*map)[1].LineCount, 1);                                      // one lane unless told
    EXPECT_EQ((*map)[1].SpeedLimit, std::numeric_limits<float>::max()); // no limit unless told
}

// The GPS's route fields are its scratch at run time: a map file that names them does not set them.
TEST_F(RoadMapTest, TheRouteFieldsAreNotReadFromTheAsset)
{
    const RoadMap* map = Resources::Load<RoadMap>("Config/TestRoadMapWithRouteFields");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Count(), 2);
    EXPECT_FLOAT_EQ((*map)[0].DijkstraDistQwest, 0.0f);
    EXPECT_FLOAT_EQ((*map)[0].DijkstraDistUser, 0.0f);
}

// The city's maps as the generator bakes them: what traffic and pedestrians walk relies on every link
// having a way back and on points close enough together for their sectors.
class CityRoadMaps : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    CityRoadMaps() { Paths::SetDataDirectory(CITY_ASSETS_DIR); }
};

TEST_P(CityRoadMaps, EveryLinkLeadsToAPointThatLinksBackOnce)
{
    LogCapture log;
    const RoadMap* map = Resources::Load<RoadMap>(GetParam());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0); // every field read as written
    ASSERT_GT(map->Count(), 100);
    constexpr float NodesMaxDistance = 50.0f; // the longest link a baked map keeps
    for (int i = 0; i < map->Count(); ++i) {
        const RoadMapPoint& p = (*map)[i];
        const std::string where = std::string(GetParam()) + " point " + std::to_string(i);
        EXPECT_GE(p.LineCount, 1) << where;
        EXPECT_FALSE(p.links.empty()) << where;
        EXPECT_LE(std::abs(p.Point.x), 500.0f) << where;
        EXPECT_LE(std::abs(p.Point.z), 500.0f) << where;
        for (const auto& link : p.links) {
            ASSERT_GE(link.index, 0) << where;
            ASSERT_LT(link.index, map->Count()) << where;
            EXPECT_NE(link.index, i) << where;
            const RoadMapPoint& target = (*map)[link.index];
            int back = 0;
            for (const auto& other : target.links)
                back += other.index == i ? 1 : 0;
            EXPECT_EQ(back, 1) << where << " -> " << link.index;
            EXPECT_LE(Vector3::Distance(p.Point, target.Point), NodesMaxDistance + 1e-3f) << where << " -> " << link.index;
        }
    }
}

// One network: traffic and pedestrians can get anywhere in the city from anywhere, the river included.
TEST_P(CityRoadMaps, EveryPointCanBeReachedFromTheFirst)
{
    const RoadMap* map = Resources::Load<RoadMap>(GetParam());
    ASSERT_NE(map, nullptr);
    std::vector<bool> reached(static_cast<std::size_t>(map->Count()), false);
    std::vector<int> next{0};
    reached[0] = true;
    while (!next.empty()) {
        const int at = next.back();
        next.pop_back();
        for (const auto& link : (*map)[at].links)
            if (link.index >= 0 && link.index < map->Count() && !reached[static_cast<std::size_t>(link.index)]) {
                reached[static_cast<std::size_t>(link.index)] = true;
                next.push_back(link.index);
            }
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, CityRoadMaps, ::testing::Values("Config/RoadMapCars", "Config/RoadMapPedestrians"),
                         [](const auto& info) { return std::string(info.param).substr(7); });
} // namespace
