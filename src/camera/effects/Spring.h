#pragma once

namespace Game::Character::CameraEffects {

// A damped spring stepped with semi-implicit Euler; `distance` is its displacement from rest. Needs a
// positive mass to be stepped.
class Spring {
public:
    float mass = 0.0f;
    float distance = 0.0f;
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    float velocity = 0.0f;
    float springForce = 0.0f;

    // Starts displaced by `distance`, at rest.
    void Setup(float mass, float distance, float springStrength, float damping);
    // An impulse: changes the velocity directly, not divided by the mass.
    void AddForce(float force) { velocity += force; }
    // One step; returns the new displacement.
    float Calculate(float timeStep);
};

} // namespace Game::Character::CameraEffects
