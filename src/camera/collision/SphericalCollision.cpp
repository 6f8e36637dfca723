#include "src/camera/collision/SphericalCollision.h"

#include "src/camera/collision/CameraCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Game::Character::Collision {

float SphericalCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance)
{
    const float radius = ConfigFloat("SphereCastRadius");
    const float standOff = ConfigFloat("SphereCastTolerance");
    engine::Vector3 start = cameraTarget + cameraDir * radius;
    if (StartsInsideWall(start, radius)) {
        start += cameraDir * radius;
        hits = engine::Physics::RaycastAll(start, -cameraDir, standOff + distance - radius);
    } else {
        hits = engine::Physics::SphereCastAll(engine::Ray(start, -cameraDir), radius, radius + distance);
    }
    return Resolve(hits, standOff, distance);
}

bool SphericalCollision::StartsInsideWall(const engine::Vector3& start, float radius) const
{
    for (const engine::Collider* collider :
         engine::Physics::OverlapSphere(start, radius, engine::Physics::DefaultRaycastLayers))
        if (owner.GetCollisionClass(*collider) == CollisionClass::Collision)
            return true;
    return false;
}

} // namespace Game::Character::Collision
