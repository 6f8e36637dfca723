// The light placement tool over a small fixture scene of markers, as a developer runs it over a loaded scene.
#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "src/tools/TrafficLightsGenerator.h"
#include "src/traffic/TrafficLight.h"

#include <vector>

using namespace engine;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficLightsGenerator;

namespace {

class TrafficLightsGeneratorTest : public EngineTest {
protected:
    // The scene has to be loaded before the tool in it can be looked up. The pointer stays null if
    // none is found, which is why each test asserts it first.
    TrafficLightsGeneratorTest()
    {
        SceneManager::LoadSceneNow("TrafficLightMarkers");
        tool = FindObjectOfType<TrafficLightsGenerator>();
    }
    // Lists direct children only, in the order the transform holds them, so an index in the result
    // can be compared with the order in which lights were made.
    static std::vector<GameObject*> Children(const GameObject& parent)
    {
        std::vector<GameObject*> children;
        for (Transform* child : parent.transform().Children())
            children.push_back(&child->gameObject());
        return children;
    }

    TrafficLightsGenerator* tool = nullptr;
};

TEST_F(TrafficLightsGeneratorTest, ALightGoesOnEveryMarkerInTurnsOfPhaseAndTheMarkersAreSwitchedOff)
{
    ASSERT_NE(tool, nullptr);
    // Looked up before the run, since the run switches the markers off. These are two of the three
    // markers; the third is covered by the count and the list of places.
    const std::vector<GameObject*> markers = {GameObject::Find("Streets/LightMarker"), GameObject::Find("Streets/Corner/LightMarker")};
    ASSERT_NE(markers[0], nullptr);
    ASSERT_NE(markers[1], nullptr);
    EXPECT_EQ(tool->GenerateTrafficLightsOnWorkpiece(), 3);
    Frames(1); // what the container held goes at the end of the frame
    GameObject* container = GameObject::Find(TrafficLightsGenerator::ContainerName);
    ASSERT_EQ(container, tool->Container());
    const std::vector<GameObject*> lights = Children(*container);
    ASSERT_EQ(lights.size(), 3u) << "the old content is gone";
    // Listed in the order the lights are expected in the container, so the loop checks the order
    // as well as the positions.
    const Vector3 places[] = {{10, 0, 0}, {0, 0, 20}, {-10, 0, 5}};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        SCOPED_TRACE(i);
        const TrafficLight* light = lights[i]->GetComponent<TrafficLight>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->RedFirst, i % 2 == 1) << "false, true, false in the order found";
        EXPECT_LT(Vector3::Distance(lights[i]->transform().Position(), places[i]), 1e-4f);
    }
    EXPECT_NEAR(lights[0]->transform().EulerAngles().y, 90.0f, 0.01f);
    for (const GameObject* marker : markers)
        EXPECT_FALSE(marker->ActiveSelf());
    // The lamp post shares the parent Streets with a marker but is not one, so the run must leave
    // it on.
    EXPECT_TRUE(GameObject::Find("Streets/Lamp post")->ActiveSelf());
    // run again: the markers are off, so the container is emptied and stays empty
    EXPECT_EQ(tool->GenerateTrafficLightsOnWorkpiece(), 0);
    Frames(1);
    EXPECT_TRUE(container->transform().Children().empty());
}

TEST_F(TrafficLightsGeneratorTest, WithoutTheRoadNodesThePacksAreRefusedAndWithoutAContainerOneIsMade)
{
    ASSERT_NE(tool, nullptr);
    {
        LogCapture log;
        // The tool has no VehicleNodesContainer at this point, and the call must fail before it
        // makes anything.
        EXPECT_FALSE(tool->GenerateTrafficLightsPacks());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Vehicle nodes container not found!"));
    }
    // Destroyed at once instead of at the end of the frame, so the next call finds no container
    // and has to create one.
    Object::DestroyImmediate(GameObject::Find(TrafficLightsGenerator::ContainerName));
    // Streets merely fills the field. It yields no packs, so the call succeeds and the new
    // container stays empty.
    tool->VehicleNodesContainer = GameObject::Find("Streets");
    EXPECT_TRUE(tool->GenerateTrafficLightsPacks());
    ASSERT_NE(tool->Container(), nullptr);
    EXPECT_EQ(tool->Container()->Name(), TrafficLightsGenerator::ContainerName);
    EXPECT_TRUE(tool->Container()->transform().Children().empty());
}

TEST_F(TrafficLightsGeneratorTest, LinksToDestroyedObjectsAreDroppedFromEveryLightsTable)
{
    ASSERT_NE(tool, nullptr);
    tool->GenerateTrafficLightsOnWorkpiece();
    Frames(1);
    // The frame stepped above has removed the container's old content, so the first child is a
    // newly generated light.
    TrafficLight* light = Children(*tool->Container()).front()->GetComponent<TrafficLight>();
    ASSERT_EQ(light->LightAndObjects.front().Objects.size(), 2u);
    Object::DestroyImmediate(light->LightAndObjects.front().Objects.back().Get()); // its box
    // Must shorten the first entry from two objects to one, keeping Red, and leave the single
    // object of the second entry alone.
    tool->ClearTrafficLightsLinks();
    ASSERT_EQ(light->LightAndObjects.front().Objects.size(), 1u);
    EXPECT_EQ(light->LightAndObjects.front().Objects.front()->Name(), "Red");
    EXPECT_EQ(light->LightAndObjects[1].Objects.size(), 1u);
}

} // namespace
