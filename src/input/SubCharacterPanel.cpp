/*
 * Declares the panel from both its bases: SubPanel by inheritance, the widgets through
 * DeclareWidgets.
 */
#include "src/input/SubCharacterPanel.h"

namespace Game {

void SubCharacterPanel::Declare(engine::Declaration<SubCharacterPanel>& d)
{
    d.Inherit<GlobalComponent::SubPanel>();
    DeclareWidgets(d);
}

ENGINE_REGISTER_TYPE(SubCharacterPanel);

} // namespace Game
