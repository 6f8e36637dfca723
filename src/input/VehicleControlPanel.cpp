/*
 * Shows a vehicle's get-out button after a delay and hides it on request. The delayed show is
 * scheduled by name, which lets hiding cancel it before it fires.
 */
#include "src/input/VehicleControlPanel.h"

namespace Game::GlobalComponent {

namespace {
// Declaring, scheduling and cancelling share this name; if they differed, the delayed call would
// not be found.
constexpr const char* ShowOperation = "ShowGetOutButton";
}

void VehicleControlPanel::Declare(engine::Declaration<VehicleControlPanel>& d)
{
    d.Inherit<ControlPanel>()
        .Field("GetOutButton", &VehicleControlPanel::GetOutButton)
        .Field("GetInAnimationLength", &VehicleControlPanel::GetInAnimationLength)
        .Operation(ShowOperation, &VehicleControlPanel::ShowGetOutButton);
}

void VehicleControlPanel::ShowGetOutButton()
{
    if (GetOutButton)
        GetOutButton->SetActive(true);
}

void VehicleControlPanel::ShowGetOutButtonLater() { Invoke(ShowOperation, GetInAnimationLength); }

void VehicleControlPanel::HideGetOutButton()
{
    CancelInvoke(ShowOperation);
    if (GetOutButton)
        GetOutButton->SetActive(false);
}

} // namespace Game::GlobalComponent
