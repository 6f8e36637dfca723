/*
 * Wraps opening and closing the shared widgets with control of the get-out button.
 */
#include "src/input/HelicopterControlPanel.h"

#include "src/core/NotInitializedException.h"

namespace Game::Vehicle {

void HelicopterControlPanel::Declare(engine::Declaration<HelicopterControlPanel>& d)
{
    d.Inherit<GlobalComponent::VehicleControlPanel>().Field("ReloadIndicator", &HelicopterControlPanel::ReloadIndicator);
    // The widget fields come from a second base that Inherit does not name, so they are added
    // separately.
    DeclareWidgets(d);
}

HelicopterControlPanel& HelicopterControlPanel::Instance()
{
    if (!instance)
        throw NotInitializedException("HelicopterControlPanel");
    return *instance;
}

void HelicopterControlPanel::OnOpen()
{
    // Hidden before the delayed show is requested, so the button is not left visible from earlier.
    HideGetOutButton();
    OpenWidgets();
    ShowGetOutButtonLater();
}

void HelicopterControlPanel::OnClose()
{
    HideGetOutButton();
    CloseWidgets();
}

ENGINE_REGISTER_TYPE(HelicopterControlPanel);

} // namespace Game::Vehicle
