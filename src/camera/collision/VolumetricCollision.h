#pragma once

#include "src/camera/collision/ViewCollision.h"

#include "engine/math/Ray.h"

#include <array>

namespace Game::Character::Collision {

// A cone of rays from a ring around the target to a wider ring around the camera, so that the camera keeps
// clear of walls at the edges of the view as well.
class VolumetricCollision final : public ViewCollision {
public:
    static constexpr int maxRays = 10;
    static constexpr float offset = -0.5f;

    explicit VolumetricCollision(CameraCollision& owner);
    ViewAnswer Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance) override;

private:
    // Set anew for the current segments; the others keep what they last held (nothing at first).
    std::array<engine::Ray, maxRays> rays;
    std::array<engine::RaycastHit, maxRays> currentHits;
};

} // namespace Game::Character::Collision
