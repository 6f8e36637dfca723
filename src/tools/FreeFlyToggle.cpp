/*
 * Flips between the debug camera and the mode that was current before it. The direction is taken
 * from the camera manager's current mode, not from a flag here, so the key also leaves a debug
 * mode that something else started.
 */
#include "src/tools/FreeFlyToggle.h"

#include "engine/input/Input.h"
#include "src/camera/CameraManager.h"
#include "src/camera/modes/CameraMode.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"

namespace Game::Tools {

using Character::CameraManager;
using Character::Modes::Type;

void FreeFlyToggle::Update()
{
    CameraManager* cameras = CameraManager::Instance();
    if (!cameras || !engine::Input::GetKeyDown(ToggleKey))
        return;
    Character::Modes::CameraMode* current = cameras->GetCurrentCameraMode();
    // No current mode counts as not flying, so the key then starts a flight.
    const bool flying = !current || current->Type() != Type::Debug;
    if (flying) {
        using Character::CharacterController::PlayerManager;
        if (PlayerManager::InstanceExists())
            if (Character::CharacterController::Player* player = PlayerManager::Instance().Player.Get())
                hero = &player->gameObject();
        // Noted before SetMode, after which the current mode would be the debug camera itself.
        heroMode = current;
        // The flight starts where the game camera looks from.
        cameras->SetMode(Type::Debug, true);
    } else if (heroMode) {
        cameras->SetMode(heroMode.Get(), true);
    } else {
        // Reached when no earlier mode is held, for example when the flight began without one.
        cameras->SetMode(Type::ThirdPerson, true);
    }
    if (engine::GameObject* body = hero.Get())
        body->SetActive(!flying);
}

void FreeFlyToggle::Declare(engine::Declaration<FreeFlyToggle>& d) { d.Field("ToggleKey", &FreeFlyToggle::ToggleKey); }

ENGINE_REGISTER_TYPE(Game::Tools::FreeFlyToggle);

} // namespace Game::Tools
