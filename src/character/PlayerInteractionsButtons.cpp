#include "src/character/PlayerInteractionsManager.h"

#include "src/audio/RadioManager.h"
#include "src/character/Player.h"
#include "src/character/actions/PlayerActionController.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/ui/Image.h"

namespace Game::Character {

using Vehicle::VehicleType;

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait)
{
    if (player && player->IsTransformer)
        return;
    if (!GetInVehicleButton || !GetOutVehicleButton) {
        // Once: the choice of the nearest vehicle asks ten times a second.
        if (!missingButtonsTold)
            engine::Log::Warning("GetOutButton or GetInButton is not set");
        missingButtonsTold = true;
        return;
    }
    currentStateForGetInButton = vehicleIn;
    if (LastDrivableVehicle)
        SwitchSpriteOnGetInButton(LastDrivableVehicle->GetVehicleType());
    if (wait || outFromCar) {
        // The choice of the nearest vehicle asks again ten times a second: restarting the wait each time would
        // keep the buttons from ever changing, so a pending change to the same get-out state is kept.
        if (buttonsLater && pendingGetOut == vehicleOut)
            return;
        StopRoutine(buttonsLater);
        pendingGetOut = vehicleOut;
        buttonsLater = StartRoutine(SwitchButtonsLater(vehicleOut));
        return;
    }
    StopRoutine(buttonsLater);
    GetInVehicleButton->SetActive(vehicleIn);
    GetOutVehicleButton->SetActive(vehicleOut);
}

engine::Routine PlayerInteractionsManager::SwitchButtonsLater(bool vehicleOut)
{
    co_await engine::WaitForSeconds(waitingTimeForVehicleButtons);
    buttonsLater = {};
    if (GetInVehicleButton)
        GetInVehicleButton->SetActive(currentStateForGetInButton);
    if (GetOutVehicleButton)
        GetOutVehicleButton->SetActive(vehicleOut);
    outFromCar = false;
}

void PlayerInteractionsManager::ResetGetInOutButtons()
{
    SwitchInOutVehicleButtons(true, false, false);
    outFromCar = true;
    inVehicle = false;
    if (Audio::RadioManager* radio = Audio::RadioManager::Instance())
        radio->DisableRadio();
    RunActionTriggers(static_cast<int>(PlayerActions::PlayerActionTriggerTypes::OnVehicleExitStart),
                      LastDrivableVehicle.Get());
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType vehicleType)
{
    const std::string* sprite = GetInSprites.For(vehicleType);
    if (sprite && !sprite->empty() && m_EnterButtonIcon && m_EnterButtonIcon->Sprite() != *sprite)
        m_EnterButtonIcon->SetSprite(*sprite);
}

} // namespace Game::Character
