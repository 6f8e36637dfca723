// The GPS manager: the road map handed over by the traffic manager, routes drawn at the next check and again
// only after the hero moved, and shown only while he sits in a vehicle with a GPS.
#include "tests/src/traffic/RoadMapFixture.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/core/SectorManager.h"
#include "src/map/AdvancedGPSRenderer.h"
#include "src/map/GPSManager.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include "support/EngineTest.h"
#include "support/HeroManagers.h"
#include "support/SceneryBuilders.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

namespace MapTests {
namespace {

using engine::GameObject;
using engine::Vector3;
using Game::MapStuff::AdvancedGPSRenderer;
using Game::MapStuff::GPSManager;

// The city's managers with the GPS from its template (the quest hub at rest), the sector grid, the hero on flat
// ground at the plays' start and the city's road map handed to the GPS; two of the city's cars from their pool.
class GPSManagerTest : public ::testing::Test {
protected:
    static constexpr Vector3 HeroAt{-42.0f, 0.15f, -45.0f};
    static constexpr Vector3 Far{350.0f, 0.0f, 250.0f}; // across the river, north-east

    GPSManagerTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        SceneryBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000}, "Terrain");
        GameObject::Create("SectorManager")->AddComponent<Game::GlobalComponent::SectorManager>();
        GameObject& managers = HeroManagers();
        GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Managers/GPS"), &managers.transform());
        managers.SetActive(true);
        // The tests set the quest route's target by hand; the hub would take it away every frame without a
        // marked quest.
        managers.GetComponent<Game::GlobalComponent::Qwest::GameEventManager>()->SetEnabled(false);
        GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Hero"), HeroAt, engine::Quaternion::Identity());
        GameObject::Create("PlayerManager")->AddComponent<Game::Character::CharacterController::PlayerManager>();
        gps = GPSManager::Instance();
        gps->Init(engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars")->Points());
        interactions = Game::Character::PlayerInteractionsManager::Instance();
        GameObject* car = engine::Resources::LoadPrototype("Prefabs/Vehicles/CityCar");
        auto& pool = Game::GlobalComponent::PoolManager::Instance();
        for (float x : {-30.0f, -20.0f})
            cars.push_back(pool.GetFromPool(*car, {x, 0, -45}, engine::Quaternion::Identity())
                               ->GetComponent<Game::Vehicle::DrivableVehicle>());
        Frames(10);
    }
    ~GPSManagerTest() override
    {
        engine::Layers::Reset();
        engine::Paths::SetDataDirectory({});
    }

    void Frames(int count) { runtime.StepFrames(count, 1.0f / 60.0f); }
    // The hero's seat as the entry leaves it; the GPS's switch reads it the next frame.
    void Seat(Game::Vehicle::DrivableVehicle* vehicle, bool in)
    {
        interactions->LastDrivableVehicle = vehicle;
        interactions->inVehicle = in;
        Frames(1);
    }
    GameObject& Ribbon(const Game::MapStuff::GPSLine& line) const { return *line.RendererObject.Get(); }
    std::uint64_t Drawn(const Game::MapStuff::GPSLine& line) const
    {
        return Ribbon(line).GetComponent<AdvancedGPSRenderer>()->RouteMesh()->Version();
    }

    TestProfile profile;
    engine::Runtime runtime;
    GPSManager* gps = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    std::vector<Game::Vehicle::DrivableVehicle*> cars;
};

TEST_F(GPSManagerTest, ARouteIsDrawnAtTheNextCheckAndAgainOnlyOnceTheHeroMovedFiveUnits)
{
    ASSERT_NE(gps, nullptr);
    Seat(cars[0], true);
    gps->SetUserMarkPointPosition(Far);
    GameObject& ribbon = Ribbon(gps->userMarkLine);
    ASSERT_TRUE(ribbon.ActiveSelf());
    Frames(1);
    const std::uint64_t before = Drawn(gps->userMarkLine);
    Frames(30); // half a second since the GPS came on
    ASSERT_NE(gps->userMarkLine.Path(), nullptr);
    EXPECT_GT(gps->userMarkLine.Path()->size(), 10u);
    const std::uint64_t first = Drawn(gps->userMarkLine);
    EXPECT_GT(first, before);
    EXPECT_TRUE(ribbon.GetComponent<engine::MeshRenderer>()->Enabled());

    Frames(120); // four more checks, the hero standing
    EXPECT_EQ(Drawn(gps->userMarkLine), first);

    GameObject& hero = Game::Character::PlayerInteractionsManager::Player()->gameObject();
    hero.transform().SetPosition(hero.transform().Position() + Vector3(6, 0, 0));
    engine::Physics::SyncTransforms();
    Frames(31);
    EXPECT_GT(Drawn(gps->userMarkLine), first) << "6 units on";

    gps->SetUserMarkPointPosition(Far + Vector3(0, 0, 1));
    const std::uint64_t moved = Drawn(gps->userMarkLine);
    Frames(31);
    EXPECT_GT(Drawn(gps->userMarkLine), moved) << "a target set again is drawn again";
}

