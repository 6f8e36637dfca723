/*
 * Cars are placed in a stepped physics world and checked for how they answer the stick: pull and
 * gears, steering, brakes, sounds, doors and water. Most tests let a car settle, seat the driver,
 * hold an axis at a value, advance a counted number of steps and then read the car, its controller
 * or its audio sources. The controller belongs to the car from Drive until GetOut, so anything
 * read through it has to be fetched after boarding. An axis value stays in force over the
 * following steps until a test sets it again, so phases such as pull, brake and reverse are
 * written as successive axis settings.
 */
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/CarController.h"
#include "src/character/WaterSensor.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

using Game::Vehicle::CarController;
using Game::Vehicle::DrivableCar;
using engine::Vector3;

namespace {

class CarDrivingTest : public VehicleTestWorld {
protected:
    // The car on its wheels, driven by the hero stand-in.
    DrivableCar& DrivenCar(float heading = 0.0f)
    {
        DrivableCar& car = Car({0, 0, 0}, heading);
        // The suspension comes to rest before anyone boards, so the speeds, pitches and headings
        // that the tests measure start from a standing car.
        Steps(50);
        car.Drive(driver);
        return car;
    }
    static CarController& ControllerOf(const DrivableCar& car)
    {
        // Needs a car that is being driven by a CarController. Controller() is null once the
        // driver has got out, and the cast result is dereferenced here without a test.
        return *dynamic_cast<CarController*>(car.Controller());
    }
    // The tests compare this result with the clip of a source by pointer, so they rely on Load
    // giving the same object for the same path.
    static std::shared_ptr<engine::AudioClip> Clip(const char* path) { return engine::Resources::Load<engine::AudioClip>(path); }
    static float Heading(const DrivableCar& car)
    {
        // Degrees away from +z, positive towards +x: a forward of (0, 0, 1) gives 0 and (1, 0, 0)
        // gives 90, so a right turn from heading 0 reads as positive.
        const Vector3 f = car.transform().Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

} // namespace

TEST_F(CarDrivingTest, AParkedCarSettlesOnItsFourWheels)
{
    DrivableCar& car = Car();
    Steps(100);
    for (auto* wheel : car.gameObject().GetComponentsInChildren<engine::WheelCollider>())
        EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_LT(car.MainRigidbody()->Velocity().Magnitude(), 0.05f);
    // The body rides on the suspension, clear of the road.
    EXPECT_GT(car.GetVehicleStatus()->GetComponent<engine::Collider>()->GetBounds().Min().y, 0.1f);
}

TEST_F(CarDrivingTest, DriveTakesOneControllerAndGetOutGivesItBackAfterTheDoor)
{
    DrivableCar& car = Car();
    Steps(10);
    car.Drive(driver);
    CarController* controller = dynamic_cast<CarController*>(car.Controller());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->transform().Parent(), &car.transform());
    EXPECT_TRUE(controller->IsInitialized);
    ASSERT_NE(controller->Specific(), nullptr);
    EXPECT_EQ(controller->Specific()->Name, Game::Vehicle::VehicleList::CityCar);
    EXPECT_NE(controller->PlayerSkeleton(), nullptr);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Game::Faction::Player);
    // Driving it again changes nothing.
    car.Drive(driver);
    // A second Drive by the same driver must neither swap the controller nor report another entry,
    // hence the same pointer and still one event.
    EXPECT_EQ(car.Controller(), controller);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].in);

    car.GetOut();
    // Getting out works in two stages: the car lets go of its controller at once, but the
    // controller's object stays active and the exit event waits until the door is done.
    EXPECT_EQ(car.Controller(), nullptr);
    EXPECT_EQ(car.GetVehicleStatus()->Faction, Game::Faction::NoneFaction);
    // The controller goes back once the door has swung shut.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(controller->gameObject().ActiveSelf());
    Steps(30); // the door swings for half a second
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].in);
    EXPECT_EQ(events[1].vehicle, &car);
    // Going back to the pool deactivates the object rather than destroying it, which is why the
    // old pointer can still be asked.
    EXPECT_FALSE(controller->gameObject().ActiveSelf());
}

