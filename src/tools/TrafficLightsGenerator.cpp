/*
 * Finds scene objects by name and works on what it finds. Both generating methods go through
 * PrepareContainer, which finds or creates the container and empties it; the workpiece method then
 * swaps each marker for a light under that container. ClearTrafficLightsLinks stands apart and
 * needs no container.
 */
#include "src/tools/TrafficLightsGenerator.h"

#include "src/core/ExtensionMethods.h"
#include "src/traffic/TrafficLight.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

namespace {

void CollectByName(engine::GameObject& object, const std::string& name, std::vector<engine::GameObject*>& found)
{
    // An inactive object ends the search of its whole branch. Markers switched off by an earlier
    // run are therefore not found again.
    if (!object.ActiveInHierarchy())
        return;
    if (object.Name() == name)
        found.push_back(&object);
    for (engine::Transform* child : object.transform().Children())
        CollectByName(child->gameObject(), name, found);
}

} // namespace

bool TrafficLightsGenerator::GenerateTrafficLightsPacks()
{
    if (!VehicleNodesContainer) {
        engine::Log::Error("Vehicle nodes container not found!");
        return false;
    }
    PrepareContainer();
    return true;
}

int TrafficLightsGenerator::GenerateTrafficLightsOnWorkpiece()
{
    // The container is emptied before the settings are checked, so a call without a prefab or name
    // still removes the lights placed earlier.
    PrepareContainer();
    if (!ConfigurateWorkpiecePrefab || WorkpieceName.empty())
        return 0;
    std::vector<engine::GameObject*> markers;
    // The full list is gathered before anything changes, so a marker nested under another is still
    // handled after its parent is switched off.
    FindByName(WorkpieceName, markers);
    bool redFirst = false;
    for (engine::GameObject* marker : markers) {
        engine::GameObject* light = engine::GameObject::Instantiate(*ConfigurateWorkpiecePrefab, marker->transform().Position(),
                                                                    marker->transform().Rotation());
        light->transform().SetParent(&trafficLightsContainer->transform());
        if (auto* trafficLight = light->GetComponentInChildren<TrafficLight>(true))
            trafficLight->RedFirst = redFirst;
        // Three markers get false, true, false. The phase also flips after a copy that has no
        // TrafficLight, and that copy is counted in the result.
        redFirst = !redFirst;
        marker->SetActive(false);
    }
    return static_cast<int>(markers.size());
}

void TrafficLightsGenerator::ClearTrafficLightsLinks()
{
    for (TrafficLight* light : engine::FindObjectsOfType<TrafficLight>(true))
        for (LightObjects& entry : light->LightAndObjects)
            std::erase_if(entry.Objects, [](const engine::Ref<engine::GameObject>& object) { return !object; });
}

void TrafficLightsGenerator::PrepareContainer()
{
    std::vector<engine::GameObject*> containers;
    FindByName(ContainerName, containers);
    // The search sees active objects only, so an inactive container counts as absent and a new one
    // is created.
    if (containers.empty()) {
        trafficLightsContainer = engine::GameObject::Create(ContainerName);
        return;
    }
    // When several objects bear the name, the first found is used and the others are left alone.
    trafficLightsContainer = containers.front();
    ExtensionMethods::DestroyChildrens(trafficLightsContainer->transform());
}

void TrafficLightsGenerator::FindByName(const std::string& name, std::vector<engine::GameObject*>& found)
{
    // Scene order, then root order, then depth decides the sequence of the markers and so which
    // lights start with red.
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
            CollectByName(*root, name, found);
}

void TrafficLightsGenerator::Declare(engine::Declaration<TrafficLightsGenerator>& d)
{
    d.Field("VehicleNodesContainer", &TrafficLightsGenerator::VehicleNodesContainer)
        .Field("FourthTrafficLights", &TrafficLightsGenerator::FourthTrafficLights)
        .Field("TripleTrafficLights", &TrafficLightsGenerator::TripleTrafficLights)
        .Field("WorkpieceName", &TrafficLightsGenerator::WorkpieceName)
        .Field("ConfigurateWorkpiecePrefab", &TrafficLightsGenerator::ConfigurateWorkpiecePrefab);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficLightsGenerator);
