/*
 * Turns a body caught by the rope into a ragdoll, then pushes the first rigidbody found in it
 * according to the rope's hit and source.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Human.h"
#include "src/character/abilities/RopeDragAbility.h"

namespace Game::Character {

void Human::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(true, ragdoll, false);
    // The swap has been requested by now, so a missing source cancels only the push.
    if (!ragdoll || !source)
        return;
    if (auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>())
        Abilities::RopeDragAbility::Push(*body, 6, 6, engine::Vector3::Zero(), raycastHit, *source);
}

} // namespace Game::Character
