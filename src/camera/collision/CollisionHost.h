#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
}

namespace Game::Character::Collision {

// What the view collision needs from the camera rig around it: the kind of the current camera mode (for
// mode-specific ignore markers), the main camera's near clip plane, and the fading of occluders. Implemented
// by a component of the rig.
class CollisionHost {
public:
    virtual ~CollisionHost() = default;

    // The current camera mode's type value, or none while no mode is current.
    virtual std::optional<std::int32_t> CurrentCameraModeType() const = 0;
    virtual void SetNearClipPlane(float distance) = 0;
    // Fades `occluder` for this frame.
    virtual void UpdateTransparency(engine::GameObject& occluder) = 0;
};

} // namespace Game::Character::Collision
