/*
 * Puts bodies inside trigger volumes and checks what the sensor behind each volume does with them.
 * A test creates something at a chosen spot, steps the physics so the trigger contact is found and
 * handled, and then reads the state the contact should have changed: the metro button, the
 * manager's vehicle list, the NPC controller's targets or a call counter. The NPC fixture builds
 * on the hero's, so both sensors share one world and stay 20 units apart to keep their visitors
 * separate. Tests that loop over cases remove the visitor and step once more, so the next case
 * starts without it.
 */
#include "tests/src/character/SensorTestWorld.h"

#include "engine/core/Transform.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/CharacterSensor.h"
#include "src/character/NPCSensor.h"
#include "src/map/Metro.h"
#include "src/map/MetroManager.h"
#include "engine/core/Resources.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/TalkingObject.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"

using Game::Character::CharacterSensor;
using Game::Character::NPCSensor;
using Game::Character::PlayerDetector;
using Game::Character::PlayerInteractionsManager;
using Game::Character::CharacterController::Player;
using Game::MapStuff::Metro;
using Game::MapStuff::MetroManager;
using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::DriverStatus;
using Game::Vehicle::VehicleStatus;

namespace TriggerSensorTesting {

// The hero with its trigger sensor at the origin, the interactions and metro managers, and the HUD's hidden
// metro button.
class TriggerSensorTest : public SensorTestWorld {
protected:
    // The manager gets its button and its player by hand here. Both must be set before the first
    // step, because contacts are handled during steps.
    TriggerSensorTest()
    {
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        interactions = managers->AddComponent<PlayerInteractionsManager>();
        metros = managers->AddComponent<MetroManager>();
        button = engine::GameObject::Create("GetInMetro");
        // Starts hidden, so a test that finds it active knows the sensor's contact brought it up.
        button->SetActive(false);
        interactions->GetInMetroButton = button;
        sensor = Sensor<CharacterSensor>("Hero", {0, 1, 0}, 1.0f, true);
        hero = sensor->gameObject().AddComponent<Player>();
        interactions->SetPlayer(hero);
    }

    // A solid part of something at `position`, with component T on its root.
    template <typename T>
    T* Thing(const std::string& name, const engine::Vector3& position)
    {
        // The component goes on the root and the collider on a child, so whoever is handed the
        // collider has to look up the hierarchy to find T.
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform().SetPosition(position);
        engine::GameObject* body = engine::GameObject::Create(name + "Body");
        body->transform().SetParent(&root->transform(), false);
        // The box reaches 1 unit to each side of the root. A thing at {0, 1, 1} therefore spans z
        // from 0 to 2 and touches the hero's sensor at {0, 1, 0}.
        body->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        return root->AddComponent<T>();
    }

