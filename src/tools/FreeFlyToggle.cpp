#include "src/tools/FreeFlyToggle.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"

namespace Game::Tools {

void FreeFlyToggle::Update()
{
    engine::GameObject* fly = FlyCamera.Get();
    if (!fly || !engine::Input::GetKeyDown(ToggleKey))
        return;
    const bool flying = !fly->ActiveSelf();
    if (flying) {
        using Character::CharacterController::PlayerManager;
        if (PlayerManager::InstanceExists())
            if (Character::CharacterController::Player* current = PlayerManager::Instance().Player.Get())
                hero = &current->gameObject();
        // The flight starts where the game camera looks from.
        if (const engine::Camera* view = engine::Camera::Main())
            fly->transform().SetPositionAndRotation(view->transform().Position(), view->transform().Rotation());
    }
    if (engine::GameObject* rig = GameCamera.Get())
        rig->SetActive(!flying);
    if (engine::GameObject* body = hero.Get())
        body->SetActive(!flying);
    fly->SetActive(flying);
}

void FreeFlyToggle::Declare(engine::Declaration<FreeFlyToggle>& d)
{
    d.Field("ToggleKey", &FreeFlyToggle::ToggleKey)
        .Field("FlyCamera", &FreeFlyToggle::FlyCamera)
        .Field("GameCamera", &FreeFlyToggle::GameCamera);
}

ENGINE_REGISTER_TYPE(Game::Tools::FreeFlyToggle);

} // namespace Game::Tools
