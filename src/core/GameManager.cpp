/*
 * Keeps one shared GameManager, registered by its own Awake or by an Instance call that has to
 * search the scenes first.
 */
#include "src/core/GameManager.h"

#include "engine/core/TypeInfo.h"

namespace Game::Managers {

GameManager* GameManager::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<GameManager>();
    return instance.Get();
}

void GameManager::Awake()
{
    // The first to register stays; a later copy remains in the scene, unregistered.
    if (!instance)
        instance = this;
}

void GameManager::Declare(engine::Declaration<GameManager>& d)
{
    d.Field("IsTransformersGame", &GameManager::IsTransformersGame).Field("TransformationTypes", &GameManager::TransformationTypes);
}

} // namespace Game::Managers

ENGINE_REGISTER_TYPE(Game::Managers::GameManager);
