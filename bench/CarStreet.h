#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/quests/GameEventManager.h"

namespace bench {

// Where the vehicle benchmarks park their cars: a 400 m square of ground on the game's layers round a main
// camera, the scene's pool, sector grid and event hub, and the city's hit effects. Returns the ground's collider.
inline engine::BoxCollider* LayCarStreet()
{
    engine::Layers::LoadDefaultTable();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Terrain"));
    ground->transform().SetPosition({0, -0.5f, 0});
    auto* road = ground->AddComponent<engine::BoxCollider>();
    road->SetSize({400, 1, 400});
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->SetActive(false);
    managers->AddComponent<Game::GlobalComponent::PoolManager>();
    managers->AddComponent<Game::GlobalComponent::SectorManager>();
    managers->AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    managers->SetActive(true);
    engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Effects/HitEffects"));
    return road;
}

} // namespace bench
