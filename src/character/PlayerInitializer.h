#pragma once

#include "engine/core/GameObject.h"

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;
class Player;

// On each hero template: initialises the hero's parts in the order they depend on each other.
class PlayerInitializer : public engine::Component {
public:
    engine::Ref<AnimationController> PlayerAm;
    engine::Ref<Weapons::WeaponController> PlayerWc;
    engine::Ref<Player> PlayerStatus;
    engine::Ref<SurfaceSensor> WaterSensor;

    // Parts not set are taken from the object (the water sensor from its children); then the motor, the
    // weapon controller, the hero and the water sensor are initialised, in this order.
    void Initialaize();

    static void Declare(engine::Declaration<PlayerInitializer>& d);
};

} // namespace Game::Character::CharacterController