    PlayerInteractionsManager* interactions = nullptr;
    MetroManager* metros = nullptr;
    engine::GameObject* button = nullptr;
    CharacterSensor* sensor = nullptr;
    Player* hero = nullptr;
};

TEST_F(TriggerSensorTest, TheMetroButtonComesOnlyToAHeroOnFoot)
{
    // Flying goes first. The button starts hidden and nothing in this loop hides it, so a button
    // left showing by the on-foot case could spoil the flying one.
    for (Player::MoveState state : {Player::MoveState::Fly, Player::MoveState::Default}) {
        SCOPED_TRACE(static_cast<int>(state));
        hero->defMoveState = state;
        Metro* station = Thing<Metro>("Station", {0, 1, 1});
        Steps(2);
        const bool onFoot = state != Player::MoveState::Fly;
        EXPECT_EQ(button->ActiveSelf(), onFoot);
        // In flight the station must not be remembered either; a hidden button alone would not
        // prove that.
        EXPECT_EQ(metros->CurrentMetro.Get(), onFoot ? station : nullptr);
        engine::Object::Destroy(&station->gameObject());
        Steps(1);
    }
}

TEST_F(TriggerSensorTest, ANearbyCarIsAnObstacleWhileTheHeroWalksToAnother)
{
    for (bool walkingToACar : {true, false}) {
        SCOPED_TRACE(walkingToACar);
        // Set before the car exists, because the flag decides at contact whether the car becomes
        // an obstacle or a candidate to get into.
        hero->MoveToCar = walkingToACar;
        DrivableVehicle* parked = Thing<DrivableVehicle>("Parked", {1, 1, 0});
        Steps(3);
        EXPECT_EQ(parked->HasObstacle(), walkingToACar);
        EXPECT_EQ(interactions->NearestVehicles().size(), walkingToACar ? 0u : 1u);
        // Both lists are emptied whichever one took the car, since the next case expects an exact
        // count of 0 or 1.
        interactions->RemoveObstacles();
        interactions->ClearNearestVehicle();
        engine::Object::Destroy(&parked->gameObject());
        Steps(1);
    }
}

// A pooled NPC stepping into the hero's sensor greets him under its simple brain, not as a pedestrian.
TEST_F(TriggerSensorTest, TalkingNpcsAreGreetedWhenTheirGreetingIsAvailable)
{
    engine::GameObject* managers = engine::GameObject::Create("Pool");
    auto* pool = managers->AddComponent<Game::GlobalComponent::PoolManager>();
    // The pedestrian goes first and says nothing. If the pool then hands out the same NPC again,
    // its phrase count is still 0 and the simple brain's single greeting reads as exactly 1.
    for (auto brain : {BaseNPC::NPCControllerType::Pedestrian, BaseNPC::NPCControllerType::Simple}) {
        SCOPED_TRACE(engine::EnumName(brain));
        // Taken from the pool 10 units behind the hero, outside his sensor, so the brain is
        // already changed when the NPC is moved into reach.
        auto* npc = pool->GetFromPool(*engine::Resources::LoadPrototype("Prefabs/NPC/CowardCivilian"), {0, 0, -10})->GetComponent<BaseNPC>();
        npc->ChangeController(brain);
        Steps(3);
        npc->transform().SetPosition({0, 0, -1});
        Steps(3);
        EXPECT_EQ(npc->NPCPhrases->PhrasesSaid(), brain == BaseNPC::NPCControllerType::Simple ? 1 : 0);
        pool->ReturnToPool(&npc->gameObject());
        Steps(1);
    }
}

// An NPC's sensor sphere at x = 20, away from the hero, with its smart controller.
class NpcSensorTest : public TriggerSensorTest {
protected:
    NpcSensorTest()
    {
        npcSensor = Sensor<NPCSensor>("Npc", {20, 1, 0}, 1.5f, true);
        controller = npcSensor->gameObject().AddComponent<SmartHumanoidController>();
        npcSensor->SmartNpcController = controller;
        // Without this the controller takes no targets from its sensor, as the test that calls
        // DeInit shows.
        controller->Init(nullptr);
    }

    // A car at the NPC with its status and, when `driven`, a driver of faction Player.
    DrivableVehicle* Car(bool driven, bool vulnerable)
    {
        DrivableVehicle* car = Thing<DrivableVehicle>("Car", {20, 1, 1});
        engine::GameObject* statusObject = engine::GameObject::Create("Status");
        statusObject->transform().SetParent(&car->transform(), false);
        status = statusObject->AddComponent<VehicleStatus>();
        status->IsArmored = !vulnerable;
        // The driver is an object of its own, not a child of the car, so destroying the car leaves
        // it behind and the test has to destroy it as well.
        if (driven) {
            driver = engine::GameObject::Create("Driver")->AddComponent<DriverStatus>();
            driver->Faction = Game::Faction::Player;
            car->CurrentDriver = driver;
        }
        return car;
    }

