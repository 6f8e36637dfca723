// The police car's autopilot on open ground, as the traffic manager sets it up: the city's police car and its
// autopilot taken from the pool, the autopilot parented in the driver's seat, a chase of the hero's stand-in
// (a still body). It follows the navigation mesh round a wall, brakes before its officers get out and retries
// while their door is blocked (a transformer car, whose robot needs no door, does not wait), steers round what
// its sensors see, backs out when held against a wall, and counts its stuck time afresh whenever the car moves.
#include "VehicleTestWorld.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/SteeringWheels.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using Game::Vehicle::Autopilot;
using Game::Vehicle::DrivableCar;
using Sensor = Game::Vehicle::CollisionTrigger::Sensor;
using engine::Vector3;

// The fixture registers a hero for the chase to find and offers helpers that put a car and its
// autopilot together. PoliceCar stores the car in `car`, which CarSpeed and the tests read; a test
// that takes its car from the pool itself has to set that member too.
class AutopilotTest : public VehicleTestWorld {
protected:
    AutopilotTest()
    {
        engine::GameObject* managers = engine::GameObject::Create("Interactions");
        managers->SetActive(false);
        interactions = managers->AddComponent<Game::Character::PlayerInteractionsManager>();
        // The manager wakes here, before the hero is handed to it.
        managers->SetActive(true);
        engine::GameObject* o = engine::GameObject::Create("Hero");
        heroBody = o->AddComponent<engine::Rigidbody>();
        // Kinematic, so neither gravity nor a bump moves him from where PutHero left him.
        heroBody->SetKinematic(true);
        auto* hero = o->AddComponent<Game::Character::CharacterController::Player>();
        hero->Faction = Game::Faction::Player;
        interactions->SetPlayer(hero);
    }

    // The heading is in degrees about the vertical axis. It matters because the chase aims at a
    // point in front of the hero: at z = 30 with heading 180 that point is at z = 25.
    void PutHero(const Vector3& at, float heading = 0.0f)
    {
        heroBody->transform().SetPosition(at);
        heroBody->transform().SetRotation(engine::Quaternion::Euler(0, heading, 0));
    }

    // The police car heading north from `at`, its autopilot in the seat; the chase not started yet.
    Autopilot& PoliceCar(const Vector3& at = {0, 0, 0})
    {
        auto& pool = Game::GlobalComponent::PoolManager::Instance();
        car = pool.GetFromPool<DrivableCar>(*engine::Resources::LoadPrototype("Prefabs/Traffic/PoliceCar"), at);
        const engine::Transform* seat = car->VehiclePoints.TrafficDriverPosition.Get();
        // Placed at the seat with the car's rotation first and parented afterwards, so that it
        // rides along with the car.
        engine::GameObject* driver = pool.GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/CopAutopilot"),
                                                      seat->Position(), car->transform().Rotation());
        driver->transform().SetParent(&car->transform());
        return *driver->GetComponent<Autopilot>();
    }
    // The chase started from rest, as a car that has already slowed down.
    Autopilot& ChaseFromRest(const Vector3& at = {0, 0, 0})
    {
        Autopilot& autopilot = PoliceCar(at);
        // The order matters: starting a chase sets the car moving, so its velocity is cleared
        // afterwards.
        autopilot.InitChase(car->MainRigidbody());
        car->MainRigidbody()->SetVelocity(Vector3::Zero());
        return autopilot;
    }
    float CarSpeed() const { return car->MainRigidbody()->Velocity().Magnitude(); }

    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    engine::Rigidbody* heroBody = nullptr;
    DrivableCar* car = nullptr;
};

