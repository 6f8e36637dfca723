// The traffic driver at the wheel of the city's citizen cars on flat ground, over a straight road drawn in the
// test: each car is taken from its pool, its driver from the driver's pool and seated as the traffic manager
// seats it, the manager (the city's, spawning nothing) giving the lanes.
#include "support/EngineTest.h"
#include "support/ManagersRoot.h"
#include "support/SceneryBuilders.h"
#include "support/TestProfile.h"
#include "tests/src/traffic/RoadMapFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/traffic/TrafficDriver.h"
#include "src/traffic/TrafficFrontTrigger.h"
#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::PoolManager;
using Game::Traffic::TrafficDriver;
using Game::Traffic::TrafficManager;
using Game::Vehicle::DrivableVehicle;

namespace {

constexpr int Second = 50; // frames of one physics step each

class TrafficDriverTest : public EngineTest {
protected:
    TrafficDriverTest()
    {
        // the road is a fixture map, read before the city's content is; the cars, drivers and manager are the city's
        // a straight road northwards from a to c through b, with a point every 50 m as the city's maps have
        for (float z = -800.0f; z <= 450.0f; z += 50.0f) {
            const int point = roads.Point({0, 0, z});
            if (point > 0)
                roads.Link(point - 1, point);
        }
        c = roads.Map().Count() - 1;
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        MainCamera({50, 20, 50}, {90, 0, 0}); // looking down: the active block of 400 m sectors spans -600..600
        SceneryBox("Ground", {0, -0.5f, 0}, {1000, 1, 1000}, "Terrain");
        GameObject* grid = GameObject::Create("SectorManager");
        auto* sectors = grid->AddComponent<Game::GlobalComponent::SectorManager>();
        sectors->SectorUpdateTime = 0.0f;
        sectors->SectorSize = 400.0f;
        sectors->SectorLineCount = 5;
        ManagersRoot managers;
        pool = &managers.Pool();
        managers.Wake();
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Effects/HitEffects"));
        traffic = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Traffic/Traffic"))->GetComponent<TrafficManager>();
        traffic->MaxCountVehicles = traffic->MaxCountPedestrians = 0;
        Frames(1); // the grid takes its first active block
    }
    ~TrafficDriverTest() override { Layers::Reset(); }

    // A citizen car at `z` on lane 1 (northwards, at x 1.5) of the road's link there, driven as the traffic
    // manager drives it: the driver goes back to the pool with the car.
    TrafficDriver& Place(float z, GameObject* prefab = nullptr) { return Seat(Car(z, prefab)); }
    DrivableVehicle& Car(float z, GameObject* prefab = nullptr)
    {
        Vector3 start;
        Vector3 end;
        traffic->CalcTargetPoint(Map(), Map()[PointBelow(z)], Map()[PointBelow(z) + 1], 1, start, end);
        start.z = z;
        GameObject& template_ = prefab ? *prefab : *Resources::LoadPrototype("Prefabs/Traffic/CityCarRed");
        auto* car = pool->GetFromPool<DrivableVehicle>(template_, start, Quaternion::LookRotation(end - start));
        car->transform().SetParent(&traffic->transform());
        pool->AddBeforeReturnEvent(car, [this](GameObject& object) {
            if (auto* seated = object.GetComponentInChildren<TrafficDriver>(true))
                pool->ReturnToPool(seated);
        });
        return *car;
    }
    TrafficDriver& Seat(DrivableVehicle& car)
    {
        Transform* seat = car.VehiclePoints.TrafficDriverPosition.Get();
        GameObject* driver = pool->GetFromPool(*Resources::LoadPrototype("Prefabs/Traffic/TrafficDriver"),
                                               seat->Position(), seat->Rotation());
        driver->transform().SetParent(&car.transform());
        pool->AddBeforeReturnEvent(driver, [](GameObject& object) { object.GetComponent<TrafficDriver>()->DeInit(); });
        auto* trafficDriver = driver->GetComponent<TrafficDriver>();
        const int from = PointBelow(car.transform().Position().z);
        trafficDriver->Init(Map(), car.MainRigidbody(), seat, Map()[from], Map()[from + 1], 1);
        return *trafficDriver;
    }
    static int PointBelow(float z) { return static_cast<int>(std::floor((z + 800.0f) / 50.0f)); }
    // A red light's box across the northbound lane at z, as a light switches it on.
    static GameObject& Obstacle(float z)
    {
        BoxCollider& box = SceneryBox("RedBox", {1.5f, 1.0f, z}, {3, 2, 0.5f}, "TrafficPseudoObstacles");
        box.SetTrigger(true);
        return box.gameObject();
    }
    Game::Traffic::RoadMap& Map() { return roads.Map(); }
    static DrivableVehicle& CarOf(const TrafficDriver& driver)
    {
        return *driver.gameObject().GetComponentInParent<DrivableVehicle>(true);
    }
    static bool Driving(const TrafficDriver& driver) { return driver.gameObject().ActiveInHierarchy(); }
    static float Kmh(const TrafficDriver& driver) { return CarOf(driver).Speed(); }
    static float Z(const TrafficDriver& driver) { return CarOf(driver).transform().Position().z; }
    static float OffLane(const TrafficDriver& driver) { return CarOf(driver).transform().Position().x - 1.5f; }
    static void Teleport(const TrafficDriver& driver, const Vector3& to)
    {
        CarOf(driver).transform().SetPosition(to);
    }
    template <class Done>
    void FramesUntil(Done done, int limit = 60 * Second)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
            Frames(1);
    }

