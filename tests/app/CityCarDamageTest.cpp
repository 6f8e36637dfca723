// The city car's gears and sounds, played as a scripted run under the desktop keys: the hero gets into the
// parked car, drives it up his street through the gears with the engine note rising, crosses to the west kerb
// and scrapes the kerb wall there with sparks, brakes with the squeal and the brake lights, and gets out.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/CarController.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"

#include "src/core/PoolManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

namespace app {
namespace {

// What one frame of the run shows of the car.
struct CarFrame {
    int gear = -1;
    float pitch = 0.0f;
    bool squeal = false;
    bool brakeLights = false;
    bool sparks = false;
};

TEST(CityCarDamageTest, TheHeroDrivesThroughTheGearsScrapesTheWallAndBrakesWithTheSqueal)
{
    CityReplay replay("CityCarScrape");
    const engine::Ref<Game::Vehicle::DrivableVehicle> car =
        engine::GameObject::Find("Vehicles/CityCar 1")->GetComponent<Game::Vehicle::DrivableVehicle>();
    ASSERT_TRUE(car);
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    std::vector<engine::AudioSource*> sources(64);
    const auto scrape = engine::Resources::Load<engine::AudioClip>("Sounds/Vehicles/Scrape");

    std::vector<CarFrame> frames;
    while (!replay.Finished()) {
        replay.Play(1);
        CarFrame f;
        const auto* controller = car ? dynamic_cast<const Game::Vehicle::CarController*>(car->Controller()) : nullptr;
        if (controller) {
            f.gear = controller->CurrentGear();
            f.pitch = controller->EngineAudioSource->Pitch();
            f.squeal = controller->BrakeAudioSource->IsPlaying();
            const auto* model = dynamic_cast<const Game::Vehicle::CarSpecific*>(controller->Specific());
            f.brakeLights = model && model->Taillights[0]->ActiveInHierarchy();
        }
        // The scrape's sparks carry its sound.
        const int playing = pool.GetItemInUse(std::span<engine::AudioSource*>(sources));
        f.sparks = std::any_of(sources.begin(), sources.begin() + playing,
                               [&scrape](const engine::AudioSource* s) { return s->Clip() == scrape; });
        frames.push_back(f);
    }
    auto first = [&frames](auto holds) {
        const auto it = std::find_if(frames.begin(), frames.end(), holds);
        return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
    };

    // Up through all six gears, the note climbing within each.
    std::set<int> gears;
    for (const CarFrame& f : frames)
        gears.insert(f.gear);
    EXPECT_EQ(*gears.rbegin(), Game::Vehicle::CarController::GearsCount) << "never reached the top gear";
    const int second = first([](const CarFrame& f) { return f.gear == 2; });
    const int third = first([](const CarFrame& f) { return f.gear == 3; });
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    EXPECT_GT(frames[static_cast<std::size_t>(third - 1)].pitch, frames[static_cast<std::size_t>(second + 5)].pitch)
        << "the note rises through the second gear";

    // Along the wall, sparks; then the brake squeals with the lights on.
    const int sparks = first([](const CarFrame& f) { return f.sparks; });
    EXPECT_GT(sparks, third) << "no scrape along the wall";
    const int squeal = first([](const CarFrame& f) { return f.squeal; });
    ASSERT_GT(squeal, sparks) << "the brakes never squealed";
    EXPECT_TRUE(frames[static_cast<std::size_t>(squeal)].brakeLights);
    EXPECT_TRUE(car) << "the car is still in the world";
    EXPECT_FALSE(Game::Character::PlayerInteractionsManager::Player()->IsDead());
}

} // namespace
} // namespace app