TEST_F(AutopilotTest, ATourFollowsTheNavigationMeshRoundAWallToItsNextPoint)
{
    // The wall reaches from x = -20 to 20 across the straight line between the two points, so the
    // direct way is closed.
    SceneryBox("Wall", {0, 2, 30}, {40, 4, 1}, "SimpleStaticObject");
    engine::GameObject* near = engine::GameObject::Create("Near");
    near->transform().SetPosition({0, 0, 5});
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->transform().SetPosition({0, 0, 60});
    // A fixed seed makes the drawn speed, and with it the drive, repeatable.
    engine::Random::InitState(54); // the tour's cruise speed is drawn
    Autopilot& autopilot = PoliceCar();
    autopilot.InitWaypointTour({&near->transform(), &far->transform()}, car->MainRigidbody());
    EXPECT_EQ(autopilot.WaypointIndex(), 0) << "the nearest point first";
    EXPECT_GE(autopilot.CruiseVelocity(), car->MaxSpeed * 0.2f);
    EXPECT_LT(autopilot.CruiseVelocity(), car->MaxSpeed * 0.7f);

    ASSERT_TRUE(StepUntil([&] { return autopilot.WaypointIndex() == 1; }, 5.0f)) << "the near point passed";
    // The largest sideways distance, measured from the near point on. The wall ends at 20, so a
    // car that passes 19 has gone to its end.
    float widest = 0.0f;
    const bool arrived = StepUntil([&] {
        widest = std::max(widest, std::abs(car->transform().Position().x));
        // With two points the index returns to 0 after the far one, so this means that the far
        // point was reached.
        return autopilot.WaypointIndex() == 0;
    }, 40.0f);
    ASSERT_TRUE(arrived) << "the car is at " << car->transform().Position().x << ", " << car->transform().Position().z;
    EXPECT_GT(car->transform().Position().z, 40.0f) << "it came round to the far side of the wall";
    EXPECT_GT(widest, 19.0f) << "round the wall's end, not through it";
    EXPECT_TRUE(autopilot.IsWorking());
}

TEST_F(AutopilotTest, AChaseBrakesBelowFiveMetresASecondBeforeItsOfficersGetOut)
{
    PutHero({0, 0, 90});
    Autopilot& autopilot = PoliceCar();
    autopilot.InitChase(car->MainRigidbody());
    // MaxSpeed is in km/h and the body's velocity in m/s, hence the 3.6.
    EXPECT_NEAR(CarSpeed(), car->MaxSpeed / 3.6f, 0.1f) << "it starts already moving";
    float lastSpeed = CarSpeed();
    // The speed is no longer sampled once DriverExit is set, so lastSpeed is the last one from
    // before the officers got out.
    const bool dropped = StepUntil([&] {
        if (!autopilot.DriverExit)
            lastSpeed = CarSpeed();
        return autopilot.DriverExit;
    }, 20.0f);
    ASSERT_TRUE(dropped);
    EXPECT_LT(lastSpeed, 5.0f);
    EXPECT_FALSE(autopilot.IsWorking());
    EXPECT_LT(Vector3::Distance(car->transform().Position(), heroBody->Position()), autopilot.MaxDistanceToDrop);
    // The wheels stay braked after the exit, so the empty car does not roll away.
    for (const auto* wheel : car->gameObject().GetComponentsInChildren<engine::WheelCollider>())
        EXPECT_EQ(wheel->BrakeTorque(), Autopilot::BrakeTorque);
}

TEST_F(AutopilotTest, WithTheDoorBlockedTheOfficersTryAgainEveryTwoSeconds)
{
    PutHero({0, 0, 12});
    // A thin wall along the car's left side, from z = -6 to 10, so the door is still blocked if
    // the car creeps forward.
    engine::GameObject* wall = &SceneryBox("Wall", {-1.5f, 1.5f, 2}, {0.4f, 3, 16}, "SimpleStaticObject").gameObject();
    Autopilot& autopilot = ChaseFromRest();
    std::vector<float> tries;
    // A blocked try moves ExitBlockTime up, so each rise seen in the loop is one try. In five
    // seconds, at two seconds apart, that makes three.
    float before = autopilot.ExitBlockTime();
    for (float t = 0.0f; t < 5.0f; t += Step) {
        Steps(1);
        if (autopilot.ExitBlockTime() > before)
            tries.push_back(engine::Time::Now());
        before = autopilot.ExitBlockTime();
    }
    ASSERT_EQ(tries.size(), 3u);
    EXPECT_NEAR(tries[1] - tries[0], Autopilot::ExitBlockedCheckFreq, 0.05f);
    EXPECT_NEAR(tries[2] - tries[1], Autopilot::ExitBlockedCheckFreq, 0.05f);
    EXPECT_FALSE(autopilot.DriverExit);
    EXPECT_TRUE(autopilot.IsWorking());

    // With the wall gone the exit still waits for the next try, so one full interval and a little
    // more is allowed.
    wall->SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return autopilot.DriverExit; }, Autopilot::ExitBlockedCheckFreq + 0.1f));
}

