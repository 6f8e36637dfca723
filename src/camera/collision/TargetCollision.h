#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>

namespace Game::Character::Collision {

class CameraCollision;

// How far the look point may sit from the character's head before a wall comes between them.
class TargetCollision {
public:
    static constexpr const char* IgnoreCollisionTagKey = "IgnoreCollisionTag";
    static constexpr const char* TransparentCollisionTagKey = "TransparentCollisionTag";
    static constexpr const char* TargetSphereRadiusKey = "TargetSphereRadius";

    explicit TargetCollision(CameraCollision& owner) : owner(owner) {}

    // The clear fraction 0..1 of the way from targetHead to cameraTarget.
    float CalculateTarget(const engine::Vector3& targetHead, const engine::Vector3& cameraTarget);

private:
    CameraCollision& owner;
    std::array<engine::RaycastHit, 10> currentHits;
};

} // namespace Game::Character::Collision
