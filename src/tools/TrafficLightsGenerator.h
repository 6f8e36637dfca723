#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace Game::Traffic {

// Development tool over a loaded scene: places configured traffic lights on the marker objects of the scene
// under its "Traffic Lights" object, alternating their phase, and drops what is gone from the lights' tables.
class TrafficLightsGenerator : public engine::Component {
public:
    static constexpr const char* ContainerName = "Traffic Lights";

    engine::Ref<engine::GameObject> VehicleNodesContainer;
    engine::Ref<engine::GameObject> FourthTrafficLights;
    engine::Ref<engine::GameObject> TripleTrafficLights;
    std::string WorkpieceName;
    engine::Ref<engine::GameObject> ConfigurateWorkpiecePrefab;

    // Prepares the container for light packs on the road nodes; false, with "Vehicle nodes container not
    // found!", without the nodes. (No packs are placed.)
    bool GenerateTrafficLightsPacks();
    // Empties the container, then places a copy of ConfigurateWorkpiecePrefab on every object named
    // WorkpieceName, at its pose, RedFirst false, true, false, ... in the order they are found, and switches
    // the marker off. Returns how many it placed.
    int GenerateTrafficLightsOnWorkpiece();
    // Removes the destroyed objects from every entry of every light of the loaded scenes.
    void ClearTrafficLightsLinks();

    engine::GameObject* Container() const { return trafficLightsContainer.Get(); }

    static void Declare(engine::Declaration<TrafficLightsGenerator>& d);

private:
    void PrepareContainer();
    // The active objects named `name` in the loaded scenes, depth first.
    static void FindByName(const std::string& name, std::vector<engine::GameObject*>& found);

    engine::Ref<engine::GameObject> trafficLightsContainer;
};

} // namespace Game::Traffic
