#pragma once

#include "engine/core/TypeOf.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Character {

// Keeps a jointed child body with its parent: it takes the main body's velocity when the two differ by more
// than MaxSpeed, and snaps back to its start distance once pulled half as far again.
class RigidBodySlowDown : public engine::Component {
public:
    float MaxSpeed = 3.0f;
    engine::Ref<engine::Rigidbody> MainRigidbody;

    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<RigidBodySlowDown>& d);

private:
    engine::Rigidbody* rigidbody = nullptr;
    engine::Transform* parrantTransform = nullptr;
    float StartDistanceToParant = 0.0f;
    float distanceToParrant = 0.0f;
};

} // namespace Game::Character