TEST_F(CarDrivingTest, WithADoorAnimationTheControllerGoesBackOnlyOnceTheDoorHasShut)
{
    DrivableCar& car = Car();
    Steps(10);
    car.Drive(driver);
    auto* controller = car.Controller();
    auto* data = dynamic_cast<Game::Vehicle::CarSpecific*>(controller->Specific());
    // The animator is added after Drive, to the model data the controller already holds, so that
    // the get-out finds a door animation to wait for.
    data->CarAnimator = data->gameObject().AddComponent<engine::Animator>();
    car.GetOut();
    EXPECT_EQ(car.Controller(), nullptr);
    EXPECT_EQ(events.size(), 1u);
    // The template's "GetOutAnimationTime" is 0.5 s.
    Steps(20);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(controller->gameObject().ActiveSelf());
    // Twenty steps fall short of the half second and thirty pass it, so the return is pinned
    // between the two checks.
    Steps(10);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(controller->gameObject().ActiveSelf());
}

TEST_F(CarDrivingTest, FullThrottleDrivesForwardAndNoFurtherThanTheTopSpeed)
{
    DrivableCar& car = DrivenCar();
    Axis("Vertical", 1.0f);
    Steps(150);
    // Speed() is in km/h, so this asks for a little over 8 m/s.
    EXPECT_GT(car.Speed(), 30.0f);
    EXPECT_GT(car.transform().Position().z, 10.0f);
    EXPECT_NEAR(car.transform().Position().x, 0.0f, 0.5f);
    EXPECT_GT(ControllerOf(car).CurrentGear(), 1);
    Steps(500);
    // Past the top speed (100 km/h) the pull stops; the car stays about there (still on the 800 m ground).
    ASSERT_LT(car.transform().Position().z, 390.0f);
    // The lower bound shows that the car holds its pace after the pull stops, the upper one that
    // it does not run on far past 100.
    EXPECT_GT(car.Speed(), 80.0f);
    EXPECT_LT(car.Speed(), 110.0f);
}

// A jolt that throws one side up (a kerb taken at speed, or a knock from the side) must die away under the
// driver's anti-roll: the car comes to rest on its wheels within a second or so, not rocking on.
TEST_F(CarDrivingTest, AJoltedCarStopsRockingUnderItsDriver)
{
    struct Case {
        const char* name;
        bool kerb;        // driven up a kerb at an angle, else knocked about its forward axis on the flat
        float rollKick;   // radians a second
    };
    for (const Case c : {Case{"knocked", false, 4.0f}, Case{"up a kerb", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // The slab is 60 m deep and centred on z = 60, so its near edge lies at z = 30, with its
        // top 0.15 m above the road. Meeting it at 30 degrees lifts one side before the other.
        if (c.kerb)
            SceneryBox("Pavement", {0, 0.075f, 60}, {200, 0.15f, 60}, "Terrain");
        // As traffic and the hero get it: the city's car from its pool.
        DrivableCar& car = PooledCar({0, 0, 0}, c.kerb ? 30.0f : 0.0f);
        Steps(50);
        car.Drive(driver);
        engine::Rigidbody& body = *car.MainRigidbody();
        if (c.kerb) {
            Axis("Vertical", 1.0f);
            // The car's origin is now a metre past the edge, so the climb is under way when the
            // throttle is released.
            ASSERT_TRUE(StepUntil([&] { return car.transform().Position().z > 31.0f; }, 10.0f)) << "never reached the kerb";
            EXPECT_GT(body.Velocity().Magnitude(), 10.0f);
            Axis("Vertical", 0.0f);
        } else {
            // Spin about the forward axis is pure roll, with no pitch or yaw mixed in.
            body.SetAngularVelocity(car.transform().Forward() * c.rollKick);
        }
        Steps(75);
        // The peak over 25 steps is taken because a rocking car passes through zero speed at the
        // end of each swing, where a single reading could look like rest.
        float roll = 0.0f, rise = 0.0f;
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            // Projecting the spin on the forward axis leaves out yaw and pitch, and the absolute
            // value counts rolls to either side.
            roll = std::max(roll, std::abs(Vector3::Dot(body.AngularVelocity(), car.transform().Forward())));
            rise = std::max(rise, std::abs(body.Velocity().y));
        }
        EXPECT_LT(roll, 0.2f) << "still rocking";
        EXPECT_LT(rise, 0.2f) << "still bouncing";
        // A car lying still on its roof would pass the two rate checks. A dot product of 0.99
        // allows a tilt of about 8 degrees.
        EXPECT_GT(Vector3::Dot(car.transform().Up(), Vector3::Up()), 0.99f) << "not back on its wheels";
        // Both cases start at the origin, so this car has to be gone before the next one is
        // placed.
        car.GetOut();
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&car.gameObject());
    }
}

