#pragma once

#include "src/camera/modes/Type.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Game::Character {
class MultiCamera;
namespace Collision {
class CameraCollision;
}
namespace Config {
class Config;
}
namespace Input {
class InputManager;
}
} // namespace Game::Character

namespace Game::Character::Modes {

// One camera behaviour, on its own object beside the camera manager, with its configuration on the same
// object. The manager alone calls the virtual steps below; the object is active only while the mode is current.
class CameraMode : public engine::Component {
public:
    // The followed object; the manager's target is taken at Init when this is not set.
    engine::Ref<engine::Transform> Target;
    bool ShowTargetDummy = false;
    bool EnableLiveGUI = false;
    // The configuration mode the modes that select one pick on activation.
    std::string DefaultConfiguration = "Default";

    virtual Modes::Type Type() const = 0;
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(engine::Transform* target) { Target = target; }
    virtual void SetCameraConfigMode(const std::string& modeName);
    virtual void Reset() {}
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    Config::Config* Configuration() const { return config.Get(); }
    const engine::Vector3& CameraTarget() const { return cameraTarget; }
    float TargetDistance() const { return targetDistance; }
    bool DisableInput() const { return disableInput; }
    void SetDisableInput(bool value) { disableInput = value; }

    // The followed object's head: 1.2 up while crouching, else the view collision's head offset.
    engine::Vector3 GetTargetHeadPos() const;
    // The distance (or orthographic size) to the look point, compressed logarithmically beyond 1.
    float GetZoomFactor() const;
    // The zoom factor as the zoom and pan steps use it: at least 0.01.
    float ZoomStepFactor() const;
    void EnableOrthoCamera(bool status);
    bool IsOrthoCamera() const;
    // A magenta sphere marking the look point, shown per ShowTargetDummy.
    void CreateTargetDummy();
    void UpdateTargetDummy();
    void EnableCollision(bool status);
    // The point a ray along the view hits, or the point ViewProbeDistance ahead when it hits nothing.
    engine::Vector3 ViewPoint() const;
    // Moves a perspective camera `step` along its view, never onto or past the look point; shrinks an
    // orthographic camera's size by `step`, down to 0.01.
    void ZoomAlongView(float step);

    static constexpr float ViewProbeDistance = 100.0f;

    static void Declare(engine::Declaration<CameraMode>& d);

protected:
    CameraMode() = default;

    // The rig's transform; the modes move it.
    engine::Transform& RigTransform() const;
    // The configuration's "TargetOffset" in the camera's horizontal frame (x right, y world up, z forward);
    // zero when the configuration has none.
    engine::Vector3 GetOffsetPos() const;
    // The rig's present yaw and elevation turned by `input` at the configured speeds and the player's
    // sensitivity, the pitch kept within the configured limits.
    void TurnByInput(const engine::Vector2& input, float& rotX, float& rotY) const;

    engine::Ref<Collision::CameraCollision> collision;
    engine::Ref<Input::InputManager> InputManager;
    engine::Ref<MultiCamera> RigCamera;
    engine::Ref<Config::Config> config;
    engine::Vector3 cameraTarget;
    float targetDistance = 0.0f;
    bool disableInput = false;
    engine::Ref<engine::GameObject> targetDummy;
};

} // namespace Game::Character::Modes
