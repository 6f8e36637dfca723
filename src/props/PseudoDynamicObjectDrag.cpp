/*
 * Handles the rope's pull on a prop: it is first made dynamic without a push, then given a change
 * of speed worked out from the hit and the pulling body.
 */
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/props/PseudoDynamicObject.h"

namespace Game::GlobalComponent {

void PseudoDynamicObject::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    ReplaceOnDynamic(engine::Vector3::Zero(), engine::Vector3::Zero());
    // A prop that came with its own rigidbody has no OwnRigidbody, so that one is looked up
    // instead.
    engine::Rigidbody* body = OwnRigidbody() ? OwnRigidbody() : GetComponent<engine::Rigidbody>();
    if (!body || !source)
        return;
    using Character::Abilities::RopeDragAbility;
    const engine::Vector3 direction = RopeDragAbility::TargetDirection(raycastHit, *source);
    const float scale = RopeDragAbility::ForceScale(RopeDragAbility::TargetDistance(raycastHit, *source));
    // VelocityChange ignores mass, so heavy and light props are flung alike.
    body->AddForceAtPosition(direction * -scale + engine::Vector3::Up() * RopeDragAbility::DragVerticalSpeedComponent,
                             body->Position(), engine::ForceMode::VelocityChange);
}

} // namespace Game::GlobalComponent