    TestProfile profile;
    traffic_testing::MapBuilder roads{"Config/TestTrafficRoads"};
    int c = 0; // the last point, at z 450
    PoolManager* pool = nullptr;
    TrafficManager* traffic = nullptr;
};

TEST_F(TrafficDriverTest, ACarCruisesItsLaneFromPointToPointAndSlowsToASpeedLimitWithin30Metres)
{
    Map()[c].SpeedLimit = 20.0f;
    TrafficDriver& driver = Place(-100.0f);
    CarOf(driver).MaxSpeed = 200.0f; // a cruise of 40..78 km/h, so that the limit shows
    driver.Init(Map(), CarOf(driver).MainRigidbody(), driver.InitialPoint.Get(), *driver.FromPoint(), *driver.ToPoint(), 1);
    const float cruise = driver.CruiseVel();
    ASSERT_GE(cruise, 40.0f);
    ASSERT_LT(cruise, 80.0f);
    Frames(Second + 2);
    EXPECT_NEAR(Kmh(driver), cruise, 2.0f) << "after its first second a car is given its cruise speed";
    // it follows its lane from point to point, at its cruise up to 30 m before c
    FramesUntil([&] { return Z(driver) > 400.0f; });
    EXPECT_EQ(driver.ToPoint(), &Map()[c]);
    EXPECT_NEAR(Kmh(driver), cruise, 3.0f);
    EXPECT_NEAR(OffLane(driver), 0.0f, 0.3f);
    FramesUntil([&] { return Z(driver) > 435.0f; });
    EXPECT_NEAR(Kmh(driver), 20.0f, 2.0f) << "within 30 m of a 20 km/h point";
}

TEST_F(TrafficDriverTest, ACarHalfAMetreOffItsLaneSteersBackAtHalfSpeed)
{
    TrafficDriver& driver = Place(0.0f);
    const float cruise = driver.CruiseVel();
    Frames(2 * Second);
    ASSERT_NEAR(Kmh(driver), cruise, 2.0f);
    Teleport(driver, CarOf(driver).transform().Position() + Vector3(0.5f, 0, 0));
    float slowest = cruise;
    FramesUntil([&] {
        slowest = std::min(slowest, Kmh(driver));
        return std::abs(OffLane(driver)) < 0.1f;
    }, 10 * Second);
    EXPECT_LT(std::abs(OffLane(driver)), 0.1f) << "back on its lane";
    EXPECT_LT(slowest, cruise * 0.7f) << "slower while it returns";
    EXPECT_GT(slowest, cruise * 0.3f);
    Frames(4 * Second);
    EXPECT_NEAR(Kmh(driver), cruise, 2.0f) << "and at its cruise again on it";
}

