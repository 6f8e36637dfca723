#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/core/CurrentProvider.h"

namespace Game::Character::Input {

// Where a screen point falls on the world, for the presets that send the hero to a tapped point: the camera
// rig's view collision answers through the rig camera, and sets itself as the current one when it wakes.
class IWaypointPicker : public CurrentProvider<IWaypointPicker> {
public:
    // The nearest point under the screen point (pixels) on a collider the view collision counts as blocking;
    // false when the ray meets none, or without a rig camera.
    virtual bool PickWaypoint(const engine::Vector2& screenPoint, engine::Vector3& point) const = 0;

protected:
    ~IWaypointPicker() = default;
};

} // namespace Game::Character::Input
