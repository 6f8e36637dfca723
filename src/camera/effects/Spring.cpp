/*
 * Steps a damped spring, one call per time step.
 */
#include "src/camera/effects/Spring.h"

namespace Game::Character::CameraEffects {

void Spring::Setup(float mass_, float distance_, float springStrength, float damping_)
{
    mass = mass_;
    distance = distance_;
    springConstant = springStrength;
    damping = damping_;
    velocity = 0.0f;
}

float Spring::Calculate(float timeStep)
{
    springForce = -springConstant * distance - velocity * damping;
    acceleration = springForce / mass;
    // Velocity goes first and distance uses the new one: mass 1, distance 1, strength 100, no
    // damping and step 0.01 give velocity -1, distance 0.99.
    velocity += acceleration * timeStep;
    distance += velocity * timeStep;
    return distance;
}

} // namespace Game::Character::CameraEffects
