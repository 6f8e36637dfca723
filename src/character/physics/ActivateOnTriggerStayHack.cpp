/*
 * Registers the component type, whose trigger-stay handler is empty, with the engine.
 */
#include "src/character/physics/ActivateOnTriggerStayHack.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::ActivateOnTriggerStayHack);

} // namespace Game::Character
