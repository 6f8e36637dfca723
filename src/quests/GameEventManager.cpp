#include "src/quests/GameEventManager.h"

#include "src/core/NotInitializedException.h"

namespace Game::GlobalComponent::Qwest {

GameEventManager& GameEventManager::Instance()
{
    if (!instance)
        throw NotInitializedException("GameEventManager");
    return *instance;
}

void GameEventManager::Awake() { instance = this; }

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::GameEventManager);

} // namespace Game::GlobalComponent::Qwest
