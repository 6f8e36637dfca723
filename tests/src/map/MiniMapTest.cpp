// The map: its rig as the city places it, the full map's scroll and zoom, the taps that place and remove the
// player's mark, the marks' icons and edge arrows, and the clickable station marks.
#include "tests/src/map/MapTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/map/Metro.h"
#include "src/map/MetroManager.h"
#include "src/map/MetroMarkForMiniMap.h"
#include "src/map/TouchPadForUserMark.h"
#include "src/map/WorldSpaceForMiniMap.h"
#include "src/map/ZoomPinch.h"
#include "src/core/SectorManager.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"
#include "support/SceneryBuilders.h"

#include <cmath>

namespace MapTests {
namespace {

using engine::Vector2;
using engine::Vector3;
using Game::MapStuff::MarkForMiniMap;
using Game::MapStuff::MiniMap;

using MiniMapTest = MapTestWorld;

TEST_F(MiniMapTest, TheRigSeesOnlyTheMapLayerAndLaysTheTexturedPlaneUnderTheCity)
{
    const engine::Camera* camera = map->MiniMapCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The mask has the single bit of layer 21 set, the layer the plane is checked for below, so
    // the plane is drawn and objects on other layers are not.
    EXPECT_EQ(camera->CullingMask(), 1 << 21);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 120.0f);
    ASSERT_NE(camera->TargetTexture(), nullptr);
    const engine::GameObject* plane = map->MapPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->Layer(), 21);
    EXPECT_EQ(plane->transform().LocalScale(), Vector3(100.0f, 1.0f, 100.0f));
    EXPECT_LT(plane->transform().Position().y, 0.0f) << "below every road point";
    const engine::Material* material = plane->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material->MainTexture(), nullptr) << "the city's picture";
    EXPECT_EQ(material->GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    EXPECT_FALSE(map->PlayerMark->gameObject().ActiveSelf()) << "the player's icon shows on the full map only";
}

TEST_F(MiniMapTest, TheMinimapFollowsItsTargetAndTurnsTheArrowAndTheViewCone)
{
    hero->transform().SetPosition({120.0f, 3.0f, -80.0f});
    hero->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Frames(1);
    // The target's height of 3 is dropped: the map takes x and z from it and stays at y 0.
    EXPECT_EQ(map->transform().Position(), Vector3(120.0f, 0.0f, -80.0f));
    // The hero's yaw and the icon's roll run in opposite senses, so a yaw of 30 degrees reads as
    // 360 - 30 = 330.
    EXPECT_NEAR(map->PlayerIcon->transform().LocalEulerAngles().z, 330.0f, 1e-3f);
}

// One step of the full map: the state before it, the two inputs, and the centre and camera size
// expected after it.
struct Control {
    const char* what;
    Vector3 start;
    float size;
    float scroll; // the horizontal map axis
    float zoom;   // the zoom axis (desktop or pinch)
    Vector3 position;
    float expectedSize;
};

