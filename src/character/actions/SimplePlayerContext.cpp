/*
 * Hands the actions the equipment component set on the hero template; GetStuffHelper gives null
 * when none is set, so callers must check.
 */
#include "src/character/actions/SimplePlayerContext.h"

namespace Game::Character::PlayerActions {

Game::StuffHelper* SimplePlayerContext::GetStuffHelper() { return StuffHelper.Get(); }

void SimplePlayerContext::Declare(engine::Declaration<SimplePlayerContext>& d)
{
    d.Field("StuffHelper", &SimplePlayerContext::StuffHelper);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerActions::SimplePlayerContext);

} // namespace Game::Character::PlayerActions