TEST_F(TrafficDriverTest, AFreshCarTakesTheSpeedOfTheCarAheadStandsAtARedBoxAndOtherwiseCruisesAfterASecond)
{
    // behind a car driving the same way: that car's speed, at the end of the first frame
    TrafficDriver& ahead = Place(0.0f);
    Frames(3 * Second);
    const float aheadKmh = Kmh(ahead);
    ASSERT_GT(aheadKmh, 15.0f);
    TrafficDriver& behind = Place(Z(ahead) - 6.0f);
    EXPECT_TRUE(behind.CalculatingStartSpeed());
    Frames(3);
    EXPECT_FALSE(behind.CalculatingStartSpeed());
    EXPECT_NEAR(Kmh(behind), aheadKmh, 1.0f);

    // at a red light's box: at rest, and held there while the box is on; it goes once the box is off
    GameObject& box = Obstacle(-300.0f);
    TrafficDriver& atRed = Place(-304.0f);
    Frames(3);
    EXPECT_FALSE(atRed.CalculatingStartSpeed());
    Frames(5 * Second);
    EXPECT_TRUE(atRed.RoadBlocked());
    EXPECT_NEAR(Z(atRed), -304.0f, 0.3f);
    box.SetActive(false);
    Frames(6 * Second); // (its acceleration builds up again from nothing)
    EXPECT_FALSE(atRed.RoadBlocked());
    EXPECT_GT(Z(atRed), -300.0f) << "past the box";

    // with nothing ahead: its cruise, along the lane, after a second
    TrafficDriver& alone = Place(-150.0f);
    Frames(Second / 2);
    EXPECT_TRUE(alone.CalculatingStartSpeed());
    Frames(Second / 2 + 2);
    EXPECT_FALSE(alone.CalculatingStartSpeed());
    EXPECT_NEAR(Kmh(alone), alone.CruiseVel(), 1.5f);
}

TEST_F(TrafficDriverTest, ACarLetGoInItsFirstSecondStaysBrakedWhenTheStartWaitWouldHaveEnded)
{
    TrafficDriver& driver = Place(-150.0f);
    Frames(Second / 2);
    ASSERT_TRUE(driver.CalculatingStartSpeed());
    driver.DisableControll();
    EXPECT_FALSE(driver.CalculatingStartSpeed());
    Frames(2 * Second);
    EXPECT_NEAR(Kmh(driver), 0.0f, 1.0f) << "not launched at its cruise speed";
    EXPECT_NEAR(Z(driver), -150.0f, 0.5f);
}

TEST_F(TrafficDriverTest, ABlockedCarHonksAtIntervalsOfThreeToFifteenSeconds)
{
    Obstacle(-300.0f);
    TrafficDriver& driver = Place(-304.0f);
    const auto klaxon = Resources::Load<AudioClip>("Sounds/Vehicles/Klaxon");
    ASSERT_NE(klaxon, nullptr);
    std::vector<float> honks;
    float last = driver.KlaxonTimeout();
    int heard = 0;
    for (int frame = 1; frame <= 60 * Second; ++frame) {
        Frames(1);
        if (driver.KlaxonTimeout() > last + 1.0f) {
            honks.push_back(static_cast<float>(frame) / Second);
            for (const AudioSource* source : FindObjectsOfType<AudioSource>())
                heard += source->Clip() == klaxon && source->IsPlaying() ? 1 : 0;
        }
        last = driver.KlaxonTimeout();
    }
    ASSERT_GE(honks.size(), 4u);
    EXPECT_NEAR(honks.front(), 3.0f, 0.1f) << "the first after three seconds held up";
    for (std::size_t i = 1; i < honks.size(); ++i) {
        EXPECT_GE(honks[i] - honks[i - 1], 3.0f - 0.05f);
        EXPECT_LE(honks[i] - honks[i - 1], 15.0f + 0.05f);
    }
    EXPECT_GE(heard, static_cast<int>(honks.size())) << "each a klaxon at the car";
}