TEST_F(CarDrivingTest, ReverseIsLimitedToHalfTheTopSpeed)
{
    DrivableCar& car = DrivenCar();
    Axis("Vertical", -1.0f);
    Steps(1000);
    // Speed is negative in reverse. Half of the 100 km/h top speed is 50, and the window from -30
    // to -58 leaves room for the approach and some overshoot.
    EXPECT_LT(car.Speed(), -30.0f);
    EXPECT_GT(car.Speed(), -58.0f);
    EXPECT_LT(car.transform().Position().z, -20.0f);
}

TEST_F(CarDrivingTest, ThrottleAgainstTheMotionBrakesAndLightsTheTaillights)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    const auto& lights = dynamic_cast<Game::Vehicle::CarSpecific*>(controller.Specific())->Taillights;
    ASSERT_FALSE(lights.empty());
    Axis("Vertical", 1.0f);
    Steps(150);
    EXPECT_FALSE(controller.IsBraking());
    EXPECT_FALSE(lights[0]->ActiveSelf());
    const float fast = car.Speed();
    // The car is still rolling forward, so the same stick position that would reverse a standing
    // car has to brake this one.
    Axis("Vertical", -1.0f);
    Steps(2);
    EXPECT_TRUE(controller.IsBraking());
    EXPECT_TRUE(lights[0]->ActiveSelf());
    Steps(100);
    EXPECT_LT(car.Speed(), fast * 0.5f);
}

TEST_F(CarDrivingTest, SteeringTurnsTheCarTowardsTheStick)
{
    struct Case {
        float steer;
        // Multiplying by the sign lets one comparison serve both directions: a heading of -15
        // after steering left becomes 15, which is above 10.
        float sign;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}}) {
        SCOPED_TRACE(c.steer);
        DrivableCar& car = DrivenCar();
        Axis("Vertical", 1.0f);
        // The car needs some way on first, since turned wheels do not change the heading of a
        // standing car.
        Steps(60);
        Axis("Horizontal", c.steer);
        Steps(50);
        EXPECT_GT(Heading(car) * c.sign, 10.0f);
        // The stick is centred and the car switched off because the next case starts on the same
        // spot and would otherwise inherit the throttle and an obstacle.
        Axis("Horizontal", 0.0f);
        Axis("Vertical", 0.0f);
        car.gameObject().SetActive(false);
    }
}