// A transformer's robot takes the car's own place and needs no door: beside the same wall the traffic's
// transformer car turns into its robot at its first try instead of waiting there for ever.
TEST_F(AutopilotTest, AWallBesideATransformerCarDoesNotHoldItsRobotIn)
{
    PutHero({0, 0, 12});
    SceneryBox("Wall", {-1.5f, 1.5f, 2}, {0.4f, 3, 16}, "SimpleStaticObject");
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    car = pool.GetFromPool<DrivableCar>(*engine::Resources::LoadPrototype("Prefabs/Traffic/TransformerTrafficCar"));
    engine::GameObject* driver = pool.GetFromPool(*engine::Resources::LoadPrototype("Prefabs/Traffic/TransformerAutopilot"));
    driver->transform().SetParent(&car->transform());
    auto& autopilot = *driver->GetComponent<Game::Vehicle::TransformerAutopilot>();
    autopilot.InitChase(car->MainRigidbody());
    car->MainRigidbody()->SetVelocity(Vector3::Zero());
    Vector3 offset;
    // Makes sure that the wall really blocks a door here; otherwise the quick exit below would
    // prove nothing.
    ASSERT_TRUE(car->IsDoorBlockedOffset(autopilot.DropPassengersBlockingLayer, car->transform(), offset, true))
        << "the wall is where an officer's door would be";

    // Half a second is shorter than the two seconds between tries, so the first one must have
    // succeeded.
    ASSERT_TRUE(StepUntil([&] { return autopilot.DriverExit; }, 0.5f)) << "it waits by the wall";
    ASSERT_NE(autopilot.Robot(), nullptr);
    EXPECT_TRUE(autopilot.Robot()->ActiveInHierarchy());
    EXPECT_FALSE(car->gameObject().ActiveInHierarchy()) << "the car became the robot";
}

