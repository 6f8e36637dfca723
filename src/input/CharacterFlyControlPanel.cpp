/*
 * Declares the panel base first and then adds the shared character widgets' fields.
 */
#include "src/input/CharacterFlyControlPanel.h"

namespace Game::GlobalComponent {

void CharacterFlyControlPanel::Declare(engine::Declaration<CharacterFlyControlPanel>& d)
{
    d.Inherit<ControlPanel>();
    DeclareWidgets(d);
}

ENGINE_REGISTER_TYPE(CharacterFlyControlPanel);

} // namespace Game::GlobalComponent