// At size 550 the view shows 1100 units, and a scroll of 0.1 moves the map a tenth of that, 110,
// the opposite way. The centre may lie 1500 - 550 = 950 out, so a step from 940 to 1050 is dropped
// whole, not cut to 950. A zoom of 0.5 adds 5 to the size, which lowers the limit to 945 and draws
// a centre at 950 in to 945. A zoom of -3 would take 260 to 230 and stops at 250; one of 3 would
// take 1490 to 1520 and stops at 1500.
TEST_F(MiniMapTest, TheFullMapScrollsAndZoomsWithinTheCityAndItsBorder)
{
    // The world space is 1000 wide: sizes run from 250 to 500 + 1000, and the view's centre stays within
    // 1500 - size of the city's centre.
    const Control cases[] = {
        {"a scroll moves against the finger", {0, 0, 0}, 550, 0.1f, 0, {-110, 0, 0}, 550},
        {"a scroll past the border is refused", {940, 0, 0}, 550, -0.1f, 0, {940, 0, 0}, 550},
        {"zooming out at the border pulls towards the city", {950, 0, 0}, 550, 0, 0.5f, {945, 0, 0}, 555},
        {"no zoom in below 250", {0, 0, 0}, 260, 0, -3.0f, {0, 0, 0}, 250},
        {"no zoom out beyond half the width + 1000", {0, 0, 0}, 1490, 0, 3.0f, {0, 0, 0}, 1500},
    };
    // Scrolling needs a real on-screen axis, as a simulated value is ignored for it (see the next
    // test), while the zoom below accepts a simulated one.
    engine::VirtualAxis horizontal(MiniMap::HorizontalScrollAxis);
    map->ChangeMapSize(true);
    for (const Control& c : cases) {
        SCOPED_TRACE(c.what);
        // Position and size are set afresh for every case, so that no case starts from where the
        // one before it ended.
        map->transform().SetPosition(c.start);
        map->MiniMapCamera->SetOrthographicSize(c.size);
        horizontal.Update(c.scroll);
        engine::VirtualInput::SimulateAxis(MiniMap::ZoomAxis, c.zoom);
        // Exactly one frame, since the expected values are those of a single step.
        Frames(1);
        EXPECT_NEAR(Vector3::Distance(map->transform().Position(), c.position), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(map->CameraSize(), c.expectedSize);
    }
}

TEST_F(MiniMapTest, OnlyTheOnScreenControlsScrollTheFullMap)
{
    map->ChangeMapSize(true);
    engine::VirtualInput::SimulateAxis(MiniMap::HorizontalScrollAxis, 1.0f);
    Frames(1);
    // This is the hero's x and z at height 0, where the map stood when it was opened, so a
    // simulated scroll of 1 has moved nothing.
    EXPECT_EQ(map->transform().Position(), Vector3(-42.0f, 0.0f, -45.0f));
}

TEST_F(MiniMapTest, OpeningTheFullMapWidensTheCameraAndShowsThePlayerWhereHeStands)
{
    hero->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    map->ChangeMapSize(true);
    EXPECT_TRUE(map->IsFullScreen);
    EXPECT_FLOAT_EQ(map->CameraSize(), 550.0f);
    MarkForMiniMap& player = *map->PlayerMark;
    EXPECT_TRUE(player.gameObject().ActiveSelf());
    EXPECT_EQ(player.transform().Position(), hero->transform().Position());
    ASSERT_NE(player.DrawedIcon(), nullptr);
    // The icon's own up axis is the way it points on the map. With a yaw of 90 degrees the hero
    // faces along +x, so that axis must come out as x = 1.
    const Vector3 up = player.DrawedIcon()->transform().Rotation() * Vector3::Up();
    EXPECT_NEAR(up.x, 1.0f, 1e-3f) << "the player's icon points where he faces";
    map->ChangeMapSize(false);
    EXPECT_FLOAT_EQ(map->CameraSize(), 120.0f);
    EXPECT_FALSE(player.gameObject().ActiveSelf());
}

struct Tap {
    const char* what;
    Vector2 screen;
    Vector2 pointer;
    Vector3 offset;
};

TEST(TouchPadForUserMarkTest, ATapBecomesAWorldOffsetFromTheMapCamera)
{
    // A 1080 x 1080 map view in the middle of a 1920 x 1080 interface, camera size 550: the view shows 1100 units.
    const Tap cases[] = {
        {"at 1920 x 1080, 200 pixels right", {1920, 1080}, {1160, 540}, {200.0f * 1100 / 1080, 0, 0}},
        {"at 1920 x 1080, 100 pixels down", {1920, 1080}, {960, 440}, {0, 0, -100.0f * 1100 / 1080}},
        {"at 1280 x 720 the same pixels reach further", {1280, 720}, {1160, 540}, {200.0f * 1100 / 1080 * 1.5f, 0, 0}},
    };
    for (const Tap& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 offset = Game::MapStuff::TouchPadForUserMark::PointerOffset(
            c.pointer, {960, 540}, {1080, 1080}, c.screen, {1920, 1080}, 550.0f);
        EXPECT_NEAR(Vector3::Distance(offset, c.offset), 0.0f, 1e-2f);
    }
}

// The taps form a chain: whether one moves or removes the mark depends on its distance from where
// the tap before it left the mark, so their order and numbers belong together.
TEST_F(MiniMapTest, ATapPlacesTheUserMarkASecondNearItRemovesItAndOneFartherMovesIt)
{
    map->ChangeMapSize(true);
    // Taps are given as offsets from the map camera, so its position has to be added to get the
    // world point expected.
    const Vector3 camera = map->MiniMapCamera->transform().Position();
    map->LocateUserMark({100.0f, 0.0f, 50.0f});
    ASSERT_TRUE(UserMark().ActiveSelf());
    const Vector3 placed = UserMark().transform().Position();
    EXPECT_NEAR(placed.x, camera.x + 100.0f, 1e-3f) << "before the traffic starts it lands under the tap";
    EXPECT_NEAR(placed.z, camera.z + 50.0f, 1e-3f);
    EXPECT_NEAR(placed.y, map->WorldSpaceHeight(), 0.01f) << "on the map's plane";

    map->LocateUserMark({200.0f, 0.0f, 50.0f});
    EXPECT_TRUE(UserMark().ActiveSelf()) << "100 away: moved";
    EXPECT_NEAR(UserMark().transform().Position().x, camera.x + 200.0f, 1e-3f);

    map->LocateUserMark({250.0f, 0.0f, 90.0f});
    EXPECT_TRUE(UserMark().ActiveSelf()) << "64.03 away is not within 64: moved";
    EXPECT_NEAR(UserMark().transform().Position().x, camera.x + 250.0f, 1e-3f);

    // From (250, 90) to (280, 120) is 30 on both axes, about 42.4, which is under 64.
    map->LocateUserMark({280.0f, 0.0f, 120.0f});
    EXPECT_FALSE(UserMark().ActiveSelf()) << "within 64: removed";
}

TEST_F(MiniMapTest, ATapOffThePlaneOrInTheMetroDoesNothing)
{
    map->ChangeMapSize(true);
    map->LocateUserMark({5000.0f, 0.0f, 0.0f});
    EXPECT_FALSE(UserMark().ActiveSelf()) << "no plane under it";
    // The map is not handed this manager; that it exists with InMetro set is enough to stop taps.
    auto* metro = engine::GameObject::Create("Metro")->AddComponent<Game::MapStuff::MetroManager>();
    metro->InMetro = true;
    // An offset of 10 is well within the plane, as the 100 and 200 of the test above are, so it is
    // the metro and not a missed plane that refuses this tap.
    map->LocateUserMark({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(UserMark().ActiveSelf()) << "in the metro";
}

// An empty road or sidewalk stands for a map that offers no point; it reaches the function as a
// null pointer.
struct Snap {
    const char* what;
    std::optional<Vector3> road;
    std::optional<Vector3> sidewalk;
    Vector3 expected;
};

TEST(MiniMapSnapTest, AMarkSnapsToTheRoadPointOnlyWhenItIsStrictlyNearer)
{
    // The probe and the points share the height 200, so the distances compared are purely
    // horizontal and can be read off the cases: 3 against 5, 4 against 4, 9 against 4.
    const Vector3 probe(0, 200, 0);
    const Snap cases[] = {
        {"the road nearer", Vector3(3, 200, 0), Vector3(0, 200, 5), {3, 200, 0}},
        {"a tie goes to the sidewalk", Vector3(4, 200, 0), Vector3(0, 200, 4), {0, 200, 4}},
        {"the sidewalk nearer", Vector3(9, 200, 0), Vector3(0, 200, 4), {0, 200, 4}},
        {"only a road", Vector3(9, 200, 0), std::nullopt, {9, 200, 0}},
        {"only a sidewalk", std::nullopt, Vector3(0, 200, 4), {0, 200, 4}},
        {"neither: the probe", std::nullopt, std::nullopt, probe},
    };
    for (const Snap& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MiniMap::NearerTrafficPoint(probe, c.road ? &*c.road : nullptr, c.sidewalk ? &*c.sidewalk : nullptr),
                  c.expected);
    }
    // The cases above are plain arithmetic and need no world. The search below looks for a traffic
    // manager, so it gets a runtime, an empty one.
    engine::Runtime runtime;
    EXPECT_EQ(MiniMap::FindClosestTrafficPoint(probe), probe) << "no traffic manager: the tap point";
}

// The nearest point of either of the city's maps, found the long way: the sidewalks' first, then a road point
// only where it is strictly nearer.
Vector3 NearestCityPoint(const Vector3& probe)
{
    std::optional<Vector3> best;
    // The best point is carried from the first list into the second, and the comparison is strict.
    // With the sidewalks read first, a road point at the same distance cannot replace a
    // sidewalk's, which is the tie rule of NearerTrafficPoint.
    for (const char* path : {"Config/RoadMapPedestrians", "Config/RoadMapCars"}) {
        const auto* map = engine::Resources::Load<Game::Traffic::RoadMap>(path);
        // A map that did not load is skipped, and if neither gives a point the probe itself is
        // returned.
        for (int i = 0; map && i < map->Count(); ++i)
            if (!best || ((*map)[i].Point - probe).SqrMagnitude() < (*best - probe).SqrMagnitude())
                best = (*map)[i].Point;
    }
    return best.value_or(probe);
}

TEST_F(MiniMapTest, OnceTheTrafficHasStartedATapSnapsToTheNearestRoadOrSidewalkPointOfTheCity)
{
    MainCamera({-42.0f, 2.0f, -45.0f});
    engine::GameObject::Create("Sectors")->AddComponent<Game::GlobalComponent::SectorManager>();
    auto* traffic = engine::GameObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    traffic->m_RoadMapCars = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars");
    traffic->m_RoadMapPedestrian = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapPedestrians");
    map->ChangeMapSize(true);
    const Vector3 camera = map->MiniMapCamera->transform().Position();
    const Vector3 offset(230.0f, 0.0f, -170.0f); // inside a block, far from its kerbs
    map->LocateUserMark(offset);
    ASSERT_TRUE(UserMark().ActiveSelf());
    EXPECT_NEAR(UserMark().transform().Position().x, camera.x + offset.x, 1e-3f) << "not started: under the tap";
    // The same tap again is 0 away from the mark and so removes it. Without this the tap after the
    // traffic's start could remove the old mark instead of placing a new one.
    map->LocateUserMark(offset);
    ASSERT_FALSE(UserMark().ActiveSelf());

    // 630 frames of 1/60 s make 10.5 s, time for the traffic to start; the next line stops the
    // test if it has not.
    Frames(10 * 60 + 30);
    ASSERT_TRUE(traffic->Awaked());
    map->LocateUserMark(offset);
    ASSERT_TRUE(UserMark().ActiveSelf());
    // The probe is built from the camera's present position, the base the tap just made was
    // measured from, and not from the one read before the long run.
    const Vector3 nearest = NearestCityPoint(map->MiniMapCamera->transform().Position() + offset);
    EXPECT_NEAR(UserMark().transform().Position().x, nearest.x, 1e-3f);
    EXPECT_NEAR(UserMark().transform().Position().z, nearest.z, 1e-3f);
    EXPECT_NEAR(UserMark().transform().Position().y, map->WorldSpaceHeight(), 0.01f) << "on the plane below the point";
}

TEST_F(MiniMapTest, IconsFollowTheirObjectsAndGrowWithTheFullMapsZoom)
{
    MarkForMiniMap& mark = Mark({-20.0f, 5.0f, -40.0f});
    Frames(1);
    ASSERT_NE(mark.DrawedIcon(), nullptr);
    // The reference is kept across the later steps, so the checks after the map opens show that
    // the same icon moved and grew, not that a new one was made.
    const engine::Transform& icon = mark.DrawedIcon()->transform();
    EXPECT_EQ(mark.DrawedIcon()->Layer(), 21);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 20.0f);
    // Icons lie 1 above the map's plane whatever the height of their object, here 5.
    EXPECT_NEAR(icon.Position().y, map->WorldSpaceHeight() + 1.0f, 1e-3f);
    mark.transform().SetPosition({-10.0f, 5.0f, -30.0f});
    map->ChangeMapSize(true);
    Frames(1);
    EXPECT_EQ(icon.Position(), Vector3(-10.0f, map->WorldSpaceHeight() + 1.0f, -30.0f));
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 20.0f + 68.75f) << "550 / 8 more on the full map";
}

