#pragma once

#include "engine/math/Vector3.h"

namespace engine {
struct RaycastHit;
class Rigidbody;
} // namespace engine

namespace Game::Character::Abilities {

// The pull of the hero's rope, shared by everything that can be dragged.
class RopeDragAbility {
public:
    static constexpr float DragVerticalSpeedComponent = 5.0f;

    // How hard a pull over `distance` metres is: rises to 24 at 50 m and falls off beyond. Never below zero, so
    // nothing close by or far away is pushed away from the hero.
    static float ForceScale(float distance);
    static float TargetDistance(const engine::RaycastHit& hit, const engine::Rigidbody& source);
    static engine::Vector3 TargetDirection(const engine::RaycastHit& hit, const engine::Rigidbody& source);
    // Where on the hit object the rope caught it, from the object's origin.
    static engine::Vector3 MovingTargetOffset(const engine::RaycastHit& hit);
    // Stops `body`, then flings it toward the hero and up by one velocity change at its position + `offset`.
    static void Push(engine::Rigidbody& body, float directionMultiplier, float upMultiplier,
                     const engine::Vector3& offset, const engine::RaycastHit& hit, const engine::Rigidbody& source);
};

} // namespace Game::Character::Abilities
