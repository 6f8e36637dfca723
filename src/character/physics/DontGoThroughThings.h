#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace Game::Character {

namespace CharacterController {
class AnimationController;
}

// Keeps a fast body from passing through thin colliders between two physics steps: the path since the previous
// step is checked with a ray, and a body that crossed a solid collider is put back in front of it.
class DontGoThroughThings : public engine::Component {
public:
    // A step this long after the previous one is not checked (the body may have been placed by hand).
    static constexpr float minDeltaTime = 0.3f;

    int layerMask = ~0;
    // Share of the collider's smallest half-size kept clear of the wall.
    float skinWidth = 0.1f;

    // After a teleport, so the jump is not taken for a pass through walls.
    void SetPrevPostion(const engine::Vector3& newPosition) { previousPosition = newPosition; }
    void SetPrevPostion();

    void Start() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<DontGoThroughThings>& d);

private:
    engine::Vector3 offset{0, 1, 0};
    engine::Vector3 previousPosition;
    float previousTime = 0.0f;
    float partialExtent = 0.0f;
    engine::Rigidbody* myRigidbody = nullptr;
    engine::Collider* myCollider = nullptr;
    CharacterController::AnimationController* controller = nullptr;
};

} // namespace Game::Character