TEST_F(CarDrivingTest, AnUpShiftHalvesThePullWhichThenRecovers)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    Axis("Vertical", 1.0f);
    int gear = controller.CurrentGear();
    int shifts = 0;
    float recovered = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // Single steps are needed: the pull starts to recover straight after a shift, so the
        // halved value has to be read in the step that changed gear.
        Steps(1);
        if (controller.CurrentGear() > gear) {
            ++shifts;
            EXPECT_NEAR(controller.GearEffect(), 0.5f, 0.02f);
        } else if (shifts > 0) {
            // Values before the first shift are left out, as they would say nothing about
            // recovery.
            recovered = std::max(recovered, controller.GearEffect());
        }
        gear = controller.CurrentGear();
    }
    EXPECT_GE(shifts, 3);
    EXPECT_GT(recovered, 0.6f);
}

TEST_F(CarDrivingTest, NobodyGetsInAtTwentyMetresASecondOrFaster)
{
    struct Case {
        Vector3 velocity;
        bool able;
        float kmh;
    };
    DrivableCar& car = Car();
    Steps(20);
    car.MainRigidbody()->SetKinematic(true);
    // The last case tells total speed from forward speed: (12, 0, 16) has a length of 20 m/s and
    // is refused, although its forward part is just 16 m/s, or 57.6 km/h.
    for (const Case c : {Case{{0, 0, 19.9f}, true, 71.64f}, Case{{0, 0, -20.0f}, false, -72.0f},
                         Case{{12, 0, 16}, false, 57.6f}}) {
        SCOPED_TRACE(c.kmh);
        car.MainRigidbody()->SetKinematic(false);
        // No step follows, so both readings see exactly this velocity, untouched by friction or
        // gravity.
        car.MainRigidbody()->SetVelocity(c.velocity);
        EXPECT_EQ(car.IsAbleToEnter(), c.able);
        // Signed, along the car's forward.
        EXPECT_NEAR(car.Speed(), c.kmh, 0.01f);
    }
}

TEST_F(CarDrivingTest, TheEngineNoteClimbsThroughEachGearWithinItsBandAndFallsOffTheThrottle)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    ASSERT_TRUE(controller.EngineAudioSource);
    engine::AudioSource& engine = *controller.EngineAudioSource;
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_EQ(engine.Clip(), Clip("Sounds/Vehicles/CarEngine"));
    EXPECT_FLOAT_EQ(engine.Pitch(), CarController::StartPitch);
    struct Band {
        // The extremes start inverted, so the first pitch sampled in a gear replaces both of them.
        float low = 10.0f, high = 0.0f;
    };
    // Gears index this list directly and gear 0 exists, so it needs one more entry than there are
    // gears.
    std::vector<Band> bands(CarController::GearsCount + 1);
    Axis("Vertical", 1.0f);
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        const int gear = controller.CurrentGear();
        const float pitch = engine.Pitch();
        // The bands: 0.4 to 1.5 in neutral and first gear, 0.45 to 2 above (the model has no pitch offset).
        EXPECT_GE(pitch, gear > 1 ? 0.45f : 0.4f - 1e-4f) << "gear " << gear;
        EXPECT_LE(pitch, gear > 1 ? 2.0f : 1.5f) << "gear " << gear;
        bands[static_cast<std::size_t>(gear)].low = std::min(bands[static_cast<std::size_t>(gear)].low, pitch);
        bands[static_cast<std::size_t>(gear)].high = std::max(bands[static_cast<std::size_t>(gear)].high, pitch);
    }
    // With gear 4 reached, the loop below has at least gears 2 and 3 to check. The current gear is
    // left out because the car may have only just entered it.
    ASSERT_GE(controller.CurrentGear(), 4);
    for (int gear = 2; gear < controller.CurrentGear(); ++gear)
        EXPECT_GT(bands[static_cast<std::size_t>(gear)].high - bands[static_cast<std::size_t>(gear)].low, 0.1f)
            << "the note climbs in gear " << gear;
    // The top gear's volume is the loudest.
    EXPECT_GT(engine.Volume(), 0.8f);

    const float revving = engine.Pitch();
    Axis("Vertical", 0.0f);
    Steps(50);
    EXPECT_TRUE(controller.ReducePitch());
    EXPECT_LT(engine.Pitch(), revving - 0.2f);
}

