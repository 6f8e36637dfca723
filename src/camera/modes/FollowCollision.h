#pragma once

#include "engine/math/Vector3.h"

namespace Game::Character::Collision {
class CameraCollision;
}

namespace Game::Character::Modes {

// The view-collision state of a follow camera: how far the camera may stand from its look point, and how far
// the look point slides towards the target's head when the view is blocked. Stepped once per physics step.
struct FollowCollision {
    // Moves `targetDistance` towards the clear distance for a camera `wanted` from `look` along `forward`, and
    // never behind the nearest wall, even one nearer than the minimum distance. Without a view collision the
    // whole distance is clear.
    void Step(Collision::CameraCollision* collision, const engine::Vector3& look, const engine::Vector3& head,
              const engine::Vector3& forward, float wanted, float& targetDistance, float deltaTime);
    // Between steps, for a camera turned since: pulls `targetDistance` in at once when the new direction is
    // blocked nearer, wall included (the next step eases it back out).
    void Clip(Collision::CameraCollision* collision, const engine::Vector3& look, const engine::Vector3& head,
              const engine::Vector3& forward, float wanted, float& targetDistance);
    // The look point after the slide towards the head.
    engine::Vector3 LookPoint(const engine::Vector3& look, const engine::Vector3& head) const;

    float collisionDistance = 0.0f;
    float collisionTargetDist = 0.0f;
    float currCollisionTargetDist = 0.0f;
    float collisionTargetVelocity = 0.0f;
};

} // namespace Game::Character::Modes
