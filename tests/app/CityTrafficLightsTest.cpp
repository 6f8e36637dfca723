// The junction by the hero's start, played as a scripted run (the play of the suite) with the traffic raised as
// the quality settings would: within its minute of game time a traffic car waits before a red light's box and
// crosses once the light is green. The lights and cars are read beside the trace.
#include "app/Plays.h"

#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficLight.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace app {
namespace {

using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficLight;
using Game::Traffic::TrafficLightColor;
using Game::Traffic::TrafficManager;

constexpr int Second = 60;

// A light's stop box: where it stands across the incoming lanes and which way the traffic it stops goes.
struct StopLine {
    const TrafficLight* light = nullptr;
    engine::Vector3 box;
    engine::Vector3 heading;
    engine::Vector3 right;
    float halfWidth = 0;

    // How far a point is past the box along the traffic's way (negative before it), and whether it is in the lanes.
    float Past(const engine::Vector3& p) const { return engine::Vector3::Dot(p - box, heading); }
    bool InLanes(const engine::Vector3& p) const { return std::abs(engine::Vector3::Dot(p - box, right)) < halfWidth + 0.5f; }
};

std::vector<StopLine> ShownStopLines()
{
    const int layer = engine::Layers::NameToLayer(TrafficLight::TrafficObstaclesLayerName);
    std::vector<StopLine> lines;
    for (const TrafficLight* light : engine::FindObjectsOfType<TrafficLight>())
        for (const auto& object : light->LightAndObjects.front().Objects)
            if (object && object->Layer() == layer) {
                const auto* box = object->GetComponent<engine::BoxCollider>();
                lines.push_back({light, object->transform().Position(), light->transform().Forward(),
                                 light->transform().Right(), box ? box->Size().x / 2 : 0.0f});
            }
    return lines;
}

TEST(CityTrafficLightsTest, ACarWaitsBeforeARedLightsBoxCrossesAfterGreenAndOneHeldUpHonks)
{
    const std::optional<Play> play = FindPlay("WatchTheLightsAtAJunction");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    TrafficManager& traffic = TrafficManager::Instance();
    traffic.MaxCountVehicles = 30;
    replay.Play(11 * Second);
    ASSERT_TRUE(traffic.Awaked());
    const std::vector<StopLine> lines = ShownStopLines();
    ASSERT_FALSE(lines.empty());

    // a car standing just before a box while its light is red, and later past the box once it went green; and
    // a car held up behind it honking (its klaxon's countdown starts again)
    std::map<const TrafficDriver*, const StopLine*> waiting;
    std::map<const TrafficDriver*, float> klaxons;
    bool waited = false;
    bool crossed = false;
    bool honked = false;
    while (!replay.Finished() && !(crossed && honked)) {
        replay.Play(1);
        for (const auto& vehicle : traffic.SpawnedVehicles()) {
            const auto* driver = vehicle->gameObject().GetComponentInChildren<TrafficDriver>();
            if (!driver)
                continue;
            auto [klaxon, inserted] = klaxons.try_emplace(driver, driver->KlaxonTimeout());
            honked = honked || (!inserted && driver->RoadBlocked() && driver->KlaxonTimeout() > klaxon->second + 1.0f);
            klaxon->second = driver->KlaxonTimeout();
            const engine::Vector3 at = vehicle->transform().Position();
            auto wait = waiting.find(driver);
            if (wait != waiting.end()) {
                const StopLine& line = *wait->second;
                if (line.Past(at) > 1.0f && line.light->CurrentColor() == TrafficLightColor::Green)
                    crossed = true;
                continue;
            }
            for (const StopLine& line : lines)
                if (line.light->CurrentColor() == TrafficLightColor::Red && line.InLanes(at) && line.Past(at) > -8.0f &&
                    line.Past(at) < -2.0f && std::abs(vehicle->Speed()) < 1.0f && driver->RoadBlocked()) {
                    waiting.emplace(driver, &line);
                    waited = true;
                }
        }
    }
    EXPECT_TRUE(waited) << "a car stood at a red light's box";
    EXPECT_TRUE(crossed) << "and went on at green";
    EXPECT_TRUE(honked) << "a car held up honked";
}

} // namespace
} // namespace app
