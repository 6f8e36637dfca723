/*
 * Forwards a button's operation to the panel manager with the panel set in data; when either
 * reference is empty, the press does nothing.
 */
#include "src/ui/PanelLink.h"

#include "src/ui/MenuPanelManager.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void PanelLink::Open()
{
    if (Manager && Panel)
        Manager->OpenPanel(*Panel);
}

void PanelLink::Switch()
{
    // Pressing again while the panel is open leads back to the manager's FirstOpen.
    if (Manager && Panel)
        Manager->SwitchPanel(*Panel);
}

void PanelLink::Declare(engine::Declaration<PanelLink>& d)
{
    d.Field("Manager", &PanelLink::Manager)
        .Field("Panel", &PanelLink::Panel)
        .Operation("Open", &PanelLink::Open)
        .Operation("Switch", &PanelLink::Switch);
}

ENGINE_REGISTER_TYPE(PanelLink);

} // namespace Game::UI
