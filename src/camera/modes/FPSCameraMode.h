#pragma once

#include "src/camera/modes/CameraMode.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Game::Character::Modes {

// The camera at the target's eye point, turned by the rotation input. For a second after activation it looks
// along the target's forward direction; only then does it hide the target's meshes when configured to.
class FPSCameraMode : public CameraMode {
public:
    static constexpr float ActivateHoldTime = 1.0f;
    static constexpr float ResetHoldTime = 0.1f;

    Modes::Type Type() const override { return Modes::Type::FPS; }
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetCameraTarget(engine::Transform* target) override;
    // The manager resets a mode right after activating it; that keeps the longer hold of the activation.
    void Reset() override { activateTimeout = engine::Mathf::Max(activateTimeout, ResetHoldTime); }
    void PostUpdate() override;

    bool TargetHidden() const { return targetHide; }

    static void Declare(engine::Declaration<FPSCameraMode>& d);

private:
    engine::Vector3 EyePoint() const;
    void RotateCamera(const engine::Vector2& input);
    void FaceTargetWay();
    void ShowTarget(bool show);

    float rotX = 0.0f;
    float rotY = 0.0f;
    bool targetHide = false;
    float activateTimeout = 0.0f;
};

} // namespace Game::Character::Modes
