#pragma once

#include "src/camera/modes/OverheadCameraMode.h"

#include "engine/math/Plane.h"

namespace Game::Character::Modes {

// The strategy camera: looks down on a point of the map; the player pans it by dragging the ground (with
// momentum), by the move stick or keys, or by pushing the pointer against a screen edge, inside the map
// rectangle with soft edges.
class RTSCameraMode : public OverheadCameraMode {
public:
    // Pull back towards the map per second, per unit of overshoot over "SoftBorder".
    static constexpr float SoftBorderPull = 40.0f;
    static constexpr float MomentumScale = 100.0f;
    static constexpr float KeyMoveUnit = 0.1f;
    // How fast a screen-edge push is taken in, per second.
    static constexpr float BorderBlendRate = 50.0f;

    Modes::Type Type() const override { return Modes::Type::RTS; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    bool Panning() const { return panning; }

    static void Declare(engine::Declaration<RTSCameraMode>& d);

private:
    // One frame of dragging the ground with the pointer at `screenPoint`.
    void Drag(const engine::Vector2& screenPoint);
    void ContinueMomentum();
    void PullInsideSoftBorder();
    void MoveByKeys(const engine::Vector2& input);
    void MoveByScreenBorder();
    // Moves the look point by `offset` on the map's axes that may move, within the soft border.
    void MoveLookPoint(const engine::Vector3& offset);
    engine::Vector3 ClampWithinMapBounds(const engine::Vector3& from, const engine::Vector3& to) const;
    bool GroundPoint(const engine::Vector2& screenPoint, engine::Vector3& point) const;

    engine::Plane groundPlane;
    bool panning = false;
    engine::Vector2 panMousePosition;
    engine::Vector3 panCameraTarget;
    engine::Vector3 panCameraPos;
    engine::Vector3 dragVelocity;
    float dragSlowdown = 0.0f;
    bool updatePanTarget = false;
};

} // namespace Game::Character::Modes
