#pragma once

#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>
#include <string>

namespace app {

// Of the NPCs the pool has out, the one of `templateName` standing nearest `near`; none when none is out.
inline Game::NPC::BaseNPC* NearestNpc(const std::string& templateName, const engine::Vector3& near)
{
    std::array<Game::NPC::BaseNPC*, 32> found{};
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    const int count = pool.GetItemInUse<Game::NPC::BaseNPC>(found);
    Game::NPC::BaseNPC* nearest = nullptr;
    for (int i = 0; i < count; ++i) {
        Game::NPC::BaseNPC* npc = found[static_cast<std::size_t>(i)];
        if (pool.PrefabOf(&npc->gameObject())->Name() != templateName)
            continue;
        if (!nearest || (npc->transform().Position() - near).SqrMagnitude() < (nearest->transform().Position() - near).SqrMagnitude())
            nearest = npc;
    }
    return nearest;
}

} // namespace app
