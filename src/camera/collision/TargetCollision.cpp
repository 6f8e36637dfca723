/*
 * Measures how much of the way from the head to the look point is free, using one ray and the
 * owner's classification of what it hits.
 */
#include "src/camera/collision/TargetCollision.h"

#include "src/camera/collision/CameraCollision.h"
#include "src/camera/config/CollisionConfig.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace Game::Character::Collision {

float TargetCollision::CalculateTarget(const engine::Vector3& targetHead, const engine::Vector3& cameraTarget)
{
    const float radius = owner.Configuration().GetFloat(TargetSphereRadiusKey);
    const engine::Vector3 toTarget = cameraTarget - targetHead;
    const float length = toTarget.Magnitude();
    // The hits come back sorted by distance.
    const int count = engine::Physics::RaycastNonAlloc(targetHead, toTarget, currentHits, radius + length);
    // The first blocking hit is the nearest. With radius 0.5, a wall at 1.5 on a way of length 2
    // gives (1.5 - 0.5) / 2 = 0.5; one nearer than the radius gives 0.
    for (int i = 0; i < count; ++i)
        if (owner.GetCollisionClass(*currentHits[i].collider) == CollisionClass::Collision)
            return engine::Mathf::Clamp01((currentHits[i].distance - radius) / length);
    return 1.0f;
}

} // namespace Game::Character::Collision
