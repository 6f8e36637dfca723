/*
 * Builds and tears down the scene that the map tests share. The constructor sets the data
 * directory and layer table before it loads the map's prefab, then gives the map its hero and runs
 * two frames, so a test body starts with a map already following. The destructor puts back the
 * input, layer and path settings, which are reached through static calls and would otherwise carry
 * over into the next test.
 */
#include "tests/src/map/MapTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Physics.h"

namespace MapTests {

MapTestWorld::MapTestWorld()
{
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::Layers::LoadDefaultTable();
    hero = engine::GameObject::Create("Hero");
    hero->transform().SetPosition({-42.0f, 0.15f, -45.0f});
    engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Managers/MiniMap"))->SetName("Map");
    map = Game::MapStuff::MiniMap::Instance();
    map->SetTarget(hero);
    Frames(2);
    engine::Physics::SyncTransforms();
}

MapTestWorld::~MapTestWorld()
{
    engine::VirtualInput::Reset();
    engine::Layers::Reset();
    engine::Paths::SetDataDirectory({});
}

Game::MapStuff::MarkForMiniMap& MapTestWorld::Mark(const engine::Vector3& at, const std::string& icon, const std::string& arrow)
{
    // Set up inactive and then shown, as a mark in the scene wakes with its fields read.
    engine::GameObject* object = engine::GameObject::Create("Marked");
    object->SetActive(false);
    object->transform().SetPosition(at);
    auto* mark = object->AddComponent<Game::MapStuff::MarkForMiniMap>();
    mark->IconImage = icon;
    mark->ArrowImage = arrow;
    object->SetActive(true);
    return *mark;
}

} // namespace MapTests
