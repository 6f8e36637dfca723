#pragma once

#include "src/camera/modes/CameraMode.h"

#include "engine/math/Vector2.h"

namespace Game::Character::Modes {

// An object viewer: orbits, zooms and pans around a look point; the reset gesture glides the look point to
// whatever lies under the pointer.
class OrbitCameraMode : public CameraMode {
public:
    // How fast the glide closes on its goal, per second.
    static constexpr float GlideRate = 10.0f;

    Modes::Type Type() const override { return Modes::Type::Orbit; }
    void Init() override;
    void OnActivate() override;
    void SetCameraTarget(engine::Transform* target) override;
    void PostUpdate() override;

    bool Gliding() const { return interpolateTime >= 0.0f; }

    static void Declare(engine::Declaration<OrbitCameraMode>& d);

private:
    void RotateCamera(const engine::Vector2& input);
    void LimitPitch();
    void Zoom(float amount);
    void PanByScreen(const engine::Vector2& point);
    void PanBy(const engine::Vector2& input);
    void Shift(const engine::Vector3& offset);
    void ResetAt(const engine::Vector2& screenPoint);
    void Glide();
    void PlaceBehindLookPoint();

    engine::Vector2 lastPanPosition;
    bool panValid = false;
    engine::Vector3 newTarget;
    float interpolateTime = -1.0f;
};

} // namespace Game::Character::Modes
