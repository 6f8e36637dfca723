/*
 * Finds the camera distance by sweeping a sphere backwards from the target, or by casting a thin
 * ray when the sphere would begin inside a wall. Either way the hits land in the shared buffer and
 * Resolve turns them into the answer.
 */
#include "src/camera/collision/SphericalCollision.h"

#include "src/camera/collision/CameraCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character::Collision {

ViewAnswer SphericalCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance)
{
    const float radius = ConfigFloat("SphereCastRadius");
    const float standOff = ConfigFloat("SphereCastTolerance");
    // One radius ahead of the target, so that the sphere's surface just touches the target point.
    engine::Vector3 start = cameraTarget + cameraDir * radius;
    if (StartsInsideWall(start, radius)) {
        start += cameraDir * radius;
        engine::Physics::RaycastAll(start, -cameraDir, hits, standOff + distance - radius);
    } else {
        engine::Physics::SphereCastAll(engine::Ray(start, -cameraDir), radius, hits, radius + distance);
    }
    return Resolve(hits, standOff, distance);
}

bool SphericalCollision::StartsInsideWall(const engine::Vector3& start, float radius)
{
    engine::Physics::OverlapSphere(start, radius, overlaps, engine::Physics::DefaultRaycastLayers);
    // Only a collider classed as Collision rules out the sphere; triggers and ignored or
    // transparent objects do not.
    for (const engine::Collider* collider : overlaps)
        if (owner.GetCollisionClass(*collider) == CollisionClass::Collision)
            return true;
    return false;
}

} // namespace Game::Character::Collision