TEST_F(TrafficDriverTest, OffTheGroundACarGetsNoForcesAndItsBoxStaysAsItWas)
{
    TrafficDriver& driver = Place(0.0f);
    Frames(3 * Second);
    const float cruise = Kmh(driver);
    ASSERT_GT(cruise, 15.0f);
    const auto* box = CarOf(driver).gameObject().GetComponentInChildren<Game::Traffic::TrafficFrontTrigger>()->Box();
    const float length = box->Size().z;
    EXPECT_NEAR(length, std::max(cruise / 3.6f * 1.2f, 2.0f), 0.5f) << "its box reaches ahead by its speed";
    // (a vehicle that reports itself off the ground; its own step would look again)
    CarOf(driver).SetEnabled(false);
    CarOf(driver).OnGround = false;
    std::vector<engine::WheelCollider*> wheels;
    CarOf(driver).gameObject().GetComponentsInChildren(wheels);
    for (engine::WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(0.0f);
    Frames(3 * Second);
    EXPECT_LT(Kmh(driver), cruise - 5.0f) << "it coasts";
    for (const engine::WheelCollider* wheel : wheels)
        EXPECT_EQ(wheel->MotorTorque(), 0.0f);
    EXPECT_EQ(box->Size().z, length) << "no slow update";
}

TEST_F(TrafficDriverTest, ACarGoesBackOnlyOutOfTheActiveSectorsAndAfterTwoSecondsWhenItCameFromInside)
{
    // placed outside the active block (z below -600) from a point outside it: back at its first slow update
    TrafficDriver& outside = Place(-700.0f);
    DrivableVehicle& outsideCar = CarOf(outside);
    Frames(2);
    EXPECT_FALSE(outsideCar.gameObject().ActiveSelf());
    EXPECT_FALSE(Driving(outside));

    // from a point inside (b), carried out at once: it stays for the first two seconds, then goes
    TrafficDriver& carried = Place(20.0f);
    DrivableVehicle& carriedCar = CarOf(carried);
    Teleport(carried, {1.5f, 0.3f, -650.0f});
    Frames(Second + 25);
    EXPECT_TRUE(carriedCar.gameObject().ActiveSelf()) << "within its first two seconds";
    Frames(Second);
    EXPECT_FALSE(carriedCar.gameObject().ActiveSelf());

    // inside the block it stays
    TrafficDriver& inside = Place(20.0f);
    Frames(5 * Second);
    EXPECT_TRUE(CarOf(inside).gameObject().ActiveSelf());
    EXPECT_TRUE(Driving(inside));
}

TEST_F(TrafficDriverTest, ACarFasterThanItsSteeringAllowsSteersTowardsItsLaneAndNeverAway)
{
    TrafficDriver& driver = Place(0.0f);
    Frames(2 * Second);
    // pushed along at 1.5 times its top speed, a metre left of its lane: it steers right, or not at all
    DrivableVehicle& car = CarOf(driver);
    Teleport(driver, car.transform().Position() - Vector3(1.0f, 0, 0));
    car.MainRigidbody()->SetVelocity(car.transform().Forward() * (1.5f * car.MaxSpeed / 3.6f));
    Frames(1);
    const auto& steering = car.gameObject().GetComponent<Game::Vehicle::SteeringWheels>()->Wheels;
    ASSERT_FALSE(steering.empty());
    for (const auto& wheel : steering)
        EXPECT_GE(wheel->SteerAngle(), 0.0f);
}

TEST_F(TrafficDriverTest, ACarTemplateWithoutWheelsModelDataOrFrontTriggerIsNamedAndGoesBackToThePool)
{
    struct Case {
        const char* name;
        void (*strip)(GameObject& car);
        const char* message;
    };
    const Case cases[] = {
        {"CarWithoutWheels",
         [](GameObject& car) {
             for (engine::WheelCollider* wheel : car.GetComponentsInChildren<engine::WheelCollider>(true))
                 Object::DestroyImmediate(&wheel->gameObject());
         },
         "The traffic car \"CarWithoutWheels\" has no wheels; it goes back to the pool"},
        {"CarWithoutModel",
         [](GameObject& car) { car.GetComponent<DrivableVehicle>()->VehicleSpecificPrefab = nullptr; },
         "The traffic car \"CarWithoutModel\" has no VehicleSpecificPrefab; it goes back to the pool"},
        {"CarWithoutTrigger",
         [](GameObject& car) {
             Object::DestroyImmediate(&car.GetComponentInChildren<Game::Traffic::TrafficFrontTrigger>(true)->gameObject());
         },
         "The traffic car \"CarWithoutTrigger\" has no front trigger; it goes back to the pool"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        GameObject* template_ = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Traffic/CityCarRed"));
        template_->SetActive(false);
        template_->SetName(broken.name);
        broken.strip(*template_);
        LogCapture log;
        DrivableVehicle& car = Car(-150.0f, template_);
        const TrafficDriver& driver = Seat(car);
        EXPECT_FALSE(car.gameObject().ActiveSelf());
        EXPECT_FALSE(Driving(driver));
        // (the car itself also names a car without wheels as it wakes)
        int driverLines = 0;
        for (const auto& entry : log.Entries())
            driverLines += entry.level == LogLevel::Error && entry.message.find("goes back to the pool") != std::string::npos;
        EXPECT_EQ(driverLines, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, broken.message));
    }
}

} // namespace
