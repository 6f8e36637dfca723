// The generated city as the game opens it: where its named points and map points stand, what overlaps what,
// its water, and what a street corner looks like.
#include "engine/core/FileAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/combat/PlayerDieManager.h"
#include "src/progress/GameItem.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/Type.h"
#include "src/traffic/RoadMap.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using Game::Traffic::RoadMap;

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
    }
    ~GameSceneTest() override { Paths::SetDataDirectory({}); }

    // Every field, template, mesh and material of the generated files reads without a word from the log.
    void Load()
    {
        LogCapture log;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Game").IsValid());
        Physics::SyncTransforms();
        for (const LogEntry& entry : log.Entries())
            ADD_FAILURE() << entry.message;
    }

    static std::vector<Collider*> CollidersUnder(const char* group)
    {
        GameObject* root = GameObject::Find(group);
        return root ? root->GetComponentsInChildren<Collider>() : std::vector<Collider*>{};
    }

    // The first solid thing straight below, within 2 units, is ground one can walk on.
    static void ExpectWalkableGroundBelow(const Vector3& at, const std::string& what)
    {
        RaycastHit hit;
        const bool found = Physics::Raycast(at, Vector3::Down(), hit, 2.0f, Physics::DefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore);
        ASSERT_TRUE(found) << what << " at " << at << " has no ground below";
        EXPECT_EQ(Layers::LayerToName(hit.collider->gameObject().Layer()), "Terrain")
            << what << " stands on " << hit.collider->gameObject().Name();
    }

    TestProfile profile;
    // Made only by the tests that draw; declared before the runtime, so the context outlives its renderer.
    std::unique_ptr<Window> window;
    Runtime runtime;
};

TEST_F(GameSceneTest, NamedPointsStandOnWalkableGroundOutsideBuildings)
{
    Load();
    std::vector<GameObject*> points{GameObject::Find("HeroStart")};
    for (const char* group : {"HospitalPoints", "PoliceStationPoints", "PortPoints"}) {
        GameObject* parent = GameObject::Find(group);
        ASSERT_NE(parent, nullptr) << group;
        ASSERT_GE(parent->transform().ChildCount(), 1) << group;
        for (Transform* child : parent->transform().Children())
            points.push_back(&child->gameObject());
    }
    ASSERT_NE(points[0], nullptr);
    const int buildings = Layers::GetMask({"ComplexStaticObject", "SimpleStaticObject"});
    for (GameObject* point : points) {
        const Vector3 at = point->transform().Position();
        ExpectWalkableGroundBelow(at, point->Name());
        EXPECT_FALSE(Physics::CheckCapsule(at, at + Vector3::Up() * 1.8f, 0.4f, buildings, QueryTriggerInteraction::Ignore))
            << point->Name() << " stands inside something";
    }
}

// Traffic and pedestrians are placed on the points of the maps, so every one of them needs ground under it.
TEST_F(GameSceneTest, EveryMapPointIsOnTheGround)
{
    Load();
    for (const char* map : {"Config/RoadMapCars", "Config/RoadMapPedestrians"}) {
        const RoadMap* points = Resources::Load<RoadMap>(map);
        ASSERT_NE(points, nullptr) << map;
        for (int i = 0; i < points->Count(); ++i)
            ExpectWalkableGroundBelow((*points)[i].Point + Vector3::Up(), std::string(map) + " point " + std::to_string(i));
    }
}

struct Footprint {
    float x0, x1, z0, z1;
    std::string name;
};

std::vector<Footprint> Footprints(const std::vector<Collider*>& colliders, const char* layer)
{
    std::vector<Footprint> out;
    const int wanted = Layers::NameToLayer(layer);
    for (Collider* c : colliders)
        if (c->gameObject().Layer() == wanted && !c->IsTrigger()) {
            const Bounds b = c->GetBounds();
            out.push_back({b.Min().x, b.Max().x, b.Min().z, b.Max().z, c->gameObject().Name()});
        }
    std::sort(out.begin(), out.end(), [](const Footprint& a, const Footprint& b) { return a.x0 < b.x0; });
    return out;
}

