// The transformer on open ground, built from the city's templates: its robot and car form taken from the pool
// as the game takes them, the traffic's transformer car with its autopilot. A change needs room and waits a
// second between tries, the robot and its car share one health, the traffic's car turns into a robot that
// keeps the car's damage, the hero drowns slowly in his sunk car form, and what cannot change says so and stays
// as it is.

#include "VehicleTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/CarTransformer.h"
#include "src/vehicles/DrivableCarForTransformer.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/Transformer.h"
#include "src/vehicles/TransformerSharedHealth.h"
#include "src/vehicles/VehicleStatus.h"

namespace {

using Game::Character::DamageType;
using Game::Vehicle::DrivableVehicle;
using Game::Vehicle::Transformer;
using Game::Vehicle::TransformerForm;
using engine::Vector3;

class TransformerTest : public VehicleTestWorld {
protected:
    static Game::GlobalComponent::PoolManager& Pool() { return Game::GlobalComponent::PoolManager::Instance(); }

    // A robot as the hero's transformer is, without the hero: its transformation model, the box of its car's
    // size and the hero's car form; walls leave it no room.
    Transformer& Robot(const Vector3& at = {0, 0, 0})
    {
        engine::GameObject* o = engine::GameObject::Create("Robot");
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform().SetParent(&o->transform(), false);
        engine::GameObject* boxObject = engine::GameObject::Create("Box");
        boxObject->transform().SetParent(&o->transform(), false);
        auto* box = boxObject->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 0.95f, 0});
        box->SetSize({1.9f, 1.5f, 4.3f});
        auto* robot = o->AddComponent<Transformer>();
        robot->transformationModel = model;
        robot->transformationCollider = box;
        robot->carPrefab = engine::Resources::LoadPrototype("Prefabs/Vehicles/TransformerCar");
        robot->SpaceCheckMask = engine::Layers::GetMask({"ComplexStaticObject", "SimpleStaticObject"});
        o->AddComponent<Game::Character::HitEntity>()->Health.Setup(300.0f, 300.0f);
        o->SetActive(true);
        Steps(1);
        return *robot;
    }
    DrivableVehicle& PooledVehicle(const char* path, const Vector3& at = {0, 0, 0})
    {
        return *Pool().GetFromPool<DrivableVehicle>(*engine::Resources::LoadPrototype(path), at);
    }
    // Steps through a whole change to the car (the pause before it and the animation).
    void WaitForCar(const Transformer& robot) { Steps(static_cast<int>((robot.timeToTPose + robot.timeToTransformation) / Step) + 5); }
    void WaitForRobot(const Transformer& robot) { Steps(static_cast<int>(robot.timeToTransformation / Step) + 5); }
    static void Hurt(Game::Character::HitEntity& entity, float damage)
    {
        entity.OnHit(DamageType::Bullet, nullptr, damage, Vector3::Zero(), Vector3::Forward(), 0.0f);
    }
};

TEST_F(TransformerTest, ARobotChangesOnceForTwoTriesWithinASecondAndNotWithoutRoom)
{
    Transformer& robot = Robot();
    robot.Transform();
    Steps(10);
    robot.Transform();
    EXPECT_TRUE(robot.Transformating());
    // Halfway through the animation the box stands at half the car's size.
    Steps(static_cast<int>((robot.timeToTPose + robot.timeToTransformation / 2) / Step) - 10);
    const engine::BoxCollider& box = *robot.transformationCollider;
    EXPECT_TRUE(box.gameObject().ActiveInHierarchy());
    EXPECT_NEAR(box.Size().z, 4.3f / 2, 0.1f);
    WaitForCar(robot);
    ASSERT_EQ(robot.currentForm, TransformerForm::Car);
    ASSERT_NE(robot.Car(), nullptr);
    EXPECT_TRUE(robot.transform().IsChildOf(robot.Car()->transform())) << "the robot rides in its car";
    WaitForCar(robot);
    EXPECT_EQ(robot.currentForm, TransformerForm::Car) << "the second try did not wait its turn";

    // A wall where the car would stand: the try fails, and a retry within the second is not even made.
    Transformer& blocked = Robot({20, 0, 0});
    engine::GameObject* wall = &SceneryBox("Wall", {20, 1, 1.5f}, {4, 2, 0.5f}, "SimpleStaticObject").gameObject();
    Steps(1);
    blocked.Transform();
    EXPECT_FALSE(blocked.Transformating());
    engine::Object::Destroy(wall);
    Steps(25);
    blocked.Transform();
    EXPECT_FALSE(blocked.Transformating()) << "half a second after the failed try";
    Steps(30);
    blocked.Transform();
    EXPECT_TRUE(blocked.Transformating()) << "over a second after it";
}

