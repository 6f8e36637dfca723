/*
 * Opens and closes the shared character widgets together with the get-out button, and keeps the
 * side-turn buttons off unless they are asked for.
 */
#include "src/input/MechControlPanel.h"

#include "src/core/NotInitializedException.h"

namespace Game::GlobalComponent {

void MechControlPanel::Declare(engine::Declaration<MechControlPanel>& d)
{
    d.Inherit<VehicleControlPanel>()
        .Field("ReloadIndicator", &MechControlPanel::ReloadIndicator)
        .Field("RotateRight", &MechControlPanel::RotateRight)
        .Field("RotateLeft", &MechControlPanel::RotateLeft);
    DeclareWidgets(d);
}

MechControlPanel& MechControlPanel::Instance()
{
    if (!instance)
        throw NotInitializedException("MechControlPanel");
    return *instance;
}

void MechControlPanel::OnOpen()
{
    OpenWidgets();
    ShowGetOutButtonLater();
}

// Hides the side-turn buttons as well, so a machine that needs them must call
// EnableToSideRotationButtons again after each opening.
void MechControlPanel::OnClose()
{
    CloseWidgets();
    HideGetOutButton();
    SetSideButtonsActive(false);
}

void MechControlPanel::EnableToSideRotationButtons() { SetSideButtonsActive(true); }

void MechControlPanel::SetSideButtonsActive(bool active) const
{
    // Either button may be left unset in the scene; the other is still switched.
    if (RotateLeft)
        RotateLeft->SetActive(active);
    if (RotateRight)
        RotateRight->SetActive(active);
}

ENGINE_REGISTER_TYPE(MechControlPanel);

} // namespace Game::GlobalComponent