// Pairs whose ground plans overlap by more than a hair; both lists sorted by their west edge.
std::vector<std::string> Overlaps(const std::vector<Footprint>& a, const std::vector<Footprint>& b, bool same)
{
    constexpr float Hair = 0.01f;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = same ? i + 1 : 0; j < b.size() && b[j].x0 < a[i].x1 - Hair; ++j)
            if (b[j].x1 > a[i].x0 + Hair && b[j].z0 < a[i].z1 - Hair && b[j].z1 > a[i].z0 + Hair)
                found.push_back(a[i].name + " / " + b[j].name);
    return found;
}

TEST_F(GameSceneTest, NoBuildingOverlapsARoadOrAnotherBuilding)
{
    Load();
    const std::vector<Footprint> buildings = Footprints(CollidersUnder("Buildings"), "ComplexStaticObject");
    const std::vector<Footprint> roads = Footprints(CollidersUnder("Roads"), "Terrain");
    ASSERT_GT(buildings.size(), 100u);
    ASSERT_GT(roads.size(), 100u);
    EXPECT_EQ(Overlaps(buildings, buildings, true), std::vector<std::string>{});
    EXPECT_EQ(Overlaps(buildings, roads, false), std::vector<std::string>{});
}

// Swimmers take the height of a water volume's origin as the surface.
TEST_F(GameSceneTest, EveryWaterVolumeHasItsTopAtItsOrigin)
{
    Load();
    int volumes = 0;
    const int water = Layers::NameToLayer("Water");
    for (Collider* c : CollidersUnder("River")) {
        if (c->gameObject().Layer() != water)
            continue;
        ++volumes;
        EXPECT_TRUE(c->IsTrigger()) << c->gameObject().Name();
        EXPECT_NEAR(c->GetBounds().Max().y, c->transform().Position().y, 1e-3f) << c->gameObject().Name();
    }
    EXPECT_GT(volumes, 0);
}

// A hero killed in the street comes back at the first hospital behind the death screen, the fee taken.
TEST_F(GameSceneTest, TheHeroDiesInTheStreetAndComesBackAtTheHospitalForAFee)
{
    Load();
    Game::PlayerInfoManager::Instance().SetInfoValue(Game::PlayerInfoType::Money, 1200);
    runtime.StepFrames(5, 1.0f / 60.0f);
    auto* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    hero->OnHit(Game::Character::DamageType::MeleeHit, nullptr, 1000.0f, hero->transform().Position(), Vector3::Zero(),
                0.0f);
    ASSERT_TRUE(Game::Combat::PlayerDieManager::Instance()->DeathSequenceUnderWay());
    for (int i = 0; i < 900 && Game::Combat::PlayerDieManager::Instance()->DeathSequenceUnderWay(); ++i)
        runtime.StepFrames(1, 1.0f / 30.0f);
    EXPECT_FALSE(hero->IsDead());
    const Vector3 hospital = GameObject::Find("HospitalPoints")->transform().Find("Hospital 1")->Position();
    EXPECT_LT((hero->transform().Position() - hospital).Magnitude(), 1.0f);
    EXPECT_EQ(Game::PlayerInfoManager::Instance().GetInfoValue(Game::PlayerInfoType::Money), 700);
}

class GameSceneView : public GameSceneTest {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 180;

    GameSceneView() { window = std::make_unique<Window>(WindowSettings{"city", Width, Height, true, false}); }
};

bool Sky(const Color& c) { return c.b > 0.6f && c.b > c.r + 0.08f; }
bool Road(const Color& c)
{
    return std::abs(c.r - c.g) < 0.04f && std::abs(c.g - c.b) < 0.06f && c.r > 0.15f && c.r < 0.45f;
}

// The share of the pixels in rows y0..y1 (0 the top) that pass the test.
float Share(const Image& image, int y0, int y1, bool (*test)(const Color&))
{
    int hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.Width(); ++x)
            hits += test(image.GetPixel(x, image.Height() - 1 - y)) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>((y1 - y0) * image.Width());
}

// The frame the debug camera draws, as the development key flies it: at eye height on the corner of a
// junction, looking along the road towards the next one. Empty when the rig or its debug mode is missing.
Image StreetCornerFrame(Runtime& runtime, Renderer& renderer)
{
    GameObject* rig = GameObject::Find("GameCamera/Rig");
    auto* cameras = Game::Character::CameraManager::Instance();
    if (!rig || !cameras)
        return {};
    rig->transform().SetPosition({44, 1.7f, 44});
    rig->transform().SetEulerAngles({-10, 5, 0});
    if (!cameras->SetMode(Game::Character::Modes::Type::Debug, true))
        return {};
    runtime.Step(1.0f / 60.0f);
    return renderer.LastFrame();
}

