#include "src/character/PlayerManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/NotInitializedException.h"

#include <algorithm>

namespace Game::Character {

PlayerManager& PlayerManager::Instance()
{
    if (!instance)
        throw NotInitializedException("PlayerManager");
    return *instance;
}

void PlayerManager::Awake() { instance = this; }

bool PlayerManager::OnPlayerSignline(const HitEntity& target, float maxDistance) const
{
    const CharacterController::Player* hero = PlayerInteractionsManager::Player();
    if (!hero)
        return false;
    const engine::Vector3 from = hero->transform().Position() + hero->NPCShootVectorOffset();
    const engine::Vector3 to = target.transform().Position() + target.NPCShootVectorOffset();
    const engine::Vector3 line = to - from;
    return !engine::Physics::Raycast(from, line.Normalized(), std::min(line.Magnitude(), maxDistance), PlayerSignlineMask);
}

void PlayerManager::Declare(engine::Declaration<PlayerManager>& d)
{
    d.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerManager);

} // namespace Game::Character
