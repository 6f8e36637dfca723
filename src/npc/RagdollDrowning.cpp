/*
 * Holds a ragdoll at water level by acting on the rigidbody of its hips alone. Init stores the
 * level and arms the component, and FixedUpdate then applies lift, limits drift and eases the
 * height until the component is disabled or the corpse goes to the pool.
 */
#include "src/npc/RagdollDrowning.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/HitEntity.h"
#include "src/character/PlayerManager.h"
#include "src/core/PoolManager.h"

#include <algorithm>

namespace Game::NPC {

void RagdollDrowning::Init(engine::Transform& hipsTransform, float hight)
{
    waterHight = hight;
    hips = hipsTransform.gameObject().GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = hips.Get()) {
        // The speed of the fall is dropped, so the body does not plunge on from where it entered.
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
    isInit = true;
}

void RagdollDrowning::FixedUpdate()
{
    engine::Rigidbody* body = hips.Get();
    if (!isInit || !body)
        return;
    // A corpse (its damageable root) out of the hero's sight is tidied away.
    using Character::CharacterController::PlayerManager;
    const auto* corpse = gameObject().GetComponentInParent<Character::HitEntity>();
    // With no damageable parent or no player manager the sight test is skipped and the body goes
    // on floating.
    if (corpse && PlayerManager::InstanceExists()) {
        if (!PlayerManager::Instance().OnPlayerSignline(*corpse)) {
            GlobalComponent::PoolManager::Instance().ReturnToPool(&corpse->transform().Root().gameObject());
            return;
        }
    }
    const engine::Vector3 position = body->Position();
    // The lift grows with depth: 0.5 below the surface gives 1100 * 0.5 = 550 upwards. Above the
    // surface the difference is negative and the force pulls down.
    body->AddForce(engine::Vector3::Up() * (FloatingForсe * (waterHight - position.y)));
    engine::Vector3 velocity = body->Velocity();
    // Sideways drift is held to 0.5 on each axis; the vertical speed is left to the lift.
    velocity.x = std::clamp(velocity.x, -ClampVelocity, ClampVelocity);
    velocity.z = std::clamp(velocity.z, -ClampVelocity, ClampVelocity);
    body->SetVelocity(velocity);
    engine::Vector3 spin = body->AngularVelocity();
    spin.y = 0.0f;
    body->SetAngularVelocity(spin);
    // With a step of 0.02 s this closes 2% of the remaining height gap, leaving x and z alone.
    body->MovePosition(engine::Vector3::Lerp(position, {position.x, waterHight, position.z}, engine::Time::FixedDeltaTime()));
}

ENGINE_REGISTER_TYPE(Game::NPC::RagdollDrowning);

} // namespace Game::NPC