TEST_F(GPSManagerTest, LeavingTheVehicleHidesBothRoutesAndAnotherGPSVehicleShowsThoseWithATarget)
{
    gps->SetQwestPointPosition(Far);
    gps->SetUserMarkPointPosition({-300, 0, -300});
    EXPECT_FALSE(Ribbon(gps->qwestLine).ActiveSelf()) << "on foot nothing shows";
    Seat(cars[0], true);
    EXPECT_TRUE(gps->Enabled());
    EXPECT_TRUE(Ribbon(gps->qwestLine).ActiveSelf());
    EXPECT_TRUE(Ribbon(gps->userMarkLine).ActiveSelf());
    Frames(31);
    ASSERT_NE(gps->qwestLine.Path(), nullptr);
    ASSERT_NE(gps->userMarkLine.Path(), nullptr);

    Seat(cars[0], false);
    EXPECT_FALSE(gps->Enabled());
    EXPECT_FALSE(Ribbon(gps->qwestLine).ActiveSelf());
    EXPECT_FALSE(Ribbon(gps->userMarkLine).ActiveSelf());

    gps->DeleteQwestPoint(); // the quest was finished meanwhile
    Seat(cars[1], true);
    EXPECT_FALSE(Ribbon(gps->qwestLine).ActiveSelf());
    EXPECT_TRUE(Ribbon(gps->userMarkLine).ActiveSelf());
}

TEST(GPSManagerInstanceTest, NoManagerIsReportedAndGivesNone)
{
    engine::Runtime runtime;
    engine::LogCapture log;
    EXPECT_FALSE(GPSManager::InstanceExists());
    EXPECT_EQ(GPSManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GPSManager is not initialized"));
}

// The traffic manager over a drawn map, with a GPS manager beside it.
class GPSHandOverTest : public EngineTest {
protected:
    GPSHandOverTest()
    {
        MainCamera({0, 0, 0});
        GameObject::Create("Sectors")->AddComponent<Game::GlobalComponent::SectorManager>();
        gps = GameObject::Create("GPS")->AddComponent<GPSManager>();
        traffic = GameObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
        traffic->m_RoadMapCars = &roads.Map();
    }

    traffic_testing::MapBuilder roads;
    GPSManager* gps = nullptr;
    Game::Traffic::TrafficManager* traffic = nullptr;
};

TEST_F(GPSHandOverTest, TheTrafficManagerHandsItsRoadMapOverTenSecondsAfterTheStartNamingABadLink)
{
    const int a = roads.Point({10, 0, 10}), b = roads.Point({10, 0, 40}), c = roads.Point({150, 0, 10});
    roads.Link(a, b).Link(b, c).OneWay(c, 42);
    Frames(495);
    EXPECT_FALSE(gps->Inited());
    engine::LogCapture log;
    Frames(7);
    ASSERT_TRUE(traffic->Awaked());
    ASSERT_TRUE(gps->Inited());
    EXPECT_EQ(gps->Calculator().RoadMapPoints().data(), &roads[0]);
    EXPECT_EQ(gps->Calculator().RoadMapPoints().size(), 3u);
    EXPECT_EQ(gps->Calculator().RoadMapPointsMap(), traffic->RoadPoints().Sectors()) << "the traffic's index as it is";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GPS: road point 2 at (150.00, 0.00, 10.00) links to point 42, "
                                                      "which the map does not have; routes leave that link out"));
    EXPECT_FLOAT_EQ(gps->Calculator().maxRadiusForRoadsSearch, Game::Traffic::TrafficManager::NodesMaxDistance);
}

} // namespace
} // namespace MapTests