// A mark's distance from the hero and its arrow settings, with the outcome expected. With
// fullMapArrow set, the arrow shows at 150 although the range is 0; without it, a range of 200
// lets the arrow show at 150 but not at 300.
struct Arrow {
    const char* what;
    float distance;
    bool fullMapArrow;
    float notFullMapRange;
    bool fullMap;
    bool shown;
};

TEST_F(MiniMapTest, EdgeArrowsStandOnTheMinimapsRimForMarksBeyondIt)
{
    const Arrow cases[] = {
        {"inside the visible circle", 100, true, 0, false, false},
        {"beyond it", 150, true, 0, false, true},
        {"beyond it, within the arrow's range", 150, false, 200, false, true},
        {"beyond the arrow's range", 300, false, 200, false, false},
        {"never on the full map", 150, true, 0, true, false},
    };
    const Vector3 at = hero->transform().Position();
    for (const Arrow& c : cases) {
        SCOPED_TRACE(c.what);
        // The mark stands straight along +x from the hero, so an arrow on the rim must be 107 away
        // in x and level with him in z.
        MarkForMiniMap& mark = Mark(at + Vector3(c.distance, 0, 0));
        mark.FullMapArrow = c.fullMapArrow;
        mark.NotFullMapVisibleRange = c.notFullMapRange;
        map->ChangeMapSize(c.fullMap);
        Frames(2);
        EXPECT_FLOAT_EQ(mark.VisibleRange(), 107.0f);
        EXPECT_EQ(mark.ArrowShown(), c.shown);
        ASSERT_NE(mark.DrawedIcon(), nullptr);
        // The icon is switched off by the arrow, not by distance: at 300 with a range of 200 there
        // is no arrow, and the icon stays active although it is beyond the circle.
        EXPECT_EQ(mark.DrawedIcon()->ActiveSelf(), !c.shown) << "an arrow shown hides the icon";
        if (c.shown) {
            const Vector3 arrow = mark.DrawedArrow()->transform().Position();
            EXPECT_NEAR(arrow.x - at.x, 107.0f, 1e-3f);
            EXPECT_NEAR(arrow.z, at.z, 1e-3f);
        }
        // Removed at once, so that the next case does not run with this mark still on the map.
        engine::Object::DestroyImmediate(&mark.gameObject());
    }
}

