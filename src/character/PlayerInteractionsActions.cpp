#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/input/Controls.h"
#include "src/vehicles/DrivableVehicle.h"

namespace Game::Character {

using Vehicle::DrivableVehicle;

namespace {

const std::string& ActionButtonName()
{
    static const std::string name = "Action";
    return name;
}

bool Shown(const engine::Ref<engine::GameObject>& button) { return button && button->ActiveInHierarchy(); }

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
    if (!Shown(inVehicle ? GetOutVehicleButton : GetInVehicleButton) ||
        !GlobalComponent::Controls::GetButtonDown(ActionButtonName()))
        return;
    if (inVehicle)
        GetOutFromVehicle(false);
    else
        GetIntoVehicle();
}

} // namespace Game::Character
