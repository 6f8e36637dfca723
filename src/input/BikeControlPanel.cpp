/*
 * Switches the bike panel's sticks and button manager on at opening and off at closing, and has
 * the base class show or hide the get-out button along with them.
 */
#include "src/input/BikeControlPanel.h"

namespace Game::GlobalComponent {

void BikeControlPanel::Declare(engine::Declaration<BikeControlPanel>& d)
{
    d.Inherit<VehicleControlPanel>()
        .Field("Joysticks", &BikeControlPanel::Joysticks)
        .Field("ButtonManager", &BikeControlPanel::ButtonManager);
}

void BikeControlPanel::OnOpen()
{
    SetWidgetsEnabled(true);
    ShowGetOutButtonLater();
}

void BikeControlPanel::OnClose()
{
    SetWidgetsEnabled(false);
    HideGetOutButton();
}

void BikeControlPanel::SetWidgetsEnabled(bool enabled) const
{
    // Empty references are skipped, so a panel may leave slots unfilled.
    for (const auto& stick : Joysticks)
        if (stick)
            stick->SetEnabled(enabled);
    if (ButtonManager)
        ButtonManager->SetEnabled(enabled);
}

ENGINE_REGISTER_TYPE(BikeControlPanel);

} // namespace Game::GlobalComponent
