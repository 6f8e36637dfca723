#include "src/character/PlayerInteractionsManager.h"

#include "src/character/Player.h"

namespace Game::Character {

CharacterController::Player* PlayerInteractionsManager::Player()
{
    PlayerInteractionsManager* manager = instance.Get();
    return manager ? manager->player.Get() : nullptr;
}

void PlayerInteractionsManager::Awake() { instance = this; }

void PlayerInteractionsManager::Declare(engine::Declaration<PlayerInteractionsManager>& d)
{
    d.Field("Player", &PlayerInteractionsManager::player);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerInteractionsManager);

} // namespace Game::Character
