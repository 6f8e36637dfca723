#pragma once

#include "src/character/HitEntity.h"
#include "src/npc/BaseNPC.h"

namespace Game::NPC {

// The damageable status of an NPC.
class BaseStatusNPC : public Character::HitEntity {
public:
    // How far a hit on the NPC is heard by the NPCs around it.
    static constexpr float AlarmShoutRange = 20.0f;

    engine::Ref<NPC::BaseNPC> BaseNPC;

    // Its NPC taken from the pool: full health, alive and among the living.
    virtual void Init();
    // Its NPC given back to the pool.
    virtual void DeInit() {}
    // Someone raised an alarm near the NPC: its NPC reacts to the disturber.
    virtual void OnStatusAlarm(Character::HitEntity* disturber);
    // Whoever hit the NPC alarms the NPCs around it first (its friends, the cowards and the police), then the
    // hit lands.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;

    static void Declare(engine::Declaration<BaseStatusNPC>& d);
};

} // namespace Game::NPC
