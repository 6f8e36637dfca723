// The map snapshot tool: the city from above, drawn at the end of the frame, written under the minimap's
// resources by its name and handed to the minimap; without a world space it refuses.
#include "src/map/MiniMap.h"
#include "src/map/WorldSpaceForMiniMap.h"
#include "src/tools/SnapShotForMiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/prefs/TempDirectory.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Game::MapStuff::SnapShotForMiniMap;

TEST(SnapShotForMiniMapTest, TheFileIsNamedByTheSceneTheSizeAndTheLocalTime)
{
    // The single digits 7, 5 and 9 show that each part of the time is padded to two digits. Dashes
    // stand between them because Windows file names cannot hold colons.
    EXPECT_EQ(SnapShotForMiniMap::SnapshotFileName("Game", 1024, 512, Game::DateTime(2026, 12, 19, 7, 5, 9)),
              "MapSnapshot_Game_1024x512_2026-12-19_07-05-09.png");
}

TEST(SnapShotForMiniMapTest, TheCityFromAboveIsWrittenAndGivenToTheMinimap)
{
    // Declared before the runtime and so destroyed after it: the renderer that the runtime owns
    // never outlives the window.
    engine::Window window{engine::WindowSettings{"snapshot test", 64, 48, true, false}};
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<engine::Renderer>(), engine::Renderer::Phases);
    // The snapshot is written below the data directory, so a temporary one keeps the real assets
    // untouched.
    TempDirectory data;
    engine::Paths::SetDataDirectory(data.Path());
    auto* tool = engine::GameObject::Create("Snapshot")->AddComponent<SnapShotForMiniMap>();
    {
        engine::LogCapture log;
        // No world space exists yet, so the call must return false and log the reason.
        EXPECT_FALSE(tool->CreateNewMinimapSnapshot({64, 64}, {}, false));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not find world space!"));
    }
    engine::GameObject::Create("WorldSpace")->AddComponent<Game::MapStuff::WorldSpaceForMiniMap>()->Size = {100, 100};
    auto* map = engine::GameObject::Create("MiniMap")->AddComponent<Game::MapStuff::MiniMap>();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Shared(engine::PrimitiveType::Plane));
    ground->AddComponent<engine::MeshRenderer>()->GetMaterial().SetColor(engine::Color::Red());
    ground->transform().SetLocalScale({10, 1, 10});

    // A true result only means that the request was accepted. The picture is drawn at the end of a
    // frame, so the step below has to come before LastWritten and the minimap's texture are read.
    ASSERT_TRUE(tool->CreateNewMinimapSnapshot({64, 32}, {}, false));
    runtime.Step(1.0f / 60.0f);
    ASSERT_FALSE(tool->LastWritten().empty());
    const std::filesystem::path written = tool->LastWritten();
    EXPECT_EQ(written.parent_path(), data.Path() / "Prefabs/Managers/MiniMap/Resources");
    // Only the prefix is compared, because the rest of the name holds the time of the run.
    EXPECT_TRUE(written.filename().string().starts_with("MapSnapshot_"));
    EXPECT_TRUE(std::filesystem::exists(written));
    ASSERT_NE(map->MapTexture, nullptr);
    EXPECT_EQ(map->MapTexture->Width(), 64);
    // Pixel (32, 16) is the centre of the 64 by 32 picture, where the ground must show. The check
    // on red is a threshold, which leaves room for shading.
    const engine::Color middle = map->MapTexture->GetPixel(32, 16);
    EXPECT_GT(middle.r, 0.5f) << "the red ground seen from above";
    // The camera hangs below the world space only while the snapshot is taken; one left behind
    // would stay in the user's scene.
    EXPECT_EQ(engine::GameObject::Find("WorldSpace/SnapshotCamera"), nullptr) << "the camera is removed";
    engine::Paths::SetDataDirectory({});
}

TEST(SnapShotForMiniMapTest, TheLayeredSnapshotNeedsTheCityAndAMaterialForEveryLayer)
{
    engine::Runtime runtime;
    Game::MapStuff::AdvancedSnapshotData data;
    EXPECT_FALSE(data.CheckIntegrity()) << "no city";
    data.CityRoot = engine::GameObject::Create("City");
    // A city without layers passes: the material rule applies only to layers that are present.
    EXPECT_TRUE(data.CheckIntegrity());
    // The empty last field is the missing material; the mask has just bit 8 set.
    data.Layers.push_back({"Roads", 1 << 8, {}});
    EXPECT_FALSE(data.CheckIntegrity()) << "a layer without its material";
}

} // namespace
