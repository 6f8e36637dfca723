#pragma once

#include "src/camera/modes/CameraMode.h"

#include "engine/math/Vector2.h"

namespace Game::Character::Modes {

// What the strategy and role-play cameras share: they look down on a point from a distance the zoom sets, at
// a pitch that follows the zoom, with the yaw held at its default while rotation is off or just activated.
class OverheadCameraMode : public CameraMode {
public:
    static constexpr float ActivateHoldTime = 2.0f;
    static constexpr float ResetHoldTime = 0.1f;
    // Share of the pending zoom used per second.
    static constexpr float ZoomRate = 20.0f;
    // How fast the pitch follows the zoom, per second.
    static constexpr float PitchRate = 50.0f;

    void OnActivate() override;
    void Reset() override;
    void SetCameraTarget(engine::Transform* target) override;

    float PendingZoom() const { return targetZoom; }

    static void Declare(engine::Declaration<OverheadCameraMode>& d);

protected:
    OverheadCameraMode() = default;

    // Takes a new zoom input from the slot and applies this frame's share of the pending zoom.
    void UpdateZoom();
    void Zoom(float amount);
    // Moves the pitch towards the one the zoom calls for; at once when `immediate`.
    void UpdateYAngle(bool immediate = false);
    void UpdateXAngle(bool force);
    // The rotation input when it is valid and rotation is on; false when there was none.
    bool UpdateRotation();
    // Looks along (rotX, rotY) at the look point from `targetDistance`.
    void PlaceCamera();
    void HandOverToCollision();
    void CountDownHold();

    float rotX = 0.0f;
    float rotY = 0.0f;
    float targetZoom = 0.0f;
    float activateTimeout = 0.0f;
};

} // namespace Game::Character::Modes
