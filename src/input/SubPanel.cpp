/*
 * Registers the sub-panel type, whose behaviour is inherited from ControlPanel.
 */
#include "src/input/SubPanel.h"

namespace Game::GlobalComponent {

ENGINE_REGISTER_TYPE(SubPanel);

} // namespace Game::GlobalComponent
