#pragma once

#include "src/character/HitEntity.h"

namespace Game::GlobalComponent {

// The health of a complex prop. It remembers the last attacker that was not none, tells its damage listeners
// about every hit (the lethal one after the death handling), and reports its destruction to the quest events
// only when someone destroyed it.
class PDOHitEntity : public Character::HitEntity {
public:
    engine::Ref<Character::HitEntity> LastHitOwnerObject; // an ownerless hit does not clear it

    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    static void Declare(engine::Declaration<PDOHitEntity>& d) { d.Inherit<Character::HitEntity>(); }

protected:
    void OnDamageTaken(float damage, Character::HitEntity* owner) override { SendDamageEvent(damage, owner); }
};

} // namespace Game::GlobalComponent
