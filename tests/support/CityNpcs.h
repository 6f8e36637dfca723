#pragma once

#include "engine/core/GameObject.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"

#include <array>
#include <string>

// The first NPC in use that the pool took from the template of that name; none when there is none.
inline Game::NPC::BaseNPC* TakenNpc(const std::string& templateName)
{
    std::array<Game::NPC::BaseNPC*, 16> found{};
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    const int count = pool.GetItemInUse<Game::NPC::BaseNPC>(found);
    for (int i = 0; i < count; ++i)
        if (pool.PrefabOf(&found[static_cast<std::size_t>(i)]->gameObject())->Name() == templateName)
            return found[static_cast<std::size_t>(i)];
    return nullptr;
}