TEST_F(CarDrivingTest, EachGearChangeClunksAndReverseRunsInGearZero)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    auto& pool = Game::GlobalComponent::PoolManager::Instance();
    std::vector<engine::AudioSource*> playing(16);
    auto clunking = [&] {
        // The pool fills the span from the front and returns how many entries it wrote. The
        // remaining slots may still be null, so the search must stop at n.
        const int n = pool.GetItemInUse(std::span<engine::AudioSource*>(playing));
        return std::any_of(playing.begin(), playing.begin() + n, [](const engine::AudioSource* s) {
            return s->Clip() == Clip("Sounds/Vehicles/GearShift");
        });
    };
    Axis("Vertical", 1.0f);
    int gear = controller.CurrentGear(), shifts = 0;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        // Unlike the up-shift test, this counts a change in either direction, and the clunk is
        // looked for within the same step.
        if (controller.CurrentGear() != gear) {
            ++shifts;
            EXPECT_TRUE(clunking()) << "into gear " << controller.CurrentGear();
        }
        gear = controller.CurrentGear();
    }
    EXPECT_GE(shifts, 3);

    // Braking to a stop and reversing: gear 0 once the car rolls backwards.
    Axis("Vertical", -1.0f);
    // One held stick covers both phases: it brakes while the car rolls forward, then drives it
    // backwards.
    Steps(400);
    EXPECT_LT(car.Speed(), -5.0f);
    EXPECT_EQ(controller.CurrentGear(), 0);
}

TEST_F(CarDrivingTest, BrakingFastSquealsWithTheLightsOnAndStopsSquealingWhenSlow)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    ASSERT_TRUE(controller.BrakeAudioSource);
    engine::AudioSource& brake = *controller.BrakeAudioSource;
    const auto& lights = dynamic_cast<Game::Vehicle::CarSpecific*>(controller.Specific())->Taillights;
    Axis("Vertical", 1.0f);
    Steps(150);
    EXPECT_FALSE(brake.IsPlaying());
    Axis("Vertical", -1.0f);
    Steps(2);
    EXPECT_TRUE(brake.IsPlaying());
    EXPECT_EQ(brake.Clip(), Clip("Sounds/Vehicles/BrakeSqueal"));
    EXPECT_TRUE(brake.Loop());
    EXPECT_TRUE(lights[0]->ActiveSelf());
    // Slower than the first gear's span the squeal stops; the lights stay while braking.
    for (int i = 0; i < 300 && car.Speed() > controller.SpeedToNextGear(); ++i)
        Steps(1);
    // The loop ends as soon as the speed is down to the first gear's span, or after 300 steps. Two
    // more steps let the controller act on that speed.
    Steps(2);
    EXPECT_FALSE(brake.IsPlaying());
    Axis("Vertical", 0.0f);
    Steps(2);
    EXPECT_FALSE(lights[0]->ActiveSelf());
}

TEST_F(CarDrivingTest, WaterStopsTheEngineOnlyWhileTheCarIsDeepInIt)
{
    DrivableCar& car = DrivenCar();
    CarController& controller = ControllerOf(car);
    engine::GameObject* river = &WaterVolume("River", {0, 1.5f, 0}, {20, 10, 20});
    car.CurrentDriver = engine::GameObject::Create("StandIn")->AddComponent<Game::Vehicle::DriverStatus>();
    Steps(30);
    ASSERT_TRUE(car.DeepInWater);
    EXPECT_FALSE(controller.EngineEnabled());
    EXPECT_GT(heard->drownings, 0) << "the achievements hear of the drowning vehicle";
    // The river is moved and the car stays put, so the engine coming back shows that the stop
    // lasts no longer than the water.
    river->transform().SetPosition({0, 1.5f, 100});
    Steps(30);
    EXPECT_FALSE(car.WaterSensor->InWater());
    EXPECT_TRUE(controller.EngineEnabled());
}
