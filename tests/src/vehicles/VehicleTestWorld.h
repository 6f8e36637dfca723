/*
 * Gives vehicle tests a small running world and a log of what happens to its vehicles. The
 * fixture's constructor sets up preferences, data paths and layers before it builds ground,
 * managers and driver, and its destructor resets the process-wide settings. A test takes a
 * vehicle, directly or from the pool, advances time in fixed steps, and then reads the log that
 * the listener fills through the quest event manager.
 */
#pragma once

#include "src/character/HitEntity.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DrivableCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"
#include "support/ManagersRoot.h"
#include "support/SceneryBuilders.h"

#include <gtest/gtest.h>

#include <vector>

// Hears the vehicle events in the order they come.
class VehicleEvents final : public Game::GlobalComponent::Qwest::IEvent {
public:
    // One boarding or leaving: `in` is true for getting in and false for getting out. The vehicle
    // pointer is only borrowed for comparison.
    struct Entry {
        bool in;
        Game::GlobalComponent::Qwest::IQuestVehicle* vehicle;
    };
    // Keeps a reference, not a copy, so the vector must outlive the listener. Entries remain
    // readable through the fixture's own `events`.
    explicit VehicleEvents(std::vector<Entry>& log) : log(log) {}
    void NpcKilledEvent(const engine::Vector3&, Game::Faction, Game::GlobalComponent::Qwest::IQuestDamageable*,
                        Game::GlobalComponent::Qwest::IQuestDamageable*) override
    {
    }
    void GetLevelEvent(int) override {}
    void PlayerDeadEvent(Game::GlobalComponent::Qwest::DethType) override {}
    void GetIntoVehicleEvent(Game::GlobalComponent::Qwest::IQuestVehicle* vehicle) override
    {
        log.push_back({true, vehicle});
    }
    void GetOutVehicleEvent(Game::GlobalComponent::Qwest::IQuestVehicle* vehicle) override
    {
        log.push_back({false, vehicle});
    }
    // Drownings are counted apart, so the log holds nothing but entries and exits.
    void VehicleDrawingEvent(Game::GlobalComponent::Qwest::IQuestVehicle*) override { ++drownings; }

    int drownings = 0;

private:
    std::vector<Entry>& log;
};

// Flat ground on the game's layers, a pool, the quest event hub, the city's hit effects and point sounds, and
// the city's car from its template.
class VehicleTestWorld : public ::testing::Test {
protected:
    // Seconds per frame: 50 steps make one simulated second.
    static constexpr float Step = 0.02f;

    VehicleTestWorld()
    {
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
        engine::Preferences::Use(store);
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        engine::Layers::LoadDefaultTable();
        // One metre thick and centred at -0.5, so its top lies at y = 0, the default spawn height.
        SceneryBox("Ground", {0, -0.5f, 0}, {800, 1, 800}, "Terrain");
        ManagersRoot managers;
        auto sink = std::make_unique<VehicleEvents>(events);
        // The raw pointer is taken before the move below empties `sink`; from then on the event
        // manager owns the listener.
        heard = sink.get();
        managers.Add<Game::GlobalComponent::Qwest::GameEventManager>()->Event = std::move(sink);
        managers.Wake();
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Effects/HitEffects"));
        driver = engine::GameObject::Create("Driver")->AddComponent<Game::Character::HitEntity>();
        driver->Faction = Game::Faction::Player;
    }
    ~VehicleTestWorld() override
    {
        // Runs before the members are destroyed, so preferences are detached while `store` still
        // exists.
        engine::VirtualInput::Reset();
        engine::Paths::SetDataDirectory({});
        engine::Layers::Reset();
        engine::Preferences::Detach();
    }

    // Makes a fresh instance without the pool; `heading` is in degrees about the vertical axis.
    Game::Vehicle::DrivableCar& Car(const engine::Vector3& at = {0, 0, 0}, float heading = 0.0f)
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Vehicles/CityCar");
        EXPECT_NE(prototype, nullptr);
        engine::GameObject* car =
            engine::GameObject::Instantiate(*prototype, at, engine::Quaternion::Euler(0, heading, 0));
        return *car->GetComponent<Game::Vehicle::DrivableCar>();
    }
    // The car as traffic and quests get one: from its pool.
    Game::Vehicle::DrivableCar& PooledCar(const engine::Vector3& at = {0, 0, 0}, float heading = 0.0f)
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Vehicles/CityCar");
        return *Game::GlobalComponent::PoolManager::Instance()
                    .GetFromPool(*prototype, at, engine::Quaternion::Euler(0, heading, 0))
                    ->GetComponent<Game::Vehicle::DrivableCar>();
    }
    // A vehicle of the city's template `path` as traffic and quests get one: from its pool.
    template <typename T>
    T& Pooled(const char* path, const engine::Vector3& at = {0, 0, 0}, float heading = 0.0f)
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype(path);
        EXPECT_NE(prototype, nullptr);
        // T must be a component that the pooled object itself carries, since the result is
        // dereferenced at once.
        return *Game::GlobalComponent::PoolManager::Instance()
                    .GetFromPool(*prototype, at, engine::Quaternion::Euler(0, heading, 0))
                    ->GetComponent<T>();
    }
    void Steps(int count) { runtime.StepFrames(count, Step); }
    // Steps until `done` or `seconds` have passed; true when done.
    template <typename F>
    bool StepUntil(F done, float seconds)
    {
        // The condition is tested before each step, so one already true costs no time.
        for (float t = 0.0f; t < seconds; t += Step) {
            if (done())
                return true;
            Steps(1);
        }
        // Catches a condition met by the very last step; with zero `seconds` this is the only test
        // made.
        return done();
    }
    static void Axis(const char* name, float value) { engine::VirtualInput::SimulateAxis(name, value); }

    // Declared before `store` so that it is destroyed after it: the database file's directory
    // outlasts the store.
    TempDirectory dir;
    engine::PreferencesStore store;
    engine::Runtime runtime;
    std::vector<VehicleEvents::Entry> events;
    VehicleEvents* heard = nullptr;
    Game::Character::HitEntity* driver = nullptr;
};