TEST_F(AutopilotTest, SteeringFallsToASixthAtTopSpeedAndNeverTurnsTheOtherWay)
{
    Autopilot& autopilot = PoliceCar();
    autopilot.InitChase(car->MainRigidbody());
    const float top = car->MaxSpeed / 3.6f;
    struct Case {
        float steer, speed, angle;
    };
    // The full angle of 60 degrees shrinks by five sixths of the speed's share of the top speed.
    // Half steer at 0.6 of top speed gives 30 * (1 - 0.5) = 15. At 1.2 the factor reaches zero,
    // and above that it is held there, since a negative one would turn the wheels the wrong way.
    // Reversing counts by the size of the speed.
    for (const Case& c : {Case{1, 0, 60}, Case{1, top, 10}, Case{-1, -top, -10}, Case{0.5f, top * 0.6f, 15},
                          Case{1, top * 1.2f, 0}, Case{1, top * 1.5f, 0}, Case{-1, top * 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer << " at " << c.speed << " m/s");
        EXPECT_NEAR(autopilot.SteerAngle(c.steer, c.speed), c.angle, 0.01f);
    }
    // The steering wheels take it at the car's own speed.
    Steps(1);
    // After one step the wheels must carry the angle worked out from the steer and speed of that
    // same step.
    const auto* steering = car->GetComponent<Game::Vehicle::SteeringWheels>();
    ASSERT_FALSE(steering->Wheels.empty());
    EXPECT_NEAR(steering->Wheels.front()->SteerAngle(), autopilot.SteerAngle(autopilot.LastSteer(), autopilot.ForwardSpeed()), 0.01f);
}

TEST_F(AutopilotTest, WhatTheSensorsSeeSteersAndSlowsTheCar)
{
    PutHero({0, 0, 400});
    // Stands well off the car's way. It serves as the collider handed to OnSensorStay by hand.
    engine::Collider& seen = SceneryBox("Thing", {30, 1, 30}, {1, 2, 1}, "SimpleStaticObject");
    Autopilot& autopilot = PoliceCar();
    autopilot.InitChase(car->MainRigidbody());
    Steps(1);
    // Keeps the slowing case clear of the others: at 50 km/h a cut of 5% is 2.5 km/h, a throttle
    // of -0.5, while a target of 100 gives the full 1.
    ASSERT_GT(autopilot.ForwardSpeed() * 3.6f, 50.0f);
    struct Case {
        std::vector<Sensor> sensors;
        float steerIn, steerOut;
        bool slows;
    };
    // Left adds 0.5 and right takes 0.5 away; with both, left wins, so 0.2 becomes 0.7. A blocking
    // sensor then cancels a steer towards its side, so left with right blocking ends at 0. The
    // result is held within 1, as 0.8 + 0.5 shows.
    const std::vector<Case> cases{
        {{Sensor::Left}, 0.0f, 0.5f, false},
        {{Sensor::Left, Sensor::RightBlocking}, 0.0f, 0.0f, false},
        {{Sensor::Right}, 0.0f, -0.5f, false},
        {{Sensor::Right, Sensor::LeftBlocking}, 0.0f, 0.0f, false},
        {{Sensor::Left, Sensor::Right}, 0.2f, 0.7f, false},
        {{Sensor::RightBlocking}, 0.8f, 0.0f, false},
        {{Sensor::LeftBlocking}, -0.8f, 0.0f, false},
        {{Sensor::Left}, 0.8f, 1.0f, false},
        {{Sensor::Front}, 0.0f, 0.0f, true},
        {{}, 0.3f, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
        for (Sensor sensor : c.sensors)
            autopilot.OnSensorStay(seen, sensor);
        float throttle = 0.0f;
        float steer = c.steerIn;
        const float kmh = autopilot.ForwardSpeed() * 3.6f;
        autopilot.ProceedSensors(throttle, steer, 100.0f);
        EXPECT_NEAR(steer, c.steerOut, 1e-4f);
        // The front sensor lowers the wanted speed to 95% of the present one; the throttle is the
        // difference in km/h divided by 5, held between -1 and 1.
        const float wanted = c.slows ? kmh * 0.95f : 100.0f;
        EXPECT_NEAR(throttle, std::clamp((wanted - kmh) / 5.0f, -1.0f, 1.0f), 1e-3f);
        Steps(1); // the flags last one physics step
        // Flags left over here would be mixed into the next case.
        for (Sensor sensor : {Sensor::Front, Sensor::Left, Sensor::Right, Sensor::LeftBlocking, Sensor::RightBlocking})
            EXPECT_FALSE(autopilot.SensorSeen(sensor));
    }
}

TEST_F(AutopilotTest, APostOnTheLeftOfTheRoadIsSeenByTheLeftSensorOnly)
{
    PutHero({0, 0, 500}); // beyond the ground's mesh: no path, the car heads straight on
    SceneryBox("Post", {-0.6f, 1, 5.5f}, {0.2f, 2, 0.2f}, "SimpleStaticObject");
    Autopilot& autopilot = PoliceCar();
    autopilot.InitChase(car->MainRigidbody());
    // At 10 m/s the car covers at most about 3 m in the time allowed, so the post is seen from a
    // distance.
    car->MainRigidbody()->SetVelocity({0, 0, 10});
    ASSERT_TRUE(StepUntil([&] { return autopilot.SensorSeen(Sensor::Left); }, 0.3f));
    EXPECT_FALSE(autopilot.SensorSeen(Sensor::Right));
    EXPECT_FALSE(autopilot.SensorSeen(Sensor::RightBlocking));
    // The sensor is noticed during one step and steers in the next, so one more is needed before
    // the steer is read.
    Steps(1);
    EXPECT_GT(autopilot.LastSteer(), 0.4f) << "to the right";
}

TEST_F(AutopilotTest, TheRoadUnderACarPitchedByItsBrakingIsNotInTheWay)
{
    // Braking hard, the car dips its nose and its long boxes reach into the road ahead: that must neither lock
    // its steering (both blocking sensors) nor slow it (the front one). A stone on the road still counts.
    PutHero({0, 0, 400});
    Autopilot& autopilot = PoliceCar();
    autopilot.InitChase(car->MainRigidbody());
    Steps(1);
    // Four degrees about the sideways axis, nose down.
    car->transform().SetRotation(engine::Quaternion::Euler(4, 0, 0));
    car->MainRigidbody()->SetVelocity(car->transform().Forward() * 20.0f);
    Steps(1);
    const engine::BoxCollider& front = *autopilot.SensorBox(Sensor::Front);
    // The middle of the box's far lower edge, in the box's own space: half its height down and
    // half its length ahead. Turned into world space it must lie below the road at y = 0, or the
    // test would not cover the case it is for.
    const Vector3 farLowEdge = front.Center() + Vector3(0, -front.Size().y / 2, front.Size().z / 2);
    ASSERT_LT(front.transform().TransformPoint(farLowEdge).y, 0.0f) << "the box reaches into the road";
    // Checked over several steps, since the flags are renewed with each physics step.
    for (int step = 0; step < 3; ++step) {
        for (Sensor sensor : {Sensor::Front, Sensor::Left, Sensor::Right, Sensor::LeftBlocking, Sensor::RightBlocking})
            EXPECT_FALSE(autopilot.SensorSeen(sensor)) << "sensor " << static_cast<int>(sensor);
        Steps(1);
    }
    // Placed relative to the car, because the car has moved on by now; 9 m ahead is within the
    // front sensor's reach.
    SceneryBox("Stone", car->transform().TransformPoint({0, 0.6f, 9}), {0.6f, 1.2f, 0.6f}, "SimpleStaticObject");
    EXPECT_TRUE(StepUntil([&] { return autopilot.SensorSeen(Sensor::Front); }, 0.1f));
}

TEST_F(AutopilotTest, HeldAgainstAWallForThreeSecondsItBacksOutThenDrivesOnTurnedTheOtherWay)
{
    PutHero({0, 0, 30}, 180.0f); // the chase point 5 m before him: straight through the wall
    SceneryBox("Wall", {0, 1.5f, 6}, {20, 3, 1}, "SimpleStaticObject");
    Autopilot& autopilot = ChaseFromRest();
    ASSERT_TRUE(StepUntil([&] { return autopilot.IsStacked(); }, 10.0f));
    const float stuckAt = engine::Time::Now();
    struct Command {
        float time, throttle, steer;
    };
    std::vector<Command> commands;
    StepUntil([&] {
        // Recorded after each step, with the time since the car was found stuck. The last entry
        // comes from the step that ended the state.
        commands.push_back({engine::Time::Now() - stuckAt, autopilot.LastThrottle(), autopilot.LastSteer()});
        return !autopilot.IsStacked();
    }, 5.0f);
    ASSERT_FALSE(autopilot.IsStacked());
    EXPECT_EQ(autopilot.StackTimer(), 0.0f);
    EXPECT_EQ(autopilot.StackSteerSign(), 0) << "the next time it picks its side afresh";
    // Skip the step that saw it stuck (its commands were the chase's).
    ASSERT_GT(commands.size(), 2u);
    // Either side is allowed; what counts is that the reversing keeps to it and the way forwards
    // takes the opposite one.
    const float side = commands[1].steer;
    ASSERT_NE(side, 0.0f);
    float reversing = 0.0f;
    float forwards = 0.0f;
    for (std::size_t i = 1; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (c.throttle < 0.0f) {
            EXPECT_EQ(c.throttle, -1.0f);
            EXPECT_EQ(c.steer, side);
            // Any forward time counted before a reversing step would mean that the two phases were
            // mixed.
            EXPECT_EQ(forwards, 0.0f) << "forwards only at the end, at " << c.time;
            reversing += Step;
        } else {
            EXPECT_EQ(c.throttle, 1.0f);
            EXPECT_EQ(c.steer, -side);
            forwards += Step;
        }
    }
    // Two seconds back and one forwards. The tolerance of 0.1 s takes up the steps at the edges
    // that were skipped or counted extra.
    EXPECT_NEAR(reversing, 2.0f, 0.1f);
    EXPECT_NEAR(forwards, 1.0f, 0.1f);
}

TEST_F(AutopilotTest, MovingAtThreeKilometresAnHourOrMoreRestartsTheStuckCount)
{
    PutHero({0, 0, 30}, 180.0f); // the chase point 5 m before him: straight through the wall
    SceneryBox("Wall", {0, 1.5f, 6}, {20, 3, 1}, "SimpleStaticObject");
    Autopilot& autopilot = ChaseFromRest();
    // Two of the three seconds needed, so a count that was not restarted would run out one second
    // later.
    ASSERT_TRUE(StepUntil([&] { return autopilot.StackTimer() >= 2.0f; }, 10.0f));
    // A bump backs the car off the wall for a moment.
    car->MainRigidbody()->SetVelocity(car->transform().Forward() * -3.0f);
    // 3 m/s is 10.8 km/h, well above the limit of 3, so one step has to clear the count.
    Steps(1);
    EXPECT_EQ(autopilot.StackTimer(), 0.0f);
    EXPECT_FALSE(StepUntil([&] { return autopilot.IsStacked(); }, 2.0f))
        << "two slow spells of two seconds are not three seconds stuck";
    // Held against the wall again, the car does get stuck in the end: the bump restarts the count
    // but does not switch it off.
    EXPECT_TRUE(StepUntil([&] { return autopilot.IsStacked(); }, 3.0f));
}

TEST_F(AutopilotTest, AnAutopilotWithoutAgentOrSensorsSaysSoOnceAndStillDrivesAtItsTarget)
{
    PutHero({0, 0, 200});
    DrivableCar& policeCar =
        *Game::GlobalComponent::PoolManager::Instance().GetFromPool<DrivableCar>(
            *engine::Resources::LoadPrototype("Prefabs/Traffic/PoliceCar"), Vector3::Zero());
    car = &policeCar;
    // Capturing starts before the component is added, because the warning comes while it is being
    // added.
    engine::LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("BareAutopilot");
    // The false keeps the new object's local position, so it sits at the car's own origin.
    bare->transform().SetParent(&car->transform(), false);
    Autopilot* autopilot = bare->AddComponent<Autopilot>();
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The full text is compared, so a change to the message has to be made here as well.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Autopilot template 'BareAutopilot' has no navigation agent and not all five sensor boxes: its car drives straight at its target and does not see what is in its way"))
        << log.Entries().front().message;
    autopilot->InitChase(car->MainRigidbody());
    Steps(100);
    EXPECT_TRUE(autopilot->IsWorking());
    EXPECT_GT(car->transform().Position().z, 30.0f);
    // The hero is straight ahead at x = 0, so without a path to follow the car should hardly leave
    // that line.
    EXPECT_LT(std::abs(car->transform().Position().x), 1.0f) << "straight at the hero";
    // Still one after a hundred steps: the warning belongs to the setup and is not repeated while
    // driving.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
