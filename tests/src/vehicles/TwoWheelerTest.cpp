// The bicycle and the motorbike from the city's templates, taken from the pool on flat ground: the motorbike's
// exits beside walls, its steering at speed, its engine deep in water, an NPC rider knocked off, and model data
// of the wrong kind.
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/vehicles/DrivableMotorcycle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/MotorcycleController.h"
#include "src/vehicles/MotorcycleModel.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::Vector3;
using Game::Vehicle::DrivableMotorcycle;
using Game::Vehicle::MotorcycleController;

class TwoWheelerTest : public VehicleTestWorld {
protected:
    DrivableMotorcycle& Motorbike(const Vector3& at = {0, 0, 0})
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Vehicles/Motorbike");
        EXPECT_NE(prototype, nullptr);
        return *Game::GlobalComponent::PoolManager::Instance()
                    .GetFromPool(*prototype, at, engine::Quaternion::Identity())
                    ->GetComponent<DrivableMotorcycle>();
    }
    MotorcycleController& Ridden(DrivableMotorcycle& bike)
    {
        Steps(50);
        bike.Drive(driver);
        auto* controller = dynamic_cast<MotorcycleController*>(bike.Controller());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static engine::WheelCollider& Wheel(DrivableMotorcycle& bike, const char* name)
    {
        return *bike.transform().Find(name)->gameObject().GetComponent<engine::WheelCollider>();
    }
};

// Facing +z at the origin, its first standing point on its +x side: a wall close on one side leads the rider out
// on the other, walls on both sides lift him out above it.
TEST_F(TwoWheelerTest, TheMotorbikesExitLeadsToTheFreeSideOrAboveItWhenBothAreBlocked)
{
    struct Case {
        const char* name;
        bool left, right, blocked;
        float offsetX, offsetY;
    };
    for (const Case& c : {Case{"left wall", true, false, false, 0.9f, 0.0f},
                          Case{"right wall", false, true, false, -0.9f, 0.0f},
                          Case{"both walls", true, true, true, 0.0f, 3.0f}}) {
        SCOPED_TRACE(c.name);
        std::vector<engine::GameObject*> walls;
        if (c.left)
            walls.push_back(&SceneryBox("WallLeft", {-0.8f, 1, 0}, {0.2f, 2, 4}, "SimpleStaticObject").gameObject());
        if (c.right)
            walls.push_back(&SceneryBox("WallRight", {0.8f, 1, 0}, {0.2f, 2, 4}, "SimpleStaticObject").gameObject());
        DrivableMotorcycle& bike = Motorbike();
        Steps(2);
        const engine::Transform& rider = engine::GameObject::Create("Rider")->transform();
        Vector3 offset{9, 9, 9};
        const int mask = 1 << engine::Layers::NameToLayer("SimpleStaticObject");
        EXPECT_EQ(bike.IsDoorBlockedOffset(mask, rider, offset, false), c.blocked);
        EXPECT_NEAR(offset.x, c.offsetX, 0.05f);
        EXPECT_NEAR(offset.y, c.offsetY, 0.05f);
        if (!c.blocked) {
            const Vector3 exit = bike.GetExitPosition(bike.PointOnTheLeft(rider.Position() + offset));
            EXPECT_GT(exit.x * c.offsetX, 0.0f) << "the exit is on the blocked side";
        }
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&bike.gameObject());
        for (engine::GameObject* wall : walls)
            engine::Object::Destroy(wall);
        Steps(1);
    }
}

// The steering narrows with the speed: three quarters of the standing angle at the top speed; the handlebar turns
// with the wheel.
TEST_F(TwoWheelerTest, TheMotorbikeSteersThreeQuartersAsFarAtItsTopSpeed)
{
    DrivableMotorcycle& bike = Motorbike();
    MotorcycleController& controller = Ridden(bike);
    for (const auto& [share, angle] : {std::pair{0.0f, 40.0f}, {0.5f, 35.0f}, {1.0f, 30.0f}}) {
        SCOPED_TRACE(share);
        bike.MainRigidbody()->SetVelocity(bike.transform().Forward() * (controller.maxSpeed * share / 3.6f));
        controller.steerInput = 1.0f;
        controller.Step(0.0f, 1.0f, 0.0f, Step);
        EXPECT_NEAR(Wheel(bike, "WheelFront").SteerAngle(), angle, 0.1f);
        EXPECT_NEAR(controller.Model()->Helm->LocalEulerAngles().z, angle, 0.1f);
    }
}

