#include "src/camera/modes/FollowCollision.h"

#include "src/camera/Interpolation.h"
#include "src/camera/collision/CameraCollision.h"

#include "engine/math/Mathf.h"

namespace Game::Character::Modes {

using engine::Mathf;
using engine::Vector3;

void FollowCollision::Step(Collision::CameraCollision* collision, const Vector3& look, const Vector3& head,
                           const Vector3& forward, float wanted, float& targetDistance, float deltaTime)
{
    float clear = wanted;
    if (!collision) {
        collisionDistance = wanted;
        collisionTargetDist = 1.0f;
    } else {
        collision->ProcessCollision(look, head, forward, wanted, collisionTargetDist, collisionDistance, clear);
    }
    // A camera set on its look point (distance 0) has no share of the distance to give up.
    if (wanted > 0.0f)
        collisionTargetDist = Mathf::Min(collisionTargetDist, collisionDistance / wanted);
    // In at once: easing in would leave the camera inside the wall or under the ground for the steps it takes.
    // Only the way back out is eased.
    if (targetDistance > collisionDistance || !collision)
        targetDistance = collisionDistance;
    else
        targetDistance = Utils::Interpolation::Lerp(targetDistance, collisionDistance, collision->GetReturnSpeed());
    // A wall nearer than the minimum distance: the camera comes forward along its view rather than into it.
    targetDistance = Mathf::Min(targetDistance, clear);
    const bool pullingIn = currCollisionTargetDist > collisionTargetDist;
    const float smooth =
        collision ? (pullingIn ? collision->GetTargetClipSpeed() : collision->GetReturnTargetSpeed()) : 0.0f;
    currCollisionTargetDist =
        Mathf::SmoothDamp(currCollisionTargetDist, collisionTargetDist, collisionTargetVelocity, smooth, deltaTime);
}

void FollowCollision::Clip(Collision::CameraCollision* collision, const Vector3& look, const Vector3& head,
                           const Vector3& forward, float wanted, float& targetDistance)
{
    if (!collision)
        return;
    float clearShare = 1.0f, distance = wanted, clear = wanted;
    collision->ProcessCollision(look, head, forward, wanted, clearShare, distance, clear);
    targetDistance = Mathf::Min(targetDistance, clear);
}

Vector3 FollowCollision::LookPoint(const Vector3& look, const Vector3& head) const
{
    return Vector3::Lerp(look, head, 1.0f - currCollisionTargetDist);
}

} // namespace Game::Character::Modes
