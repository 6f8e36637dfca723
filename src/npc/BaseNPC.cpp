#include "src/npc/BaseNPC.h"

namespace Game::NPC {

void BaseNPC::OnAlarm(Character::HitEntity*) {}

void BaseNPC::Declare(engine::Declaration<BaseNPC>& d) { d.Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks); }

ENGINE_REGISTER_TYPE(Game::NPC::BaseNPC);

} // namespace Game::NPC