TEST_F(TransformerTest, OnlyTheHerosOwnCarFormCanBeEntered)
{
    const struct {
        const char* car;
        bool enterable;
    } cases[] = {{"Prefabs/Traffic/TransformerTrafficCar", false}, {"Prefabs/Vehicles/TransformerCar", true}};
    float x = 0.0f;
    for (const auto& c : cases) {
        DrivableVehicle& car = PooledVehicle(c.car, {x += 10.0f, 0, 0});
        Steps(1);
        EXPECT_EQ(car.IsAbleToEnter(), c.enterable) << c.car;
        // The hero's car form is his from the moment he turns into it, however fast it goes.
        car.MainRigidbody()->SetVelocity({0, 0, 40});
        EXPECT_EQ(car.IsAbleToEnter(), c.enterable) << c.car << " at speed";
    }
}

TEST_F(TransformerTest, TheRobotAndItsCarFormShareOneHealth)
{
    auto entity = [](const char* name, float health, Game::Faction faction) {
        auto* e = engine::GameObject::Create(name)->AddComponent<Game::Character::HitEntity>();
        e->Health.Setup(health, 300.0f);
        e->Faction = faction;
        return e;
    };
    Game::Character::HitEntity& robot = *entity("Robot", 300.0f, Game::Faction::Transformer);
    Game::Character::HitEntity& car = *entity("Car", 1000.0f, Game::Faction::NoneFaction);
    Game::Vehicle::TransformerSharedHealth shared;
    shared.Link(robot, car);
    EXPECT_FLOAT_EQ(car.Health.Current, 300.0f) << "the car takes the robot's health";
    EXPECT_FLOAT_EQ(car.Health.Max, 300.0f);
    EXPECT_EQ(car.Faction, Game::Faction::Transformer);

    const struct {
        Game::Character::HitEntity* hit;
        float change;
        float both;
    } steps[] = {{&car, -40.0f, 260.0f}, {&robot, -10.0f, 250.0f}, {&car, 20.0f, 270.0f}};
    for (const auto& step : steps) {
        step.hit->Health.Set(step.hit->Health.Current + step.change);
        shared.Step();
        EXPECT_FLOAT_EQ(robot.Health.Current, step.both) << step.hit->gameObject().Name() << " " << step.change;
        EXPECT_FLOAT_EQ(car.Health.Current, step.both) << step.hit->gameObject().Name() << " " << step.change;
    }
    // Both hit in the same step: the two losses add up.
    Hurt(car, 30.0f);
    Hurt(robot, 30.0f);
    shared.Step();
    EXPECT_FLOAT_EQ(robot.Health.Current, 210.0f);

    Hurt(car, 10.0f);
    shared.Unlink();
    EXPECT_FLOAT_EQ(robot.Health.Current, 200.0f) << "the last hit before the change back counts";
    Hurt(car, 50.0f);
    shared.Step();
    EXPECT_FLOAT_EQ(robot.Health.Current, 200.0f) << "unlinked, the car's hits are its own";
}

