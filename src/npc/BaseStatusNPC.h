#pragma once

#include "src/character/HitEntity.h"
#include "src/npc/BaseNPC.h"

namespace Game::NPC {

// The damageable status of an NPC.
class BaseStatusNPC : public Character::HitEntity {
public:
    engine::Ref<NPC::BaseNPC> BaseNPC;

    // Someone raised an alarm near the NPC: its NPC reacts to the disturber.
    virtual void OnStatusAlarm(Character::HitEntity* disturber);

    static void Declare(engine::Declaration<BaseStatusNPC>& d);
};

} // namespace Game::NPC
