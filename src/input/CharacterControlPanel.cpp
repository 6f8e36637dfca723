/*
 * Declares the fields of the panel base, then those of the shared character widgets.
 */
#include "src/input/CharacterControlPanel.h"

namespace Game::GlobalComponent {

void CharacterControlPanel::Declare(engine::Declaration<CharacterControlPanel>& d)
{
    d.Inherit<ControlPanel>();
    DeclareWidgets(d);
}

ENGINE_REGISTER_TYPE(CharacterControlPanel);

} // namespace Game::GlobalComponent