TEST_F(TransformerTest, TheTrafficsCarTurnsIntoItsRobotWithTheCarsDamage)
{
    DrivableVehicle& car = PooledVehicle("Prefabs/Traffic/TransformerTrafficCar");
    engine::GameObject* driver = Pool().GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/TransformerAutopilot"));
    driver->transform().SetParent(&car.transform());
    auto& autopilot = *driver->GetComponent<Game::Vehicle::TransformerAutopilot>();
    autopilot.InitChase(car.MainRigidbody());
    Steps(1);
    Game::Vehicle::VehicleStatus& carStatus = *car.GetVehicleStatus();
    const float carHealth = carStatus.Health.Current;
    Hurt(carStatus, 25.0f);

    autopilot.DropPassangers();
    ASSERT_NE(autopilot.Robot(), nullptr);
    auto& robot = *autopilot.Robot()->GetComponent<Transformer>();
    EXPECT_TRUE(robot.Transformating());
    EXPECT_FALSE(car.gameObject().ActiveInHierarchy()) << "the car went back to the pool";
    EXPECT_FALSE(driver->ActiveInHierarchy()) << "and so did its autopilot";
    WaitForRobot(robot);
    EXPECT_TRUE(robot.gameObject().ActiveInHierarchy());
    EXPECT_EQ(robot.currentForm, TransformerForm::Robot);
    EXPECT_FLOAT_EQ(robot.Owner()->Health.Current, carHealth - 25.0f);
    const auto* npc = robot.GetComponent<Game::NPC::BaseNPC>();
    ASSERT_NE(npc->CurrentController(), nullptr);
    EXPECT_TRUE(npc->CurrentController()->Enabled()) << "its brain is on again";
}

TEST_F(TransformerTest, WhatCannotChangeSaysSoAndStaysAsItIs)
{
    engine::LogCapture log;
    engine::GameObject* o = engine::GameObject::Create("Bare");
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody>();
    auto* bare = o->AddComponent<Transformer>();
    o->SetActive(true);
    Steps(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Transformer 'Bare' has no transformation model: it stays a robot"));
    bare->Transform();
    Steps(static_cast<int>(4.0f / Step));
    EXPECT_EQ(bare->currentForm, TransformerForm::Robot);

    // A traffic car whose robot is missing stops where it caught the hero, and nobody gets into it.
    DrivableVehicle& car = PooledVehicle("Prefabs/Traffic/TransformerTrafficCar", {20, 0, 0});
    car.GetComponent<Game::Vehicle::CarTransformer>()->NPCRobotPrefab = nullptr;
    engine::GameObject* driver = Pool().GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/TransformerAutopilot"));
    driver->transform().SetParent(&car.transform());
    auto& autopilot = *driver->GetComponent<Game::Vehicle::TransformerAutopilot>();
    autopilot.InitChase(car.MainRigidbody());
    Steps(1);
    autopilot.DropPassangers();
    Steps(50);
    EXPECT_EQ(autopilot.Robot(), nullptr);
    EXPECT_TRUE(car.gameObject().ActiveInHierarchy());
    EXPECT_FALSE(autopilot.IsWorking());
    EXPECT_LT(car.MainRigidbody()->Velocity().Magnitude(), 1.0f);
    EXPECT_FALSE(car.IsAbleToEnter());
}

TEST_F(TransformerTest, TheHeroDrownsInHisCarFormTenASecondBelowFourteenMetres)
{
    engine::GameObject* o = engine::GameObject::Create("Hero");
    o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* hero = o->AddComponent<Game::Character::CharacterController::Player>();
    hero->Faction = Game::Faction::Player;
    hero->IsTransformer = true;
    hero->Health.Setup();
    // The car's middle is half its model's height (0.8 m) above its position.
    const struct {
        float height;
        float lost;
    } cases[] = {{-13.0f, 0.0f}, {-15.0f, 10.0f}};
    for (const auto& c : cases) {
        DrivableVehicle& car = PooledVehicle("Prefabs/Vehicles/TransformerCar", {0, c.height, 0});
        car.MainRigidbody()->SetKinematic(true);
        auto* seat = engine::GameObject::Create("Seat")->AddComponent<Game::Vehicle::DriverStatus>();
        seat->Init(o, true);
        car.CurrentDriver = seat;
        const float before = hero->Health.Current;
        Steps(static_cast<int>(1.0f / Step));
        EXPECT_NEAR(before - hero->Health.Current, c.lost, 0.5f) << "at " << c.height;
        car.CurrentDriver = nullptr;
        Pool().ReturnToPool(&car.gameObject());
    }
}

} // namespace
