/*
 * Remembers where the body was at the last physics step and casts a ray from there to where it is
 * now. A trigger found on the way gets its enter event delivered, while a solid collider sends the
 * body back along its path and slows it. Start must find both a rigidbody and a collider, or
 * FixedUpdate does nothing.
 */
#include "src/character/physics/DontGoThroughThings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/AnimationController.h"

#include <algorithm>

namespace Game::Character {

using engine::Vector3;

ENGINE_REGISTER_TYPE(Game::Character::DontGoThroughThings);

void DontGoThroughThings::Declare(engine::Declaration<DontGoThroughThings>& d)
{
    d.Field("layerMask", &DontGoThroughThings::layerMask).Field("skinWidth", &DontGoThroughThings::skinWidth);
}

void DontGoThroughThings::SetPrevPostion() { previousPosition = transform().Position(); }

void DontGoThroughThings::Start()
{
    myRigidbody = GetComponent<engine::Rigidbody>();
    myCollider = GetComponent<engine::Collider>();
    controller = GetComponent<CharacterController::AnimationController>();
    if (myRigidbody)
        previousPosition = myRigidbody->Position() + offset;
    if (myCollider) {
        const Vector3 extents = myCollider->GetBounds().extents;
        // Half-sizes of 0.3, 0.9 and 0.3 with skinWidth 0.1 give 0.3 * 0.9 = 0.27, the distance
        // the body is set back from a hit.
        partialExtent = std::min({extents.x, extents.y, extents.z}) * (1.0f - skinWidth);
    }
    previousTime = engine::Time::FixedTime();
}

void DontGoThroughThings::FixedUpdate()
{
    if (!myRigidbody || !myCollider)
        return;
    const float now = engine::Time::FixedTime();
    const Vector3 movement = myRigidbody->Position() + offset - previousPosition;
    const bool onGround = controller && controller->AnimOnGround();
    const float distance = movement.Magnitude();
    // The distance test also guards the division below, since a body at rest has no direction.
    if (!onGround && now - previousTime < minDeltaTime && distance > 0.0f) {
        const Vector3 direction = movement / distance;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(previousPosition, direction, hit, distance, layerMask)) {
            if (!hit.collider)
                return;
            if (hit.collider->IsTrigger()) {
                engine::Physics::DeliverTriggerEnter(*hit.collider, *myCollider);
            } else {
                myRigidbody->transform().SetPosition(hit.point - direction * partialExtent);
                // Caps the speed but keeps its direction: 20 becomes 5, and 3 stays 3.
                myRigidbody->SetVelocity(Vector3::ClampMagnitude(myRigidbody->Velocity(), 5.0f));
            }
        }
    }
    previousTime = now;
    previousPosition = myRigidbody->Position() + offset;
}

} // namespace Game::Character
