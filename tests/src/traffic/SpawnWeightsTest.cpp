/*
 * Checks how weighted tables of templates are normalised, merged, mixed by distance and drawn
 * from, how a star count picks a police list, and how sector tables come out of placed markers.
 * The first fixture makes named templates and turns tables into name-to-weight maps that can be
 * compared. The second builds on it with a grid, a pool and a sidewalk map. Its tests place
 * sidewalks and markers first and call Build last, because Build indexes the map and takes the
 * markers gathered up to then.
 */
#include "support/EngineTest.h"
#include "support/SceneryBuilders.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/traffic/CivilianWeightObject.h"
#include "src/traffic/PrefabDistribution.h"
#include "src/traffic/RoadMapIndex.h"
#include "src/traffic/SectorDistributions.h"
#include "src/traffic/VehicleLists.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::SectorManager;
using Game::Traffic::CivilianWeightObject;
using Game::Traffic::CopsSpawnLists;
using Game::Traffic::PrefabDistribution;
using Game::Traffic::RoadMapIndex;
using Game::Traffic::SectorDistributions;
using Game::Traffic::SpawnVehicleList;
using traffic_testing::MapBuilder;

namespace {

class SpawnWeightsTest : public EngineTest {
protected:
    // Creates an object the first time a name is asked for and hands back that same object
    // afterwards. Merging goes by equal templates, so "B" in two tables has to be one object.
    GameObject* Template(const std::string& name)
    {
        auto [it, made] = templates.try_emplace(name, nullptr);
        if (made)
            it->second = GameObject::Create(name);
        return it->second;
    }
    // Rows keep the order given and the weights stay as written; nothing is normalised here.
    PrefabDistribution Table(std::initializer_list<std::pair<const char*, float>> weights)
    {
        PrefabDistribution table;
        for (const auto& [name, weight] : weights)
            table.Chances.push_back({Template(name), weight});
        return table;
    }
    // The weight of each template by name.
    static std::map<std::string, float> Weights(const PrefabDistribution& table)
    {
        // The map sorts by name, so a comparison through it says nothing about row order, and of
        // two rows with the same name the later weight would remain.
        std::map<std::string, float> weights;
        for (const auto& chance : table.Chances)
            weights[chance.Prefab->Name()] = chance.Percent;
        return weights;
    }

    std::map<std::string, GameObject*> templates;
};

TEST_F(SpawnWeightsTest, NormalisingGivesPercentagesToTheHundredthInTheTablesOrder)
{
    struct Case {
        std::vector<float> weights;
        std::vector<float> percents;
    };
    // Weights 1 and 2 are 33.333 and 66.667 percent, rounded to 33.33 and 66.67. A zero weight
    // among others keeps its row at 0.
    for (const Case& c : {Case{{1, 3}, {25, 75}}, Case{{1, 2}, {33.33f, 66.67f}}, Case{{2, 0, 2}, {50, 0, 50}},
                          Case{{0, 0}, {0, 0}}}) { // nothing to share out: left as it is
        PrefabDistribution table;
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            table.Chances.push_back({Template("T" + std::to_string(i)), c.weights[i]});
        table.Normalize();
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            EXPECT_FLOAT_EQ(table.Chances[i].Percent, c.percents[i]) << i;
    }
}

TEST_F(SpawnWeightsTest, MergingAddsTheWeightsOfEqualTemplates)
{
    // A has 50 and B has 50 + 100 = 150 out of 200 in all, which gives 25 and 75.
    const PrefabDistribution a = Table({{"A", 50}, {"B", 50}});
    const PrefabDistribution b = Table({{"B", 100}});
    const PrefabDistribution merged = PrefabDistribution::AverageDistribution({&a, &b});
    EXPECT_EQ(Weights(merged), (std::map<std::string, float>{{"A", 25}, {"B", 75}}));
    EXPECT_EQ(merged.Chances[0].Prefab.Get(), Template("A")); // first seen first
}

TEST_F(SpawnWeightsTest, DistanceMixingWeighsByTheInverseDistance)
{
    // The inverse distances 1 and 1/3 add up to 4/3, so the near table gets 75 percent and the far
    // one 25.
    const PrefabDistribution near = Table({{"A", 100}});
    const PrefabDistribution far = Table({{"B", 100}});
    EXPECT_EQ(Weights(PrefabDistribution::AverageDistanceDistribution({{&near, 1.0f}, {&far, 3.0f}})),
              (std::map<std::string, float>{{"A", 75}, {"B", 25}}));
    // a share below 0.1 is dropped
    const PrefabDistribution tiny = Table({{"C", 0.01f}, {"D", 99.99f}});
    // Indexing the map by an absent name yields 0, so a row that was dropped reads as 0 here.
    EXPECT_FLOAT_EQ(Weights(PrefabDistribution::AverageDistanceDistribution({{&tiny, 1.0f}}))["C"], 0.0f);
}

TEST_F(SpawnWeightsTest, TheDrawFollowsTheWeightsAndAnEmptyTableDrawsNothing)
{
    const PrefabDistribution table = Table({{"A", 25}, {"Never", 0}, {"B", 75}});
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i)
        ++drawn[table.GetRandomPrefab()->Name()];
    // With 4000 draws at 25 percent the standard deviation is about 27, so a margin of 120 is more
    // than four deviations and a chance failure is very rare.
    EXPECT_NEAR(drawn["A"], 1000, 120);
    EXPECT_NEAR(drawn["B"], 3000, 120);
    EXPECT_EQ(drawn["Never"], 0);
    EXPECT_EQ(PrefabDistribution().GetRandomPrefab(), nullptr);
    EXPECT_EQ(Table({{"A", 0}, {"B", 0}}).GetRandomPrefab(), nullptr);
    EXPECT_EQ(table.GetStatusForLog(), "25% - A\n0% - Never\n75% - B\n");
}

