// The city's traffic, played as a scripted run: nothing comes in the first ten seconds; then cars with their
// seated drivers and pedestrians appear on lanes and sidewalks beyond the near circle around the camera, a
// wanted level brings police cars, one per star, and once the hero is at the far side of the city the ones he left are
// taken back, while new ones come around him. The manager's counts are read beside the trace.
#include "app/CityReplay.h"
#include "src/camera/CameraManager.h"

#include "src/core/SectorManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>


namespace app {
namespace {

using Game::Traffic::TrafficManager;

constexpr int Second = 60;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b)
{
    return engine::Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude();
}

int PoliceCars(const TrafficManager& traffic)
{
    int cars = 0;
    for (const auto& vehicle : traffic.SpawnedVehicles())
        cars += vehicle->gameObject().GetComponentInChildren<Game::Vehicle::Autopilot>() ? 1 : 0;
    return cars;
}

// Around the hero: inside the active block, or on its edge. A car placed at a mid-road point on a sector border
// may settle a hair over it, and a pedestrian may walk a few steps out before his next sector check.
bool AroundTheHero(const engine::Vector3& at, const engine::Vector3& hero)
{
    const auto& sectors = Game::GlobalComponent::SectorManager::Instance();
    const engine::Vector3 inwards = engine::Vector3(hero.x - at.x, 0.0f, hero.z - at.z).Normalized() * 3.0f;
    return sectors.IsInActiveSector(at) || sectors.IsInActiveSector(at + inwards);
}

void ExpectCountsMatchLists(const TrafficManager& traffic)
{
    EXPECT_EQ(traffic.CurrentVehicleCount(), static_cast<int>(traffic.SpawnedVehicles().size()));
    EXPECT_EQ(traffic.CurrentPedestrianCount(), static_cast<int>(traffic.SpawnedNpcs().size()));
}

TEST(CityTrafficTest, CarsAndPedestriansComeBeyondTheNearCircleThePoliceByStarsAndAllGoWhenTheHeroLeaves)
{
    CityReplay replay("CityTraffic");
    const TrafficManager& traffic = TrafficManager::Instance();
    replay.Play(9 * Second);
    EXPECT_FALSE(traffic.Awaked());
    EXPECT_EQ(traffic.CurrentVehicleCount() + traffic.CurrentPedestrianCount(), 0);

    // A wanted level of two stars before the traffic starts: the first two cars are police cars, one a tick;
    // then citizens' cars with seated drivers and pedestrians, one of each a tick, up to the limits of 5 and 5.
    Game::FactionsManager& factions = Game::FactionsManager::Instance();
    factions.ChangePlayerRelations(Game::Faction::Police, -4.0f - factions.GetPlayerRelationsValue(Game::Faction::Police));
    replay.Play(2 * Second);
    ASSERT_TRUE(traffic.Awaked());
    EXPECT_EQ(PoliceCars(traffic), 2);
    EXPECT_EQ(traffic.CurrentCopsVehicleCount(), 2);
    const std::vector<TracedFrame>& started = replay.Play(3 * Second);
    EXPECT_EQ(traffic.CurrentVehicleCount(), 5);
    EXPECT_EQ(PoliceCars(traffic), 2) << "no more than one per star";
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 5);
    ExpectCountsMatchLists(traffic);
    const engine::Vector3 camera = started.back().cameraPosition;
    for (const auto& vehicle : traffic.SpawnedVehicles()) {
        SCOPED_TRACE(vehicle->gameObject().Name());
        EXPECT_GT(FlatDistance(vehicle->transform().Position(), camera), 90.0f);
        const auto* dummy = vehicle->gameObject().GetComponentInChildren<Game::NPC::DummyDriver>();
        ASSERT_NE(dummy, nullptr);
        EXPECT_TRUE(dummy->HaveDriver());
    }
    for (const auto& npc : traffic.SpawnedNpcs())
        EXPECT_GT(FlatDistance(npc->transform().Position(), camera), 90.0f);

    // The hero goes to the far side of the city: what he left is taken back (the cars by their sector check
    // within ten seconds, the pedestrians within two), and the counts follow.
    replay.PlaceHero({376.0f, 0.65f, 172.0f}, 0.0f); // "PortPoints/Port 3"
    const std::vector<TracedFrame>& away = replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_LT(FlatDistance(away.back().position, {376.0f, 0.0f, 172.0f}), 5.0f)
        << away.back().moveState << " " << away.back().health << " at " << away.back().position;
    // (the pool hands the same objects out again, so what is listed now must stand around the hero)
    const engine::Vector3 hero = away.back().position;
    // A car still in the camera's view stays until it is out of sight, as its driver keeps it.
    const auto* view = Game::Character::CameraManager::Instance();
    for (const auto& vehicle : traffic.SpawnedVehicles()) {
        const engine::Vector3 at = vehicle->transform().Position();
        EXPECT_TRUE(AroundTheHero(at, hero) || (view && view->IsInCameraFrustrum(at)))
            << vehicle->gameObject().Name() << " stayed";
    }
    for (const auto& npc : traffic.SpawnedNpcs())
        EXPECT_TRUE(AroundTheHero(npc->transform().Position(), hero)) << npc->gameObject().Name() << " stayed";
    ExpectCountsMatchLists(traffic);
    EXPECT_GT(traffic.CurrentVehicleCount(), 0) << "new traffic around the hero";
}

} // namespace
} // namespace app
