/*
 * Casts one ray backwards from the target and leaves sorting, classifying and clamping of the hits
 * to Resolve.
 */
#include "src/camera/collision/SimpleCollision.h"

#include "engine/physics/Physics.h"

namespace Game::Character::Collision {

ViewAnswer SimpleCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance)
{
    const float tolerance = ConfigFloat("RaycastTolerance");
    // The ray overshoots by the tolerance that Resolve subtracts: with 0.5 and a distance of 4, a
    // wall at 4.3 still pulls the camera to 3.8.
    engine::Physics::RaycastAll(cameraTarget, -cameraDir, hits, tolerance + distance);
    return Resolve(hits, tolerance, distance);
}

} // namespace Game::Character::Collision
