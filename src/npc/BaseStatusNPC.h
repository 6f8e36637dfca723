#pragma once

#include "src/character/HitEntity.h"
#include "src/npc/BaseNPC.h"

namespace Game::NPC {

// The damageable status of an NPC.
class BaseStatusNPC : public Character::HitEntity {
public:
    engine::Ref<NPC::BaseNPC> BaseNPC;

    // Its NPC taken from the pool: full health, alive and among the living.
    virtual void Init();
    // Its NPC given back to the pool.
    virtual void DeInit() {}
    // Someone raised an alarm near the NPC: its NPC reacts to the disturber.
    virtual void OnStatusAlarm(Character::HitEntity* disturber);

    static void Declare(engine::Declaration<BaseStatusNPC>& d);
};

} // namespace Game::NPC
