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

void MultiCamera::Awake()
{
    if (!CheckCameras()) {
        engine::Log::Error("MultiCamera on \"{}\" has no cameras", gameObject().Name());
        return;
    }
    mainCamera = rigCameras.front();
    aspectRatio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    PrepareFarCameras();
    SetDefaultCamera();
}

void MultiCamera::PrepareFarCameras()
{
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    for (std::size_t i = 1; i < rigCameras.size(); ++i) {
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

bool MultiCamera::CheckCameras() const
{
    if (rigCameras.empty())
        return false;
    for (const auto& camera : rigCameras)
        if (!camera)
            return false;
    return true;
}

float MultiCamera::fieldOfView() const { return mainCamera->FieldOfView(); }

void MultiCamera::SetFieldOfView(float newFOV)
{
    for (int i = 0; i < activeCamerasNumber; ++i)
        Entry(i).SetFieldOfView(newFOV);
    if (ScreenShown())
        ScaleScreen(screen->transform().LocalPosition().z, newFOV);
}

float MultiCamera::nearClipPlane() const { return mainCamera->NearClipPlane(); }
void MultiCamera::setNearClipPlane(float value) { mainCamera->SetNearClipPlane(value); }
float MultiCamera::farClipPlane() const { return LastActive().FarClipPlane(); }
CameraClearFlags MultiCamera::clearFlags() const { return LastActive().ClearFlags(); }
void MultiCamera::setClearFlags(CameraClearFlags flags) { LastActive().SetClearFlags(flags); }
engine::Color MultiCamera::backgroundColor() const { return LastActive().BackgroundColor(); }
void MultiCamera::setBackgroundColor(const engine::Color& color) { LastActive().SetBackgroundColor(color); }
bool MultiCamera::orthographic() const { return mainCamera->Orthographic(); }
void MultiCamera::setOrthographic(bool value) { mainCamera->SetOrthographic(value); }
float MultiCamera::orthographicSize() const { return mainCamera->OrthographicSize(); }
void MultiCamera::setOrthographicSize(float value) { mainCamera->SetOrthographicSize(value); }

engine::FrustumPlanes MultiCamera::CalculateFrustumPlanes() const
{
    return engine::GeometryUtility::CalculateFrustumPlanes(*mainCamera);
}

engine::Ray MultiCamera::ScreenPointToRay(const engine::Vector3& screenPoint) const
{
    return mainCamera->ScreenPointToRay(screenPoint);
}

engine::Vector3 MultiCamera::WorldToScreenPoint(const engine::Vector3& world) const
{
    return mainCamera->WorldToScreenPoint(world);
}

engine::Vector3 MultiCamera::ViewportToWorldPoint(const engine::Vector3& viewport) const
{
    return mainCamera->ViewportToWorldPoint(viewport);
}

void MultiCamera::SetDefaultCamera()
{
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
    const int available = static_cast<int>(rigCameras.size());
    int cameras = config->CamerasNumber;
    if (cameras > available || cameras < 1) {
        const int used = cameras < 1 ? 1 : available;
        engine::Log::Warning("MultiCamerasConfig \"{}\" asks for {} cameras; the rig has {}, {} used",
                             config->Path(), cameras, available, used);
        cameras = used;
    }

    const float farPlane = farClipPlane();
    const CameraClearFlags flags = clearFlags();
    const engine::Color background = backgroundColor();

    mainCamera->SetClearFlags(cameras > 1 ? CameraClearFlags::Depth : CameraClearFlags::Skybox);
    if (screen)
        screen->SetActive(cameras > 1);
    for (int k = 1; k < available; ++k) {
        Entry(k).SetEnabled(k < cameras);
        if (k < cameras - 1)
            Entry(k).SetClearFlags(CameraClearFlags::Depth);
    }
    activeCamerasNumber = cameras;
    lastConfig.Reset(config);

    LastActive().SetClearFlags(flags);
    LastActive().SetBackgroundColor(background);
    SetCameraFarClipPlan(farPlane);
}

void MultiCamera::SetCameraFarClipPlan(float newFarClipPlane)
{
    if (activeCamerasNumber < 2) {
        mainCamera->SetFarClipPlane(newFarClipPlane);
    } else {
        float reached = 0.0f;
        for (int i = 0; i < activeCamerasNumber; ++i) {
            Camera& camera = Entry(i);
            camera.SetNearClipPlane(reached - SliceOverlap);
            reached += lastConfig->GetFarClipPlan(i + 1) * newFarClipPlane;
            camera.SetFarClipPlane(reached);
        }
        if (ScreenShown()) {
            const float mainFar = mainCamera->FarClipPlane();
            const float distance = mainFar - ScreenHorizontalOffset;
            screen->transform().SetLocalPosition({0.0f, ScreenVerticalOffset * mainFar, distance});
            ScaleScreen(distance, mainCamera->FieldOfView());
        }
    }
    mainCamera->SetNearClipPlane(DefaultNearFarClipPlan);
}

bool MultiCamera::ScreenShown() const { return screen && screen->ActiveSelf(); }

void MultiCamera::ScaleScreen(float distance, float fov) const
{
    const float h = 2.0f * distance * std::tan(fov * ToHalfRadians);
    screen->transform().SetLocalScale({h * aspectRatio, h, 1.0f});
}

void MultiCamera::Declare(engine::Declaration<MultiCamera>& d)
{
    d.Field("rigCameras", &MultiCamera::rigCameras).Field("screen", &MultiCamera::screen);
}

} // namespace Game::Character
