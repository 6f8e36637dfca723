#pragma once

#include "src/character/SurfaceSensor.h"

namespace Game::GlobalComponent {
class UnderwaterEffect;
}

namespace Game::Character {

namespace CharacterController {
class Player;
}

// The hero's surface sensor: also drowns the hero sitting in a vehicle that has sunk deeper than the hero is
// tall, and reports the water surface to the underwater look while the hero is in or above water.
class PlayerSurfaceSensor : public SurfaceSensor {
public:
    engine::Ref<CharacterController::Player> player;
    engine::Ref<GlobalComponent::UnderwaterEffect> underwaterEffect;
    // Replaced at set-up by 0.9 of the height of the hero's collider.
    float playerHeight = 1.8f;

    void Awake() override;
    void Init() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<PlayerSurfaceSensor>& d);
};

} // namespace Game::Character