TEST_F(SpawnWeightsTest, ThePoliceListByStarsClampsToTheTable)
{
    const char* paths[] = {"Config/TestCopsOneStar", "Config/TestCopsTwoStars", "Config/TestCopsThreeStars"};
    CopsSpawnLists lists;
    EXPECT_EQ(lists.GetListByStar(1), nullptr); // no lists: no police car
    for (const char* path : paths)
        lists.m_Details.push_back(Resources::Load<SpawnVehicleList>(path));
    struct Case {
        int stars;
        int list;
    };
    // The index is stars - 1 held within the table: 2 stars take list 1, 7 stars stop at the last
    // list, and 0 and -1 take the first.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{7, 2}, Case{-1, 0}})
        EXPECT_EQ(lists.GetListByStar(c.stars), lists.m_Details[static_cast<std::size_t>(c.list)].Get()) << c.stars;
    // a list without cars picks none
    EXPECT_EQ(lists.m_Details[0]->GetRandomVehicle(), nullptr);
}

// The sector tables over the city's grid (10 x 10 sectors of 100 around the origin), markers placed by sector
// coordinates, with sidewalk points where the test puts them.
class SectorDistributionsTest : public SpawnWeightsTest {
protected:
    SectorDistributionsTest() : walks("Config/TestTrafficSidewalks")
    {
        MainCamera({0, 0, 0});
        sectors = GameObject::Create("Sectors")->AddComponent<SectorManager>();
        pool = GameObject::Create("Pool")->AddComponent<PoolManager>();
    }
    // Column 4, row 5 gives (-50, 0, 50). Columns run along x and rows along z, both from 0 to 9.
    static Vector3 Centre(int column, int row) { return {-450.0f + 100.0f * column, 0.0f, -450.0f + 100.0f * row}; }
    // Two linked points, the second 10 along x from the centre. The sector's edge is 50 away, so
    // both lie in the same sector.
    void Sidewalk(int column, int row)
    {
        const int a = walks.Point(Centre(column, row)), b = walks.Point(Centre(column, row) + Vector3(10, 0, 0));
        walks.Link(a, b);
    }
    // Markers reach Build in the order they are placed, which decides whose table is kept when two
    // share a sector.
    CivilianWeightObject* Marker(int column, int row, PrefabDistribution table)
    {
        GameObject* object = GameObject::Create("Marker " + std::to_string(column) + "-" + std::to_string(row));
        object->transform().SetPosition(Centre(column, row));
        auto* marker = object->AddComponent<CivilianWeightObject>();
        marker->Distribution = std::move(table);
        markers.push_back(marker);
        return marker;
    }
    SectorDistributions::Tables Build(bool log = false)
    {
        // The index has to be filled before the tables are built from it, and is rebuilt on each
        // call so that it holds the sidewalks drawn so far.
        index.Build(walks.Map(), *sectors);
        return SectorDistributions(*sectors, index, pool).Build(markers, log);
    }
    // Row by row numbering, ten to a row: column 3, row 5 is sector 53.
    int Sector(int column, int row) const { return column + 10 * row; }

