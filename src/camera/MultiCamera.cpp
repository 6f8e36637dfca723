/*
 * Runs a stack of engine cameras behind the interface of one. Awake checks the list, picks the
 * main camera, sizes the far textures and starts with one camera active; SetMultiCamerasConfig can
 * then enable more and stores the configuration that SetCameraFarClipPlan uses to split the view
 * distance. Field of view, near plane and orthographic settings are read from the main camera,
 * while far plane, clear flags and background come from the last active one. After a failed check
 * the main camera stays unset and the active count 0, which the accessors test before touching a
 * camera.
 */
#include "src/camera/MultiCamera.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "src/camera/MultiCamerasConfig.h"

#include <cmath>

namespace Game::Character {

using engine::Camera;
using engine::CameraClearFlags;

ENGINE_REGISTER_TYPE(Game::Character::MultiCamera);

namespace {

// What a rig whose camera check failed reports: a fresh engine camera's settings.
struct UnsetCamera {
    float FieldOfView = 60.0f;
    float NearClipPlane = MultiCamera::DefaultNearFarClipPlan;
    float FarClipPlane = 1000.0f;
    CameraClearFlags ClearFlags = CameraClearFlags::Skybox;
    engine::Color Background{0.19f, 0.3f, 0.47f, 0.0f};
    float OrthographicSize = 5.0f;
};
constexpr UnsetCamera Unset{};

} // namespace

void MultiCamera::Awake()
{
    if (!CheckCameras()) {
        // Said once here; every accessor then answers with a fresh camera's settings.
        engine::Log::Error("MultiCamera on \"{}\" has no cameras", gameObject().Name());
        return;
    }
    mainCamera = rigCameras.front();
    // Cast before dividing, since whole numbers would turn 1920 / 1080 into 1. The ratio is taken
    // once here and later sets the width of the screen quad.
    aspectRatio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    PrepareFarCameras();
    // Needs `mainCamera`, which is why it comes after the assignment above; without it the call
    // returns at once.
    SetDefaultCamera();
}

void MultiCamera::PrepareFarCameras()
{
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    for (std::size_t i = 1; i < rigCameras.size(); ++i) {
        // The division builds up from camera to camera: a 1920 x 1080 screen gives entry 1 a
        // texture of 480 x 270 and entry 2 one of 120 x 67, fractions dropped.
        width /= 4;
        height /= 4;
        Camera& camera = *rigCameras[i].Get();
        if (!camera.TargetTexture())
            camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height));
        camera.TargetTexture()->SetSize(width, height);
    }
    if (rigCameras.size() < 2 || !screen)
        return;
    if (auto* renderer = screen->GetComponent<engine::MeshRenderer>()) {
        engine::Material& material = renderer->GetMaterial();
        material.SetMainTexture(Entry(1).TargetTexture());
        material.SetLit(false);
    }
}

// One missing entry fails the whole rig, so code that runs after a passed check dereferences
// entries without testing each.
bool MultiCamera::CheckCameras() const
{
    if (rigCameras.empty())
        return false;
    for (const auto& camera : rigCameras)
        if (!camera)
            return false;
    return true;
}

float MultiCamera::fieldOfView() const { return ReadMain(&Camera::FieldOfView, Unset.FieldOfView); }

void MultiCamera::SetFieldOfView(float newFOV)
{
    for (int i = 0; i < activeCamerasNumber; ++i)
        Entry(i).SetFieldOfView(newFOV);
    // The quad must fill the main camera's view, so a new angle means a new size at its present
    // distance.
    if (ScreenShown())
        ScaleScreen(screen->transform().LocalPosition().z, newFOV);
}

float MultiCamera::nearClipPlane() const { return ReadMain(&Camera::NearClipPlane, Unset.NearClipPlane); }
void MultiCamera::setNearClipPlane(float value) { WriteMain(&Camera::SetNearClipPlane, value); }
float MultiCamera::farClipPlane() const { return ReadLast(&Camera::FarClipPlane, Unset.FarClipPlane); }
CameraClearFlags MultiCamera::clearFlags() const { return ReadLast(&Camera::ClearFlags, Unset.ClearFlags); }
void MultiCamera::setClearFlags(CameraClearFlags flags)
{
    if (Camera* last = LastActive())
        last->SetClearFlags(flags);
}
engine::Color MultiCamera::backgroundColor() const { return ReadLast(&Camera::BackgroundColor, Unset.Background); }
void MultiCamera::setBackgroundColor(const engine::Color& color)
{
    if (Camera* last = LastActive())
        last->SetBackgroundColor(color);
}
bool MultiCamera::orthographic() const { return ReadMain(&Camera::Orthographic, false); }
void MultiCamera::setOrthographic(bool value) { WriteMain(&Camera::SetOrthographic, value); }
float MultiCamera::orthographicSize() const { return ReadMain(&Camera::OrthographicSize, Unset.OrthographicSize); }
void MultiCamera::setOrthographicSize(float value) { WriteMain(&Camera::SetOrthographicSize, value); }

engine::FrustumPlanes MultiCamera::CalculateFrustumPlanes() const
{
    return mainCamera ? engine::GeometryUtility::CalculateFrustumPlanes(*mainCamera) : engine::FrustumPlanes{};
}

