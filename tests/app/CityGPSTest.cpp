// The GPS in the city, played as the DriveToTheMark play: a mark placed on the full map, the hero gets into the
// parked car, and the map shows the route from the roads beside the car to the roads beside the mark, following
// him as he drives; it is gone once he gets out.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/map/AdvancedGPSRenderer.h"
#include "src/map/GPSCalculator.h"
#include "src/map/GPSManager.h"
#include "src/map/MiniMap.h"
#include "src/traffic/RoadMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace app {
namespace {

using engine::Vector3;
using Game::MapStuff::GPSCalculator;
using Game::MapStuff::GPSManager;

// The play's frames: the city running, the map opened, marked and closed; the hero in the car; three seconds
// of throttle; out of the car and a few seconds more.
constexpr int Closed = 660 + 2 + 10 + 2 + 10 + 2 + 10, Seated = Closed + 2 + 480, Driven = Seated + 180;
constexpr int GotOut = Driven + 120 + 60 + 2 + 60;

// How far the position lies from the nearest road of the city's road map, seen from above (the map's marks lie
// on the map's plane, below the streets).
float DistanceToTheRoads(const Vector3& position)
{
    const auto* roads = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars");
    const Vector3 above{position.x, 0.0f, position.z};
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; roads && i < roads->Count(); ++i)
        for (const auto& link : (*roads)[i].links)
            nearest = std::min(nearest, GPSCalculator::DistanceBetweenPointAndSegment(above, (*roads)[i].Point,
                                                                                     (*roads)[link.index].Point));
    return nearest;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST(CityGPSTest, TheMapShowsTheRouteFromTheCarToTheMarkWhileTheHeroDrivesAndNotAfter)
{
    CityReplay replay(CityReplay::ScriptFile{std::filesystem::path(CITY_PLAYS) / "DriveToTheMark.json", "DriveToTheMark"});
    replay.Play(Closed);
    GPSManager* gps = GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    ASSERT_TRUE(gps->Inited()) << "the traffic manager handed over its road map";
    const engine::GameObject* mark = Game::MapStuff::MiniMap::Instance()->UserMark.Get();
    ASSERT_TRUE(mark && mark->ActiveSelf()) << "the click placed the mark";
    const Vector3 marked = mark->transform().Position();
    EXPECT_TRUE(gps->userMarkLine.Enabled);
    EXPECT_EQ(gps->userMarkLine.TargetPos, marked);
    engine::GameObject* ribbonObject = gps->userMarkLine.RendererObject.Get();
    ASSERT_NE(ribbonObject, nullptr);
    EXPECT_FALSE(ribbonObject->ActiveSelf()) << "on foot the GPS is off";
    EXPECT_FALSE(gps->qwestLine.Enabled) << "no quest is marked";

    replay.Play(Seated - Closed);
    auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    ASSERT_TRUE(interactions->inVehicle);
    const engine::GameObject* car = engine::GameObject::Find("Vehicles/CityCar 1");
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(ribbonObject->ActiveSelf()) << "in the car the route shows";
    const std::vector<Vector3>* route = gps->userMarkLine.Path();
    ASSERT_NE(route, nullptr);
    ASSERT_GE(route->size(), 4u);
    // From the target end to the player end, each on a road, beside the mark and beside the car.
    EXPECT_LT(DistanceToTheRoads(route->front()), 0.01f);
    EXPECT_LT(DistanceToTheRoads(route->back()), 0.01f);
    // The ends are the feet of the perpendiculars onto the nearest roads: the mark stands on a sidewalk or a
    // promenade, the car at the kerb.
    EXPECT_NEAR(Flat(route->front(), marked), DistanceToTheRoads(marked), 0.5f) << route->front() << " for " << marked;
    EXPECT_LT(Flat(route->front(), marked), 30.0f);
    const Vector3 carAt = car->transform().Position(), heroAt = replay.Trace().back().position;
    EXPECT_NEAR(Flat(route->back(), heroAt), DistanceToTheRoads(heroAt), 0.5f) << route->back() << " for " << heroAt;
    EXPECT_LT(Flat(route->back(), carAt), 12.0f) << route->back() << " for the car at " << carAt;
    const auto* ribbon = ribbonObject->GetComponent<Game::MapStuff::AdvancedGPSRenderer>();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbonObject->GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(ribbonObject->Layer(), engine::Layers::NameToLayer("MiniMap")) << "only the map camera sees it";
    const std::uint64_t drawn = ribbon->RouteMesh()->Version();

    replay.Play(Driven - Seated);
    const Vector3 carThen = car->transform().Position();
    ASSERT_GT(Flat(carThen, carAt), 20.0f) << "the car was driven";
    route = gps->userMarkLine.Path();
    ASSERT_NE(route, nullptr);
    EXPECT_LT(Flat(route->back(), carThen), 16.0f) << "the route follows the car";
    EXPECT_LT(DistanceToTheRoads(route->back()), 0.01f);
    EXPECT_GT(ribbon->RouteMesh()->Version(), drawn) << "redrawn as he drove";

    replay.Play();
    ASSERT_TRUE(replay.Finished());
    ASSERT_LT(GotOut, static_cast<int>(replay.Trace().size()));
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_FALSE(ribbonObject->ActiveSelf()) << "out of the car the route is gone";
    EXPECT_TRUE(gps->userMarkLine.Enabled) << "the mark keeps its route for the next drive";
}

} // namespace
} // namespace app
