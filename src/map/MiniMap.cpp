#include "src/map/MiniMap.h"

#include "engine/core/SceneManager.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"

namespace Game::MapStuff {

MiniMap* MiniMap::Instance()
{
    if (!instance)
        instance = engine::FindObjectOfType<MiniMap>();
    return instance.Get();
}

void MiniMap::Awake()
{
    if (!instance)
        instance = this;
}

void MiniMap::ResetTarget()
{
    using Character::CharacterController::PlayerManager;
    const PlayerManager* manager = PlayerManager::InstanceExists() ? &PlayerManager::Instance() : nullptr;
    Target = manager && manager->Player ? &manager->Player->gameObject() : nullptr;
}

void MiniMap::Declare(engine::Declaration<MiniMap>& d) { d.Field("Target", &MiniMap::Target); }

ENGINE_REGISTER_TYPE(Game::MapStuff::MiniMap);

} // namespace Game::MapStuff