TEST_F(MiniMapTest, AHiddenMarkIsTransparentAndADestroyedOneTakesItsIconAndArrowAlong)
{
    // 200 away is beyond the rim at 107, so the arrow is shown and the icon is inactive. Both
    // objects still exist, and hiding must reach the two of them.
    MarkForMiniMap& mark = Mark(hero->transform().Position() + Vector3(0, 0, 200));
    Frames(2);
    ASSERT_TRUE(mark.ArrowShown());
    mark.HideIcon();
    EXPECT_FALSE(mark.Drawing());
    // No frame is run after HideIcon or ShowIcon, so the colours have to change within the call
    // itself.
    EXPECT_EQ(mark.DrawedArrow()->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f);
    EXPECT_EQ(mark.DrawedIcon()->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.0f);
    mark.ShowIcon();
    EXPECT_TRUE(mark.Drawing());
    EXPECT_EQ(mark.DrawedIcon()->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1.0f);
    // These are engine references, which can be tested after their objects are gone; plain
    // pointers would dangle once the mark has been destroyed.
    const engine::Ref<engine::GameObject> icon = mark.DrawedIcon(), arrow = mark.DrawedArrow();
    engine::Object::Destroy(&mark.gameObject());
    // Destroy is given a frame to take effect before the references are tested.
    Frames(1);
    EXPECT_FALSE(icon) << "no icon left on the map";
    EXPECT_FALSE(arrow) << "no arrow left pointing at nothing";
}

