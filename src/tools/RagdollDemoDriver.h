#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Game::Character {
class Human;
class SurfaceSensor;
} // namespace Game::Character

namespace Game::Tools {

// The ragdoll demo's director: walks the figure along its forward axis with its steps sounding; where the
// ground gives way to water below, knocks it over the edge as a ragdoll, and after a while brings it back to
// where it started.
class RagdollDemoDriver : public engine::Component {
public:
    engine::Ref<Character::Human> Walker;
    engine::Ref<Character::SurfaceSensor> Sensor;
    float WalkSpeed = 1.4f;
    // The push over the edge, in the walker's axes (right, up, forward).
    engine::Vector3 Push{0, 40, 120};
    // Seconds the ragdoll lies before the walker starts again.
    float RestartAfter = 6.0f;

    void Start() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<RagdollDemoDriver>& d);

private:
    void Restart();

    engine::Vector3 startPosition;
    float fellAt = -1.0f;
};

} // namespace Game::Tools