    MapBuilder walks;
    SectorManager* sectors = nullptr;
    PoolManager* pool = nullptr;
    RoadMapIndex index;
    std::vector<CivilianWeightObject*> markers;
};

// Sectors 3 and 6 each touch one marker and take its table alone. Sectors 4 and 5 hold one marker
// and border the other, and both tables count equally there, hence 50 and 50.
TEST_F(SectorDistributionsTest, AMarkerServesItsSectorAndItsNeighboursMergedWhereMarkersMeet)
{
    for (int column = 3; column <= 6; ++column)
        Sidewalk(column, 5);
    Marker(4, 5, Table({{"A", 100}}));
    Marker(5, 5, Table({{"B", 100}}));
    const SectorDistributions::Tables tables = Build();
    EXPECT_EQ(Weights(tables.at(Sector(3, 5))), (std::map<std::string, float>{{"A", 100}}));
    EXPECT_EQ(Weights(tables.at(Sector(4, 5))), (std::map<std::string, float>{{"A", 50}, {"B", 50}}));
    EXPECT_EQ(Weights(tables.at(Sector(5, 5))), (std::map<std::string, float>{{"A", 50}, {"B", 50}}));
    EXPECT_EQ(Weights(tables.at(Sector(6, 5))), (std::map<std::string, float>{{"B", 100}}));
}

// Equal distances count separately: in 2, 3, 3, 5, 8 the third smallest is 3, so D and E are left
// out. A gets (1/2) / (7/6) = 42.86 percent, B and C 28.57 each. The weights are compared exactly,
// which relies on their being rounded to hundredths.
TEST_F(SectorDistributionsTest, AFarSectorMixesTheMarkersUpToTheThirdSmallestDistance)
{
    Sidewalk(0, 0);
    // distances 2, 3, 3, 5 and 8 sectors from (0, 0)
    Marker(2, 0, Table({{"A", 100}}));
    Marker(3, 0, Table({{"B", 100}}));
    Marker(0, 3, Table({{"C", 100}}));
    Marker(5, 0, Table({{"D", 100}}));
    Marker(8, 0, Table({{"E", 100}}));
    LogCapture log;
    const SectorDistributions::Tables tables = Build(true);
    // 1/2, 1/3, 1/3 of 7/6
    EXPECT_EQ(Weights(tables.at(Sector(0, 0))), (std::map<std::string, float>{{"A", 42.86f}, {"B", 28.57f}, {"C", 28.57f}}));
    EXPECT_TRUE(log.Contains("Sector #0\n42.86% - A\n28.57% - B\n28.57% - C\n"));
}

TEST_F(SectorDistributionsTest, FaultsAreNamedAndTheBuildGoesOn)
{
    // Sector (5, 5) is three sectors from the markers, so its table comes from mixing by distance;
    // finding it at the end shows that the build went on after both errors.
    Sidewalk(5, 5);
    GameObject* talker = Resources::LoadPrototype("Prefabs/Npc/Talker");
    PrefabDistribution table;
    table.Chances.push_back({talker, 50});
    table.Chances.push_back({Template("Crate"), 50});
    Marker(2, 2, table);
    Marker(2, 2, Table({{"B", 100}})); // a second marker in a sector without sidewalk points
    LogCapture log;
    const SectorDistributions::Tables tables = Build();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Weight object 'Marker 2-2' contains not suitable prefab = Crate"));
    // Sector 22 is column 2, row 2, whose centre is (-250, 0, -250).
    EXPECT_TRUE(log.Contains(LogLevel::Error, "InitDistribution: 22 / (-250.00, 0.00, -250.00) / Marker 2-2"));
    EXPECT_EQ(Weights(tables.at(Sector(2, 2))).count("Talker"), 1u); // the first table stays
    EXPECT_NE(pool->GetConfig(*talker), nullptr);                     // the NPC is made ready in the pool
    EXPECT_TRUE(tables.contains(Sector(5, 5)));
}

} // namespace
