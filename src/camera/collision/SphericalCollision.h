#pragma once

#include "src/camera/collision/ViewCollision.h"

#include <vector>

namespace Game::Character::Collision {

// A sphere swept from the target back toward the camera; a plain ray when the sphere starts inside a wall.
class SphericalCollision final : public ViewCollision {
public:
    using ViewCollision::ViewCollision;
    ViewAnswer Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance) override;

private:
    bool StartsInsideWall(const engine::Vector3& start, float radius);

    std::vector<engine::Collider*> overlaps;
};

} // namespace Game::Character::Collision