TEST_F(MiniMapTest, AMarkWithoutItsSpriteDrawsNoIconWithOneWarning)
{
    // The capture starts before the mark is made, because the mark wakes inside Mark and a warning
    // given there must be counted too.
    engine::LogCapture log;
    MarkForMiniMap& mark = Mark(hero->transform().Position(), "UI/Map/NoSuchIcon", "");
    // Several frames, so that a warning repeated per frame would push the count above 1.
    Frames(3);
    EXPECT_EQ(mark.DrawedIcon(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             R"(map mark "Marked": no icon sprite "UI/Map/NoSuchIcon"; it draws no icon)"));
}

// The fixture cannot serve here, as it places the map in its constructor. This test does the same
// set-up by hand, with the mark first and the map later.
TEST(MiniMapMendTest, AMarkMadeBeforeTheMapDrawsOnceThereIsOne)
{
    engine::Runtime runtime;
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::Layers::LoadDefaultTable();
    engine::GameObject* object = engine::GameObject::Create("Early");
    // Kept inactive until the icon's name is set, so that the mark does not wake with the field
    // unset.
    object->SetActive(false);
    auto* mark = object->AddComponent<MarkForMiniMap>();
    mark->IconImage = "UI/Map/Hospital";
    object->SetActive(true);
    runtime.StepFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(mark->DrawedIcon(), nullptr) << "nothing to draw on, and no failure";
    engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Managers/MiniMap"));
    runtime.StepFrames(2, 1.0f / 60.0f);
    EXPECT_NE(mark->DrawedIcon(), nullptr);
    // There is no fixture destructor to put the shared settings back. The checks above are
    // EXPECTs, which do not leave the test when they fail, so these two lines are still reached.
    engine::Layers::Reset();
    engine::Paths::SetDataDirectory({});
}

