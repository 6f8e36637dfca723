#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/input/Controls.h"
#include "src/input/ControlsPanelManager.h"
#include "src/input/VehicleControlPanel.h"
#include "src/vehicles/DrivableVehicle.h"

namespace Game::Character {

using Vehicle::DrivableVehicle;

namespace {

const std::string& ActionButtonName()
{
    static const std::string name = "Action";
    return name;
}

bool Shown(const engine::GameObject* button) { return button && button->ActiveInHierarchy(); }

// Every kind's panel has a get-out button of its own; the one on the screen is the driven kind's.
const engine::GameObject* PanelGetOutButton()
{
    const GlobalComponent::ControlsPanelManager* panels = GlobalComponent::ControlsPanelManager::Find();
    const auto* panel = panels ? dynamic_cast<const GlobalComponent::VehicleControlPanel*>(panels->ActivePanel()) : nullptr;
    return panel ? panel->GetOutButton.Get() : nullptr;
}

} // namespace

void PlayerInteractionsManager::RunActionTriggers(int triggerType, DrivableVehicle* vehicle) const
{
    if (!player)
        return;
    auto* actions = player->GetComponent<PlayerActions::PlayerActionController>();
    if (!actions)
        return;
    const std::array<engine::Object*, 1> objects{vehicle};
    actions->PullActionTrigger(static_cast<PlayerActions::PlayerActionTriggerTypes>(triggerType), objects);
}

void PlayerInteractionsManager::ReadActionButton()
{
    // Only while the matching button is on show, so the key obeys the same delays as the HUD (and the input
    // is not read at all otherwise).
    const engine::GameObject* getOut = PanelGetOutButton();
    if (!Shown(inVehicle ? (getOut ? getOut : GetOutVehicleButton.Get()) : GetInVehicleButton.Get()) ||
        !GlobalComponent::Controls::GetButtonDown(ActionButtonName()))
        return;
    if (inVehicle)
        GetOutFromVehicle(false);
    else
        GetIntoVehicle();
}

} // namespace Game::Character
