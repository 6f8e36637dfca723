/*
 * Switches between alternative panels by index, hiding the current one before showing the next and
 * recording the new index last.
 */
#include "src/input/SubPanelsController.h"

namespace Game::GlobalComponent {

void SubPanelsController::Declare(engine::Declaration<SubPanelsController>& d)
{
    d.Inherit<ControlPanel>().Field("ControlPanels", &SubPanelsController::ControlPanels);
}

void SubPanelsController::OnOpen(int index)
{
    // With three panels and 0 current, 1 and 2 go on, while 0, -1 and 3 return.
    if (index == currentPanelIndex || index < 0 || index >= static_cast<int>(ControlPanels.size()))
        return;
    if (currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(ControlPanels.size()))
        SetShown(ControlPanels[static_cast<std::size_t>(currentPanelIndex)].Get(), false);
    SetShown(ControlPanels[static_cast<std::size_t>(index)].Get(), true);
    currentPanelIndex = index;
}

void SubPanelsController::SetShown(engine::GameObject* panel, bool shown)
{
    if (!panel)
        return;
    // Activation changes first in both directions, so OnClose runs on an object already set
    // inactive.
    panel->SetActive(shown);
    if (ControlPanel* controls = panel->GetComponent<ControlPanel>()) {
        if (shown)
            controls->OnOpen();
        else
            controls->OnClose();
    }
}

ENGINE_REGISTER_TYPE(SubPanelsController);

} // namespace Game::GlobalComponent
