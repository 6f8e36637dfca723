/*
 * Registers the do-nothing base action with the engine's type system.
 */
#include "src/character/actions/BasePlayerAction.h"

namespace Game::Character::PlayerActions {

ENGINE_REGISTER_TYPE(Game::Character::PlayerActions::BasePlayerAction);

} // namespace Game::Character::PlayerActions
