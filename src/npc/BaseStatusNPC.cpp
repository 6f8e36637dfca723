#include "src/npc/BaseStatusNPC.h"

namespace Game::NPC {

void BaseStatusNPC::Init() { Initialization(true, true); }

void BaseStatusNPC::OnStatusAlarm(Character::HitEntity* disturber)
{
    if (NPC::BaseNPC* npc = BaseNPC.Get())
        npc->OnAlarm(disturber);
}

void BaseStatusNPC::Declare(engine::Declaration<BaseStatusNPC>& d)
{
    d.Inherit<Character::HitEntity>().Field("BaseNPC", &BaseStatusNPC::BaseNPC);
}

ENGINE_REGISTER_TYPE(Game::NPC::BaseStatusNPC);

} // namespace Game::NPC
