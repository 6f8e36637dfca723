#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"

#include <type_traits>
#include <vector>

namespace Game::Character {

class MultiCamerasConfig;

// One to several engine cameras stacked along the view, shown to the game as one camera. The nearest (entry
// 0, the main camera) draws the near world on the screen; farther ones draw the distant world into textures of
// a quarter, a sixteenth, ... of the screen size, which the screen quad just before the main camera's far plane
// shows. A configuration says how many are in use and how the view distance is split among them.
//
// Set-up: the cameras and the screen quad are children of the rig's object. A far camera without a target
// texture gets one; the screen's renderer gets its own unlit material showing entry 1's texture.
class MultiCamera : public engine::Component {
public:
    static constexpr float DefaultNearFarClipPlan = 0.3f;
    static constexpr float ScreenHorizontalOffset = 0.5f;
    static constexpr float ScreenVerticalOffset = -0.0032f;
    static constexpr float ToHalfRadians = 0.008726640f;
    // Consecutive cameras overlap by this much, so no seam shows between their slices.
    static constexpr float SliceOverlap = 3.0f;

    std::vector<engine::Ref<engine::Camera>> rigCameras; // nearest first
    engine::Ref<engine::GameObject> screen;               // optional

    float fieldOfView() const;
    void setFieldOfView(float value) { SetFieldOfView(value); }
    void SetFieldOfView(float newFOV);
    float nearClipPlane() const;
    void setNearClipPlane(float value);
    // The overall view distance: the far plane of the last active camera.
    float farClipPlane() const;
    void setFarClipPlane(float value) { SetCameraFarClipPlan(value); }
    void SetCameraFarClipPlan(float newFarClipPlane);
    engine::CameraClearFlags clearFlags() const;
    void setClearFlags(engine::CameraClearFlags flags);
    engine::Color backgroundColor() const;
    void setBackgroundColor(const engine::Color& color);
    bool orthographic() const;
    void setOrthographic(bool value);
    float orthographicSize() const;
    void setOrthographicSize(float value);

    engine::FrustumPlanes CalculateFrustumPlanes() const;
    engine::Ray ScreenPointToRay(const engine::Vector3& screenPoint) const;
    engine::Vector3 WorldToScreenPoint(const engine::Vector3& world) const;
    engine::Vector3 ViewportToWorldPoint(const engine::Vector3& viewport) const;

    // Applies a configuration, keeping the view distance, clear flags and background colour. A configuration
    // asking for more cameras than the rig has uses all of them (with a warning); fewer than one uses one.
    void SetMultiCamerasConfig(const MultiCamerasConfig* config);
    // One camera: the main one, clearing with the sky; the screen hidden.
    void SetDefaultCamera();
    // False when the camera list is missing, empty or has a missing entry.
    bool CheckCameras() const;

    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    int ActiveCamerasNumber() const { return activeCamerasNumber; }
    const MultiCamerasConfig* LastConfig() const { return lastConfig.Get(); }
    float AspectRatio() const { return aspectRatio; }

    void Awake() override;

    static void Declare(engine::Declaration<MultiCamera>& d);

private:
    engine::Camera& Entry(int index) const { return *rigCameras[static_cast<std::size_t>(index)].Get(); }
    // None while the rig has no cameras. Reads of such a rig answer with a fresh engine camera's settings,
    // its writes do nothing.
    engine::Camera* LastActive() const { return activeCamerasNumber > 0 ? &Entry(activeCamerasNumber - 1) : nullptr; }
    template <typename R>
    using Value = std::remove_cvref_t<R>;
    template <typename R>
    Value<R> ReadMain(R (engine::Camera::*read)() const, std::type_identity_t<Value<R>> unset) const
    {
        return mainCamera ? (mainCamera.Get()->*read)() : unset;
    }
    template <typename R>
    Value<R> ReadLast(R (engine::Camera::*read)() const, std::type_identity_t<Value<R>> unset) const
    {
        const engine::Camera* last = LastActive();
        return last ? (last->*read)() : unset;
    }
    template <typename V>
    void WriteMain(void (engine::Camera::*write)(V), V value) const
    {
        if (mainCamera)
            (mainCamera.Get()->*write)(value);
    }
    bool ScreenShown() const;
    void ScaleScreen(float distance, float fov) const;
    void PrepareFarCameras();

    engine::Ref<engine::Camera> mainCamera;
    // 0 while the camera check has failed.
    int activeCamerasNumber = 0;
    engine::Ref<const MultiCamerasConfig> lastConfig;
    float aspectRatio = 1.0f;
};

} // namespace Game::Character
