#include "src/character/PlayerSetuperHelper.h"

#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInitializer.h"
#include "src/weapons/WeaponController.h"

namespace Game::Character::CharacterController {

void PlayerSetuperHelper::Declare(engine::Declaration<PlayerSetuperHelper>& d)
{
    d.Field("PlayerScript", &PlayerSetuperHelper::PlayerScript)
        .Field("WeaponController", &PlayerSetuperHelper::WeaponController)
        .Field("AnimationController", &PlayerSetuperHelper::AnimationController)
        .Field("Initializer", &PlayerSetuperHelper::Initializer)
        .Field("CameraModeType", &PlayerSetuperHelper::CameraModeType)
        .Field("CollisionConfigName", &PlayerSetuperHelper::CollisionConfigName)
        .Field("Rope", &PlayerSetuperHelper::Rope)
        .Field("SuperFly", &PlayerSetuperHelper::SuperFly)
        .Field("SuperKick", &PlayerSetuperHelper::SuperKick)
        .Field("TransformationControlsPanels", &PlayerSetuperHelper::TransformationControlsPanels);
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::PlayerSetuperHelper);

} // namespace Game::Character::CharacterController