struct Pinch {
    const char* what;
    Vector2 p0, d0, p1, d1;
    float value;
};

// The value is the fingers' distance before the move less the distance now, the earlier points
// being position minus delta. In the first case the fingers are at 100 and 300, 200 apart, and
// were at 90 and 310, 220 apart, which gives 20. In the second they were at 110 and 290, which
// gives 180 - 200 = -20. A positive value enlarges the camera's view, so pinching in zooms out.
TEST(ZoomPinchTest, ThePinchReadsHowMuchNearerTheFingersCame)
{
    const Pinch cases[] = {
        {"pinching in zooms out", {100, 0}, {10, 0}, {300, 0}, {-10, 0}, 20},
        {"spreading zooms in", {100, 0}, {-10, 0}, {300, 0}, {10, 0}, -20},
        {"moving together", {100, 0}, {5, 5}, {300, 0}, {5, 5}, 0},
    };
    for (const Pinch& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Touch first, second;
        first.position = c.p0;
        first.deltaPosition = c.d0;
        second.position = c.p1;
        second.deltaPosition = c.d1;
        EXPECT_NEAR(Game::MapStuff::ZoomPinch::PinchValue(first, second), c.value, 1e-3f);
    }
}

// A station beside the hero with its clickable mark, and the metro it belongs to.
struct Station {
    // Plain pointers to objects that live in the scene; the struct owns none of them.
    Game::MapStuff::MetroManager* metro;
    Game::MapStuff::Metro* station;
    engine::GameObject* object;
};