// Deep in water the engine stops and the throttle pulls nothing; on land it pulls. Nobody gets on a motorbike
// lying deep in water.
TEST_F(TwoWheelerTest, DeepInWaterTheMotorbikesEngineStopsAndTheThrottlePullsNothing)
{
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "deep in water" : "on land");
        if (deep)
            WaterVolume("River", {40, 3, 0}, {20, 6, 20});
        DrivableMotorcycle& bike = Motorbike({deep ? 40.0f : 0.0f, 0, 0});
        MotorcycleController& controller = Ridden(bike);
        Steps(60);
        ASSERT_EQ(bike.DeepInWater, deep);
        EXPECT_EQ(bike.IsAbleToEnter(), !deep);
        controller.Step(1.0f, 0.0f, 0.0f, Step);
        EXPECT_EQ(controller.EngineEnabled(), !deep);
        EXPECT_EQ(controller.MotorInput, deep ? 0.0f : 1.0f);
        EXPECT_EQ(Wheel(bike, "WheelRear").MotorTorque() > 0.0f, !deep);
        bike.GetOut();
        Steps(2);
    }
}

// A seated NPC rider is knocked off by a contact closing faster than 5 m/s along its normal, and the motorbike,
// held up by nobody, falls over; a softer one leaves him on.
TEST_F(TwoWheelerTest, AnNpcRiderHitHarderThanFiveFallsOffAndTheMotorbikeFallsOver)
{
    engine::BoxCollider& wall = SceneryBox("Wall", {0, 1, 3}, {4, 2, 0.2f}, "SimpleStaticObject");
    for (const auto& [speed, falls] : {std::pair{4.9f, false}, {5.1f, true}}) {
        SCOPED_TRACE(speed);
        DrivableMotorcycle& bike = Motorbike({falls ? 10.0f : -10.0f, 0, 0});
        Steps(30);
        engine::GameObject* driverTemplate = engine::Resources::LoadPrototype("Prefabs/Traffic/CitizenDriver");
        ASSERT_NE(driverTemplate, nullptr);
        auto* rider = Game::GlobalComponent::PoolManager::Instance().GetFromPool<Game::NPC::DummyDriver>(*driverTemplate);
        rider->transform().SetParent(&bike.transform(), false);
        rider->InitDriver(&bike);
        ASSERT_EQ(bike.DummyDriver.Get(), rider);
        engine::Collision hit;
        hit.collider = &wall;
        hit.relativeVelocity = Vector3(0, 0, -speed);
        hit.contacts.push_back({bike.transform().Position() + Vector3(0, 0.8f, 0.8f), Vector3(0, 0, -1)});
        bike.OnCollisionEnter(hit);
        EXPECT_EQ(bike.DummyDriver.Get() == nullptr, falls);
        if (!falls)
            continue;
        bike.MainRigidbody()->SetAngularVelocity(bike.transform().Forward() * 1.0f);
        Steps(150);
        EXPECT_LT(bike.transform().Up().y, 0.5f) << "the motorbike stayed up";
    }
}

// Shot in the seat, the NPC rider falls off.
TEST_F(TwoWheelerTest, AnNpcRiderShotInTheSeatFallsOff)
{
    // The rider's death tells the factions, as the city's managers hold them.
    engine::GameObject::Create("Factions")->AddComponent<Game::FactionsManager>()->m_RelationManager =
        engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    DrivableMotorcycle& bike = Motorbike();
    Steps(30);
    engine::GameObject* driverTemplate = engine::Resources::LoadPrototype("Prefabs/Traffic/CitizenDriver");
    ASSERT_NE(driverTemplate, nullptr);
    auto* rider = Game::GlobalComponent::PoolManager::Instance().GetFromPool<Game::NPC::DummyDriver>(*driverTemplate);
    rider->transform().SetParent(&bike.transform(), false);
    rider->InitDriver(&bike);
    ASSERT_EQ(bike.DummyDriver.Get(), rider);
    driver->transform().SetPosition({0, 1, -5});
    rider->DriverStatus->OnHit(Game::Character::DamageType::Bullet, driver, 20, bike.transform().Position(),
                               Vector3::Forward(), 0);
    EXPECT_EQ(bike.DummyDriver.Get(), nullptr);
}

// Model data that is not a motorbike's: one error naming the vehicle, and it rides all the same, only without
// the rider's pose on the handlebar.
TEST_F(TwoWheelerTest, AMotorbikeWithACarsModelDataRidesWithoutTheRidersPose)
{
    DrivableMotorcycle& bike = Motorbike();
    bike.VehicleSpecificPrefab =
        engine::Resources::LoadPrototype("Prefabs/Vehicles/CityCarModel")->GetComponent<Game::Vehicle::VehicleSpecific>();
    engine::LogCapture log;
    MotorcycleController& controller = Ridden(bike);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, bike.gameObject().Name() +
                             ": its model data is not a MotorcycleSpecific; the motorbike rides without the rider's pose"));
    EXPECT_EQ(controller.Model(), nullptr);
    controller.Step(1.0f, 0.0f, 0.0f, Step);
    EXPECT_GT(Wheel(bike, "WheelRear").MotorTorque(), 0.0f);
}

} // namespace