TEST_F(GameSceneView, AStreetCornerShowsSkyBuildingsAndRoad)
{
    Renderer& renderer = runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    Load();
    const Image frame = StreetCornerFrame(runtime, renderer);
    ASSERT_EQ(frame.Width(), Width);
    EXPECT_GT(Share(frame, 0, Height / 4, Sky), 0.1f) << "no sky at the top";
    EXPECT_GT(Share(frame, Height * 7 / 8, Height, Road), 0.5f) << "no road at the bottom";
    const float middle = Share(frame, Height / 4, Height / 2, [](const Color& c) { return !Sky(c) && !Road(c); });
    EXPECT_GT(middle, 0.3f) << "no buildings in the middle";
}

// The street corner against the frame the debug camera drew there before views left out what the buildings
// hide: the same picture within a small tolerance. The interface is hidden, so only the city is compared.
TEST_F(GameSceneView, AStreetCornerLooksAsItDid)
{
    Renderer& renderer = runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    Load();
    for (ui::Canvas* canvas : FindObjectsOfType<ui::Canvas>())
        canvas->SetEnabled(false);
    const Image frame = StreetCornerFrame(runtime, renderer);
    std::string error;
    const auto reference = std::dynamic_pointer_cast<Texture2D>(
        (*FileLoaders::Find(".png"))(CITY_TEST_FIXTURES "/Frames/StreetCorner.png", error));
    ASSERT_NE(reference, nullptr) << error;
    ASSERT_EQ(reference->Width(), frame.Width());
    ASSERT_EQ(reference->Height(), frame.Height());
    const std::uint8_t* now = frame.Data();
    const std::vector<std::uint8_t>& before = reference->Pixels();
    long total = 0;
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); i += 4) {
        int largest = 0;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const int difference = std::abs(int{now[i + channel]} - int{before[i + channel]});
            total += difference;
            largest = std::max(largest, difference);
        }
        changed += largest > 24 ? 1 : 0;
    }
    const float pixels = static_cast<float>(Width * Height);
    EXPECT_LT(static_cast<float>(changed) / pixels, 0.01f) << changed << " pixels changed";
    EXPECT_LT(static_cast<float>(total) / (3.0f * pixels), 1.5f) << "the mean difference of a channel, of 255";
}

} // namespace

// The game camera frames the hero standing on the sidewalk at the start: the hero's blue shirt in the middle
// of the picture, gone from there once the hero is put away; ground below.
TEST_F(GameSceneView, TheGameCameraShowsTheHeroInTheStreet)
{
    Renderer& renderer = runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    Load();
    runtime.StepFrames(30, 1.0f / 60.0f);
    auto shirtInTheMiddle = [](const Image& frame) {
        int count = 0;
        for (int y = Height / 4; y < Height * 3 / 4; ++y)
            for (int x = Width * 3 / 8; x < Width * 5 / 8; ++x) {
                const Color c = frame.GetPixel(x, y);
                count += c.r < 0.3f && c.b > 0.45f && c.b - c.r > 0.3f ? 1 : 0;
            }
        return count;
    };
    const Image withHero = renderer.LastFrame();
    EXPECT_GT(shirtInTheMiddle(withHero), 20) << "no hero in the middle of the picture";
    EXPECT_GT(Share(withHero, Height * 7 / 8, Height, [](const Color& c) { return !Sky(c); }), 0.9f) << "no ground";
    GameObject::Find("Hero")->SetActive(false);
    runtime.Step(1.0f / 60.0f);
    EXPECT_LT(shirtInTheMiddle(renderer.LastFrame()), 3) << "the blue in the middle is not the hero";
}

// The bought-item table is keyed by id: two items of one id would read and spend each other's counts.
TEST_F(GameSceneTest, EveryGameItemOfTheCityHasAnIdOfItsOwn)
{
    Load();
    std::map<int, std::string> seen;
    for (const Game::GameItem* item : FindObjectsOfType<Game::GameItem>(true)) {
        const auto [at, added] = seen.emplace(item->ID, item->gameObject().Name());
        EXPECT_TRUE(added) << item->gameObject().Name() << " has the id " << item->ID << " of " << at->second;
    }
    EXPECT_GE(seen.size(), 4u) << "the cap, the sunglasses, the armour and the health kit";
}