    NPCSensor* npcSensor = nullptr;
    SmartHumanoidController* controller = nullptr;
    // Car() overwrites these, so they belong to the latest car. With `driven` false, `driver`
    // keeps its earlier value.
    VehicleStatus* status = nullptr;
    DriverStatus* driver = nullptr;
};

TEST_F(NpcSensorTest, WhatEntersBecomesATargetAndLeavesAgain)
{
    Game::Character::HitEntity* body = Thing<Game::Character::HitEntity>("Walker", {20, 1, -1});
    Steps(2);
    // The flag picks the list to search: false for the primary targets, true for the secondary
    // ones.
    EXPECT_TRUE(controller->HasTarget(body, false));
    body->transform().SetPosition({40, 1, 0});
    Steps(2);
    EXPECT_FALSE(controller->HasTarget(body, false));
}

TEST_F(NpcSensorTest, AControllerNotYetSetUpIgnoresEverything)
{
    // Undoes the fixture's Init before the walker appears. The walker stands where the previous
    // test's did, so only the missing set-up can keep it out.
    controller->DeInit();
    Game::Character::HitEntity* body = Thing<Game::Character::HitEntity>("Walker", {20, 1, -1});
    Steps(2);
    EXPECT_FALSE(controller->HasTarget(body, false));
}

TEST_F(NpcSensorTest, ADrivenVehicleGivesItsDriverOrItsStatus)
{
    struct Case {
        const char* what;
        bool vulnerable, vehiclesAsTargets;
        bool driverSecondary, statusPrimary, statusSecondary;
    };
    // An armoured car shields its driver, so its status becomes the primary target instead. A
    // vulnerable one yields the driver as a secondary target, and with vehicles as targets its
    // status joins him in the same list.
    const Case cases[] = {
        {"vulnerable driver", true, false, true, false, false},
        {"armoured driver", false, false, false, true, false},
        {"vulnerable driver, vehicles as targets", true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set before the car appears, since the sensor sorts the car when it enters.
        controller->VehiclesAsTargets = c.vehiclesAsTargets;
        DrivableVehicle* car = Car(true, c.vulnerable);
        Steps(2);
        EXPECT_EQ(controller->HasTarget(driver, true), c.driverSecondary);
        EXPECT_EQ(controller->HasTarget(status, false), c.statusPrimary);
        EXPECT_EQ(controller->HasTarget(status, true), c.statusSecondary);
        engine::Object::Destroy(&car->gameObject());
        engine::Object::Destroy(&driver->gameObject());
        Steps(1);
    }
}

// Counts the calls wired to it.
class Heard : public engine::Component {
public:
    int count = 0;
    void Hear() { ++count; }
    // Registers the method under a name, which is how AddCall finds it from the string "Hear".
    static void Declare(engine::Declaration<Heard>& d) { d.Operation("Hear", &Heard::Hear); }
};

TEST_F(TriggerSensorTest, ThePlayerDetectorHearsTheHeroAndTheHerosVehicle)
{
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    zone->transform().SetPosition({30, 1, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({3, 3, 3});
    box->SetTrigger(true);
    auto* detector = zone->AddComponent<PlayerDetector>();
    auto* heard = zone->AddComponent<Heard>();
    detector->onCharacterEnter.AddCall(*heard, "Hear");

    struct Case {
        const char* who;
        const char* tag;
        Game::Faction driverFaction;
        bool heard;
    };
    // The hero is known by his tag alone and his car by its driver's faction alone. The gang car
    // has neither, so it must go unheard.
    const Case cases[] = {
        {"the hero", "Player", Game::Faction::NoneFaction, true},
        {"the hero's car", "Untagged", Game::Faction::Player, true},
        {"a gang car", "Untagged", Game::Faction::Gang, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // The counter is not reset between cases, so the difference from here gives this visitor's
        // calls.
        const int before = heard->count;
        auto* visitor = Sensor<DriverStatus>("Visitor", {30, 1, 0});
        // The visitor is already inside the zone, but the contact is handled in the steps below,
        // so the tag and faction are in place by then.
        visitor->gameObject().SetTag(c.tag);
        visitor->Faction = c.driverFaction;
        Steps(2);
        EXPECT_EQ(heard->count - before, c.heard ? 1 : 0);
        engine::Object::Destroy(&visitor->gameObject());
        Steps(1);
    }
}

} // namespace TriggerSensorTesting

ENGINE_REGISTER_TYPE(TriggerSensorTesting::Heard);
