// The map in the city, played as a scripted run: the minimap follows and turns with the hero with the
// hospital's edge arrow on its rim; M opens the full map, a click marks the nearest road or sidewalk point, a
// second click beside it takes the mark away, the zoom widens the view, and M closes the map again.
#include "app/CityReplay.h"

#include "src/map/MarkForMiniMap.h"
#include "src/map/MiniMap.h"
#include "src/map/TouchPadForUserMark.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using engine::Vector3;
using Game::MapStuff::MiniMap;

// The script's frames: the city running (its traffic started), then M, the click, the click beside it, the
// zoom, and M again.
constexpr int Started = 660, Opened = Started + 2 + 10, Marked = Opened + 2 + 10, Unmarked = Marked + 10 + 2 + 10;
constexpr int Zoomed = Unmarked + 10 + 2;

// The nearest point of either of the city's maps, the road's only when strictly nearer.
Vector3 NearestTrafficPoint(const Vector3& probe)
{
    auto nearest = [&](const char* path) {
        const auto* map = engine::Resources::Load<Game::Traffic::RoadMap>(path);
        std::optional<Vector3> best;
        for (int i = 0; map && i < map->Count(); ++i)
            if (!best || ((*map)[i].Point - probe).SqrMagnitude() < (*best - probe).SqrMagnitude())
                best = (*map)[i].Point;
        return best;
    };
    const std::optional<Vector3> road = nearest("Config/RoadMapCars"), walk = nearest("Config/RoadMapPedestrians");
    return MiniMap::NearerTrafficPoint(probe, road ? &*road : nullptr, walk ? &*walk : nullptr);
}

TEST(CityMapTest, TheMapFollowsTheHeroOpensFullAndTakesAndGivesBackTheUserMark)
{
    CityReplay replay("CityMapMark");
    replay.Play(Started);
    MiniMap* map = MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    const engine::GameObject* hero = map->Target.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Name(), "Hero");
    const Vector3 at = hero->transform().Position();
    EXPECT_NEAR(map->transform().Position().x, at.x, 1e-3f);
    EXPECT_NEAR(map->transform().Position().z, at.z, 1e-3f);
    EXPECT_FLOAT_EQ(map->CameraSize(), 120.0f);
    const float turned = map->PlayerIcon->transform().LocalEulerAngles().z;
    EXPECT_NEAR(std::fmod(turned + hero->transform().EulerAngles().y, 360.0f), 0.0f, 1e-2f) << "turns with the hero";
    const auto* hospital = engine::GameObject::Find("HospitalPoints/Hospital 1");
    ASSERT_NE(hospital, nullptr);
    const auto* hospitalMark = hospital->GetComponent<Game::MapStuff::MarkForMiniMap>();
    ASSERT_NE(hospitalMark, nullptr);
    EXPECT_TRUE(hospitalMark->ArrowShown()) << "the hospital lies far beyond the minimap's rim";
    const auto* questMark = engine::GameObject::Find("Map/QwestMarks/QwestMark 1");
    ASSERT_NE(questMark, nullptr);
    EXPECT_TRUE(questMark->ActiveSelf()) << "the first quest can be started";
    const auto* questIcon = questMark->GetComponent<Game::MapStuff::MarkForMiniMap>();
    ASSERT_NE(questIcon, nullptr);
    EXPECT_NE(questIcon->DrawedIcon(), nullptr);

    replay.Play(Opened - Started);
    EXPECT_TRUE(map->IsFullScreen);
    EXPECT_FLOAT_EQ(map->CameraSize(), 550.0f);
    EXPECT_FALSE(hospitalMark->ArrowShown()) << "no arrows on the full map";
    const Vector3 camera = map->MiniMapCamera->transform().Position();

    replay.Play(Marked - Opened);
    engine::GameObject* userMark = map->UserMark.Get();
    ASSERT_NE(userMark, nullptr);
    ASSERT_TRUE(userMark->ActiveSelf()) << "the click placed the mark";
    // The click at (700, 400) of the 1280 x 720 screen, 60 and 40 pixels off the full map's middle.
    const Vector3 probe = camera + Game::MapStuff::TouchPadForUserMark::PointerOffset({700, 400}, {640, 360}, {680, 680},
                                                                                      {1280, 720}, {1280, 720}, 550.0f);
    const bool started = Game::Traffic::TrafficManager::InstanceExists() && Game::Traffic::TrafficManager::Instance().Awaked();
    const Vector3 snapped = started ? NearestTrafficPoint(probe) : probe;
    EXPECT_NEAR(userMark->transform().Position().x, snapped.x, 1e-2f) << "on the nearest road or sidewalk point";
    EXPECT_NEAR(userMark->transform().Position().z, snapped.z, 1e-2f);

    replay.Play(Unmarked - Marked);
    EXPECT_FALSE(userMark->ActiveSelf()) << "a click beside the mark takes it away";

    replay.Play(Zoomed - Unmarked);
    EXPECT_FLOAT_EQ(map->CameraSize(), 550.0f + 10 * 0.5f * map->ZoomSpeed);

    replay.Play();
    ASSERT_TRUE(replay.Finished());
    EXPECT_FALSE(map->IsFullScreen);
    EXPECT_FLOAT_EQ(map->CameraSize(), 120.0f);
}

} // namespace
} // namespace app
