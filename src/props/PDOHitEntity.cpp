/*
 * Gates hits and death on the same dead check, so a prop that has died takes no further damage and
 * announces its death once.
 */
#include "src/props/PDOHitEntity.h"

#include "engine/core/Transform.h"
#include "src/combat/EntityManager.h"
#include "src/quests/GameEventManager.h"

namespace Game::GlobalComponent {

void PDOHitEntity::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                         const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    if (IsDead())
        return;
    if (owner)
        LastHitOwnerObject = owner;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void PDOHitEntity::OnDie()
{
    if (IsDead())
        return;
    // Marked before anyone is told, so a listener that strikes the prop or calls back in here is
    // stopped by the IsDead checks.
    MarkDead();
    Combat::EntityManager::Instance().OnDeath(this);
    DiedEvent.Invoke();
    if (Character::HitEntity* killer = LastHitOwnerObject.Get())
        Qwest::GameEventManager::Instance().Event->NpcKilledEvent(transform().Position(), Faction, this, killer);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PDOHitEntity);

} // namespace Game::GlobalComponent
