#pragma once

#include "src/camera/collision/CollisionHost.h"
#include "src/camera/modes/Type.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <map>
#include <string>

namespace engine {
class Camera;
}

namespace Game::Character {

class MultiCamera;
class MultiCamerasConfig;
namespace Modes {
class CameraMode;
}

// The single per-frame driver of the game camera. Sits on one object of the rig; each sibling object carries
// one camera mode. Every frame it lets the input hub fill the slots and runs the current mode; after all
// objects have moved it runs the mode's post-update, blends from the previous mode's last pose while a switch
// is in progress, then the camera effects. Every physics step it runs the mode's physics-step work.
class CameraManager : public engine::Component, public Collision::CollisionHost {
public:
    using OnTransitionFinished = engine::Event<>;

    // The camera pose at a mode switch, moved towards the live pose each frame until they meet.
    struct CameraTransform {
        engine::Vector3 pos;
        engine::Quaternion rot = engine::Quaternion::Identity();
        float fov = 60.0f;
        engine::Vector3 posVel;
        engine::Vector3 rotVel; // degrees per second, per Euler angle
        float fovVel = 0.0f;
        float timeout = 0.0f;
        float speedRatio = 1.0f;

        CameraTransform() = default;
        explicit CameraTransform(const engine::Camera& camera);
        explicit CameraTransform(const MultiCamera& camera);

        // One step of the blend towards `camera`'s pose, written back to it. False once the two meet.
        bool Interpolate(MultiCamera& camera, float speed, float timeMax);
    };

    // The size of the box the frustum test puts around a point.
    static constexpr engine::Vector3 PointBounds{0.1f, 0.1f, 0.1f};
    static constexpr float FovSmoothTime = 0.05f;

    // The rig the modes move; when not set, the one on the manager's own object, taken at creation.
    engine::Ref<MultiCamera> RigCamera;
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    // Whether the switch in progress is a fast one.
    bool FastTranslation = false;
    engine::Ref<Modes::CameraMode> ActivateModeOnStart;
    engine::Ref<engine::Transform> CameraTarget;
    engine::Ref<MultiCamerasConfig> TwoCamerasConfig;
    engine::Ref<MultiCamerasConfig> OneCameraConfig;

    // The registered manager; else the first one in the loaded scenes (stored); else null.
    static CameraManager* Instance();

    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }

    // Adds the mode under its type and hides it. A second mode of a type already held is refused with an
    // error log and left hidden; false then.
    bool RegisterMode(Modes::CameraMode& mode);
    // Makes `mode` current (it need not be registered) and returns the current mode. Switching away from a
    // current mode blends from its last pose; the same mode again changes nothing.
    Modes::CameraMode* SetMode(Modes::CameraMode* mode, bool fastTranslation = false);
    Modes::CameraMode* SetMode(Modes::Type modeType, bool fastTranslation = false);
    // Throws std::out_of_range for a type without a registered mode.
    Modes::CameraMode& GetCameraModeByType(Modes::Type modeType) const;
    bool HasMode(Modes::Type modeType) const;
    Modes::CameraMode* GetCurrentCameraMode() const { return currMode.Get(); }
    void ResetCameraMode();
    void SetCameraTarget(engine::Transform* target);
    // Shows or hides the rig (the shop preview turns the game camera off while it is open).
    void SetCameraStatus(bool status);
    // Throws std::out_of_range for an unregistered type.
    void SetDefaultConfiguration(Modes::Type modeType, const std::string& configuration);
    void RegisterTransitionCallback(const engine::Delegate<>& callback) { finishedCallbak.Add(callback); }
    void UnregisterTransitionCallback(const engine::Delegate<>& callback) { finishedCallbak.Remove(callback); }
    bool IsTransitioning() const { return transition; }
    const CameraTransform& OldModeTransform() const { return oldModeTransform; }

    // The transform of the rig's rendering camera; none without a rig or camera.
    engine::Transform* MainCameraTransform() const;
    // Whether a small box around `point` meets the main camera's frustum.
    bool IsInCameraFrustrum(const engine::Vector3& point) const;
    void SetMultiCamerasConfig(const MultiCamerasConfig* config);
    void SetMultiCamerasConfig(bool enableTwoCameras);

    // What the view collision asks of the rig.
    std::optional<std::int32_t> CurrentCameraModeType() const override;
    void SetNearClipPlane(float distance) override;
    void UpdateTransparency(engine::GameObject& occluder) override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<CameraManager>& d);

private:
    void RegisterSiblingModes();

    static inline engine::Ref<CameraManager> instance;

    std::map<Modes::Type, engine::Ref<Modes::CameraMode>> cameraModes;
    engine::Ref<Modes::CameraMode> currMode;
    bool transition = false;
    CameraTransform oldModeTransform;
    OnTransitionFinished finishedCallbak;
};

} // namespace Game::Character
