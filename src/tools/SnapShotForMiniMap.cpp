/*
 * Takes a picture of the map in two stages. CreateNewMinimapSnapshot sets up a temporary camera
 * over the world space with its own render texture and starts a routine; Capture waits for the end
 * of the frame, reads the texture, destroys the camera, writes the PNG and replaces the minimap's
 * texture. The camera object links the two stages, and its life ends in Capture.
 */
#include "src/tools/SnapShotForMiniMap.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "src/map/MarkForMiniMap.h"
#include "src/map/MiniMap.h"
#include "src/map/WorldSpaceForMiniMap.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game::MapStuff {

namespace {
constexpr float SnapshotHeight = 500.0f; // above the world space, over the tallest building
} // namespace

std::string SnapShotForMiniMap::SnapshotFileName(const std::string& sceneName, int width, int height, const DateTime& t)
{
    // Date and time parts are padded with zeros, so month 3 is written as 03 and names of one
    // scene and size sort by time. Hyphens stand in the time because colons are not allowed in
    // Windows file names.
    return fmt::format("MapSnapshot_{}_{}x{}_{:04}-{:02}-{:02}_{:02}-{:02}-{:02}.png", sceneName, width, height, t.Year(),
                       t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

bool SnapShotForMiniMap::CreateNewMinimapSnapshot(const engine::Vector2& size, const AdvancedSnapshotData& data, bool advanced)
{
    WorldSpaceForMiniMap* space = engine::FindObjectOfType<WorldSpaceForMiniMap>();
    if (!space) {
        engine::Log::Error("Not find world space!");
        return false;
    }
    // Fractions are cut and anything below 1 becomes 1, so 0.4 gives a texture one pixel wide.
    const int width = std::max(1, static_cast<int>(size.x)), height = std::max(1, static_cast<int>(size.y));
    engine::GameObject* made = engine::GameObject::Create("SnapshotCamera");
    made->transform().SetParent(&space->transform());
    made->transform().SetLocalPosition({0.0f, SnapshotHeight, 0.0f});
    // Set after parenting and as a world rotation, so the camera looks straight down even if the
    // world space is turned.
    made->transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    engine::Camera* camera = made->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is a half extent: a world space 800 wide gives 400.
    camera->SetOrthographicSize(space->Size.x * 0.5f);
    camera->SetFarClipPlane(SnapshotHeight * 2.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // By default all layers are drawn except the one of the minimap marks. An advanced request
    // starts from nothing and adds the listed layers, but falls back to this mask when its data
    // fails the integrity check.
    int mask = ~(1 << MarkForMiniMap::MMLayer);
    if (advanced && data.CheckIntegrity()) {
        mask = 0;
        for (const SnapshotLayer& layer : data.Layers)
            mask |= layer.LayerMask;
    }
    camera->SetCullingMask(mask);
    camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height));
    // True means only that the capture has started; a later failure shows in the log or in an
    // unchanged LastWritten.
    StartRoutine(Capture(made, width, height));
    return true;
}

engine::Routine SnapShotForMiniMap::Capture(engine::Ref<engine::GameObject> cameraObject, int width, int height)
{
    co_await engine::WaitForEndOfFrame();
    // The camera object may have been destroyed during the wait, so it is looked up again through
    // the reference.
    engine::GameObject* made = cameraObject.Get();
    if (!made)
        co_return;
    engine::Renderer* renderer = engine::Runtime::Current().FindSystem<engine::Renderer>();
    const engine::Camera* camera = made->GetComponent<engine::Camera>();
    engine::Image picture = renderer && camera ? renderer->ReadTexture(camera->TargetTexture()) : engine::Image();
    // The pixels must be read before this, since the texture is reached through the camera.
    // Destroying it here also covers the failure exits below.
    engine::Object::Destroy(made);
    if (picture.Empty()) {
        engine::Log::Error("the map snapshot was not drawn (no renderer)");
        co_return;
    }
    const std::filesystem::path folder = engine::Paths::DataDirectory() / "Prefabs/Managers/MiniMap/Resources";
    std::filesystem::create_directories(folder);
    const std::string name = SnapshotFileName(engine::SceneManager::GetActiveScene().Name(), width, height, DateTime::Now());
    const std::string path = (folder / name).string();
    // A failed write leaves both the last path and the minimap's texture as they were.
    if (!engine::ScreenCapture::WritePng(picture, path))
        co_return;
    lastWritten = path;
    std::vector<std::uint8_t> pixels(picture.Data(), picture.Data() + picture.RowBytes() * static_cast<std::size_t>(height));
    if (MiniMap* map = MiniMap::Instance())
        map->MapTexture = std::make_shared<engine::Texture2D>(width, height, std::move(pixels));
}

void SnapShotForMiniMap::Declare(engine::Declaration<SnapShotForMiniMap>& d)
{
    d.Field("ResWidth", &SnapShotForMiniMap::ResWidth).Field("ResHeight", &SnapShotForMiniMap::ResHeight).Field("msaa", &SnapShotForMiniMap::msaa);
}

ENGINE_REGISTER_TYPE(Game::MapStuff::SnapShotForMiniMap);

} // namespace Game::MapStuff