engine::Ray MultiCamera::ScreenPointToRay(const engine::Vector3& screenPoint) const
{
    if (!mainCamera)
        return engine::Ray(transform().Position(), transform().Forward());
    return mainCamera->ScreenPointToRay(screenPoint);
}

engine::Vector3 MultiCamera::WorldToScreenPoint(const engine::Vector3& world) const
{
    return mainCamera ? mainCamera->WorldToScreenPoint(world) : engine::Vector3::Zero();
}

engine::Vector3 MultiCamera::ViewportToWorldPoint(const engine::Vector3& viewport) const
{
    return mainCamera ? mainCamera->ViewportToWorldPoint(viewport) : transform().Position();
}

void MultiCamera::SetDefaultCamera()
{
    if (!mainCamera)
        return;
    for (std::size_t i = 1; i < rigCameras.size(); ++i)
        rigCameras[i]->SetEnabled(false);
    mainCamera->SetEnabled(true);
    activeCamerasNumber = 1;
    mainCamera->SetClearFlags(CameraClearFlags::Skybox);
    if (screen)
        screen->SetActive(false);
}

void MultiCamera::SetMultiCamerasConfig(const MultiCamerasConfig* config)
{
    if (!config) {
        engine::Log::Error("Trying set null as config");
        return;
    }
    if (!mainCamera)
        return;
    const int available = static_cast<int>(rigCameras.size());
    int cameras = config->CamerasNumber;
    if (cameras > available || cameras < 1) {
        const int used = cameras < 1 ? 1 : available;
        engine::Log::Warning("MultiCamerasConfig \"{}\" asks for {} cameras; the rig has {}, {} used",
                             config->Path(), cameras, available, used);
        cameras = used;
    }

    // These getters read the last active camera, and the switch below can change which camera that
    // is. The values are therefore saved first and written to the new last camera at the end.
    const float farPlane = farClipPlane();
    const CameraClearFlags flags = clearFlags();
    const engine::Color background = backgroundColor();

    mainCamera->SetClearFlags(cameras > 1 ? CameraClearFlags::Depth : CameraClearFlags::Skybox);
    if (screen)
        screen->SetActive(cameras > 1);
    // With three cameras in use, the main one and entry 1 clear depth only, while entry 2 receives
    // the saved flags below. Entries beyond the count are switched off.
    for (int k = 1; k < available; ++k) {
        Entry(k).SetEnabled(k < cameras);
        if (k < cameras - 1)
            Entry(k).SetClearFlags(CameraClearFlags::Depth);
    }
    // The count and the configuration must be in place before the three calls below: the setters
    // find the last camera by the count, and the far-plane split reads its shares from
    // `lastConfig`.
    activeCamerasNumber = cameras;
    lastConfig.Reset(config);

    setClearFlags(flags);
    setBackgroundColor(background);
    SetCameraFarClipPlan(farPlane);
}

void MultiCamera::SetCameraFarClipPlan(float newFarClipPlane)
{
    if (!mainCamera)
        return;
    if (activeCamerasNumber < 2) {
        mainCamera->SetFarClipPlane(newFarClipPlane);
    } else {
        // `reached` is the running end of the slices. A distance of 1000 with shares 0.1 and 0.9
        // gives entry 0 a far plane of 100, and entry 1 the range 97 to 1000. The shares have to
        // add up to 1 for farClipPlane() to read back the distance that was set.
        float reached = 0.0f;
        for (int i = 0; i < activeCamerasNumber; ++i) {
            Camera& camera = Entry(i);
            camera.SetNearClipPlane(reached - SliceOverlap);
            reached += lastConfig->GetFarClipPlan(i + 1) * newFarClipPlane;
            camera.SetFarClipPlane(reached);
        }
        if (ScreenShown()) {
            const float mainFar = mainCamera->FarClipPlane();
            // Just inside the far plane, so the quad is not clipped: a main far plane of 100 puts
            // it at 99.5.
            const float distance = mainFar - ScreenHorizontalOffset;
            screen->transform().SetLocalPosition({0.0f, ScreenVerticalOffset * mainFar, distance});
            ScaleScreen(distance, mainCamera->FieldOfView());
        }
    }
    // The loop leaves entry 0 with a near plane of -3, which this replaces. It runs for a single
    // camera too, so a value given to setNearClipPlane lasts until the next call here.
    mainCamera->SetNearClipPlane(DefaultNearFarClipPlan);
}

bool MultiCamera::ScreenShown() const { return screen && screen->ActiveSelf(); }

// Dereferences `screen`, so callers test ScreenShown first.
void MultiCamera::ScaleScreen(float distance, float fov) const
{
    // The height of the view at that distance, 2 x d x tan(fov / 2), with fov in degrees: 99.5 and
    // 60 degrees give about 114.9.
    const float h = 2.0f * distance * std::tan(fov * ToHalfRadians);
    screen->transform().SetLocalScale({h * aspectRatio, h, 1.0f});
}

void MultiCamera::Declare(engine::Declaration<MultiCamera>& d)
{
    d.Field("rigCameras", &MultiCamera::rigCameras).Field("screen", &MultiCamera::screen);
}

} // namespace Game::Character
