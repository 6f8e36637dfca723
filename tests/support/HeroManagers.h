#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/GameEventManager.h"

// The managers a hero in the city needs, as the city holds them: the pool, the game events, the factions with
// the city's relations, the player values, the levels and the hero's interactions. The root is left asleep, so
// the caller adds its own parts (the items, the hero) before it wakes it.
inline engine::GameObject& HeroManagers()
{
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->SetActive(false);
    managers->AddComponent<Game::GlobalComponent::PoolManager>();
    managers->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    managers->AddComponent<Game::FactionsManager>()->m_RelationManager =
        engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    managers->AddComponent<Game::PlayerInfoManager>();
    managers->AddComponent<Game::LevelManager>();
    managers->AddComponent<Game::Character::PlayerInteractionsManager>();
    return *managers;
}
