/*
 * Registers the preview's hand handler, whose behaviour is inherited or inline.
 */
#include "src/character/ik/PreviewIKHandler.h"

namespace Game::Character::IK {

ENGINE_REGISTER_TYPE(PreviewIKHandler);

} // namespace Game::Character::IK
