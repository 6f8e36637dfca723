#pragma once

#include "engine/core/GameObject.h"
#include "src/camera/modes/Type.h"
#include "src/core/ControlsType.h"

#include <string>
#include <vector>

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;
class PlayerInitializer;

// On each hero template: the hero's main parts and the options the set-up wires into the camera and the
// on-screen controls when this hero comes into play.
class PlayerSetuperHelper : public engine::Component {
public:
    engine::Ref<Player> PlayerScript;
    engine::Ref<Weapons::WeaponController> WeaponController;
    engine::Ref<CharacterController::AnimationController> AnimationController;
    engine::Ref<PlayerInitializer> Initializer;
    // The camera mode this hero is seen through.
    Modes::Type CameraModeType = Modes::Type::ThirdPerson;
    // The view collision's configuration mode while this hero is in play.
    std::string CollisionConfigName = "Default";
    // The abilities whose on-screen buttons this hero shows.
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    // The vehicle control panels that get a transformation button; empty for a hero that does not transform.
    std::vector<GlobalComponent::ControlsType> TransformationControlsPanels;

    static void Declare(engine::Declaration<PlayerSetuperHelper>& d);
};

} // namespace Game::Character::CharacterController
