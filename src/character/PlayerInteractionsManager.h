#pragma once

#include "engine/core/GameObject.h"

namespace Game::Character {

namespace CharacterController {
class Player;
}

// How every subsystem reaches the current hero.
class PlayerInteractionsManager : public engine::Component {
public:
    // The registered manager; none before the scene registers it.
    static PlayerInteractionsManager* Instance() { return instance.Get(); }
    // The current hero; none without a manager or a hero.
    static CharacterController::Player* Player();

    void SetPlayer(CharacterController::Player* hero) { player = hero; }

    void Awake() override;

    static void Declare(engine::Declaration<PlayerInteractionsManager>& d);

private:
    static inline engine::Ref<PlayerInteractionsManager> instance;
    engine::Ref<CharacterController::Player> player;
};

} // namespace Game::Character