Station MakeStation(const Vector3& at)
{
    auto* metro = engine::GameObject::Create("Metro")->AddComponent<Game::MapStuff::MetroManager>();
    engine::GameObject* stationObject = engine::GameObject::Create("Station");
    // The station is inactive while it is put together, so that the mark wakes with its icon and
    // its station already set.
    stationObject->SetActive(false);
    stationObject->transform().SetPosition(at);
    auto* station = stationObject->AddComponent<Game::MapStuff::Metro>();
    auto* mark = stationObject->AddComponent<Game::MapStuff::MetroMarkForMiniMap>();
    mark->IconImage = "UI/Map/Metro";
    mark->MainMetro = station;
    stationObject->SetActive(true);
    return {metro, station, stationObject};
}

TEST_F(MiniMapTest, ADragScrollsWithoutMarkingYetItsReleaseStillClicksTheMarkUnderTheFinger)
{
    // The station stands at the hero's own position, which puts it under the middle of the map,
    // where the finger will be.
    const Station s = MakeStation(hero->transform().Position());
    s.metro->InMetro = true;
    Frames(2);
    // The physics must know the mark's present place before a click is looked up there.
    engine::Physics::SyncTransforms();
    ASSERT_EQ(map->MapViews.size(), 2u);
    auto* pad = map->MapViews[1]->gameObject().GetComponent<Game::MapStuff::TouchPadForUserMark>(); // the full map's
    ASSERT_NE(pad, nullptr);
    engine::ui::PointerEventData finger;
    // The middle of the pad is an offset of zero, so the click falls straight below the map
    // camera.
    finger.position = pad->MainRect->ScreenRect().Center(); // over the map camera, where the station is
    pad->OnPointerDown(finger);
    pad->OnDrag(finger);
    pad->OnPointerUp(finger);
    EXPECT_FALSE(UserMark().ActiveSelf()) << "a drag places no mark";
    EXPECT_EQ(s.metro->TerminusMetro.Get(), s.station) << "the release clicked the station's mark";
    // The release must clear the drag flag, or the press and release below would still count as a
    // drag and place no mark.
    EXPECT_FALSE(pad->isDrag);

    // The user's mark is refused while the hero is in the metro, so he has to leave it before the
    // plain tap is tried.
    s.metro->InMetro = false;
    pad->OnPointerDown(finger);
    pad->OnPointerUp(finger);
    EXPECT_TRUE(UserMark().ActiveSelf()) << "a tap marks the map";
}

TEST_F(MiniMapTest, AStationMarkChoosesItsStationOnlyInTheMetroAndIsFoundByATapOnIt)
{
    const Station s = MakeStation(hero->transform().Position() + Vector3(40, 0, 0));
    auto* metro = s.metro;
    auto* station = s.station;
    engine::GameObject* stationObject = s.object;
    Frames(2);
    engine::Physics::SyncTransforms();
    const Vector3 camera = map->MiniMapCamera->transform().Position();
    // MarkOnClick takes an offset from the map camera, as LocateUserMark does, so the station's
    // world position is turned into one; its height is left out below.
    const Vector3 over = stationObject->transform().Position() - camera;
    map->MarkOnClick({over.x, 0.0f, over.z});
    EXPECT_FALSE(metro->TerminusMetro) << "outside the metro a station's mark does nothing";
    metro->InMetro = true;
    // 5 to the side still counts as a hit, so the clickable mark has some width and need not be
    // met at its exact centre.
    map->MarkOnClick({over.x + 5.0f, 0.0f, over.z});
    EXPECT_EQ(metro->TerminusMetro.Get(), station) << "inside, a tap on the mark chooses its station";
}

} // namespace
} // namespace MapTests
