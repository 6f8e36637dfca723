#pragma once

#include "src/camera/collision/ViewCollision.h"

namespace Game::Character::Collision {

// One ray from the target back toward the camera.
class SimpleCollision final : public ViewCollision {
public:
    using ViewCollision::ViewCollision;
    ViewAnswer Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance) override;
};

} // namespace Game::Character::Collision
