// The city's tank from its template, taken from the pool on flat ground and driven from the virtual axes: the
// skid-steered turn on the spot, the brake before reversing and the reversing limit, the idle hold on a slope,
// people it runs over, its engine once switched off, a police tank's crew, and templates that lack a part.
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DrivableTank.h"
#include "src/vehicles/TankController.h"
#include "src/vehicles/guns/AutoPilotGunController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace {

using engine::Vector3;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankController;

// Tests take a tank with Tank(), let Driven() settle it and seat the driver, then steer it through
// the virtual axes and step the physics. The axes are the only input, and they keep their value
// until they are set again.
class TankTest : public VehicleTestWorld {
protected:
    ~TankTest() override
    {
        // Both axes go back to zero so that a value left by one test cannot drive the tank of the
        // next. A derived destructor runs before its base's, so the world is still there.
        Axis(TankController::ThrottleAxeName, 0.0f);
        Axis(TankController::SteerAxeName, 0.0f);
    }
    DrivableTank& Tank(const Vector3& at = {0, 0, 0}, float heading = 0.0f, const char* name = "Prefabs/Vehicles/Tank")
    {
        return Pooled<DrivableTank>(name, at, heading);
    }
    // Settled on its tracks, then driven.
    TankController& Driven(DrivableTank& tank)
    {
        Steps(50);
        // The controller is asked for only after Drive, since a tank that nobody drives may have
        // none.
        tank.Drive(driver);
        auto* controller = dynamic_cast<TankController*>(tank.Controller());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static float Yaw(const DrivableTank& tank) { return tank.transform().EulerAngles().y; }
    static float ForwardSpeed(const DrivableTank& tank)
    {
        // The sign tells the direction: a tank facing +z with velocity (0, 0, -2) gives -2, so
        // reversing is negative and sideways sliding does not count.
        const engine::Rigidbody* body = tank.MainRigidbody();
        return Vector3::Dot(body->Velocity(), tank.transform().Forward());
    }
};

// The tracks must run against each other: the first wheel of each side stands for its track, and
// the hull has to turn while hardly leaving its place.
TEST_F(TankTest, FullSteeringWithoutThrottleTurnsTheTankOnTheSpot)
{
    DrivableTank& tank = Tank();
    Driven(tank);
    const Vector3 start = tank.transform().Position();
    Axis(TankController::SteerAxeName, 1.0f);
    Steps(100);
    EXPECT_GT(tank.WheelCollidersLeft.front()->Rpm(), 0.0f) << "the left track runs forwards";
    EXPECT_LT(tank.WheelCollidersRight.front()->Rpm(), 0.0f) << "the right track runs backwards";
    // Brings the yaw into 0 to 360 so a left turn cannot pass for a right one: 45 stays 45, while
    // -30 becomes 330 and fails the upper bound.
    const float turned = std::fmod(Yaw(tank) + 360.0f, 360.0f);
    EXPECT_GT(turned, 20.0f) << "it turns right";
    EXPECT_LT(turned, 180.0f);
    const Vector3 moved = tank.transform().Position() - start;
    // Height is left out, so movement on the suspension does not count as leaving the spot.
    EXPECT_LT(Vector3(moved.x, 0, moved.z).Magnitude(), 1.0f) << "on the spot";
}

TEST_F(TankTest, PullingBackWhileRollingForwardBrakesFirstAndReversesOnlyBelowRpm50)
{
    DrivableTank& tank = Tank();
    TankController& controller = Driven(tank);
    Axis(TankController::ThrottleAxeName, 1.0f);
    // Well above the reversing threshold, so that the wheels are still over it after the first
    // step of pulling back.
    ASSERT_TRUE(StepUntil([&] { return tank.WheelCollidersLeft.front()->Rpm() > 150.0f; }, 10.0f));
    Axis(TankController::ThrottleAxeName, -1.0f);
    Steps(1); // the controller reads the pull back
    ASSERT_GT(tank.WheelCollidersLeft.front()->Rpm(), TankController::SpeedToReversing);
    EXPECT_FALSE(controller.Reversing()) << "not while the wheels still turn forwards";
    // The brake is checked one step after the pull back was read, while the tank still rolls
    // forwards, so this is braking and not yet reversing.
    Steps(1);
    for (const auto& wheel : tank.WheelCollidersLeft)
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), controller.BrakeTorque) << "the full brake, the throttle all back";
    EXPECT_GT(ForwardSpeed(tank), 0.0f);
    // Both conditions are needed: the flag shows that the controller changed over, the negative
    // speed that the tank really backs up.
    EXPECT_TRUE(StepUntil([&] { return controller.Reversing() && ForwardSpeed(tank) < -0.5f; }, 5.0f));
    EXPECT_FLOAT_EQ(tank.WheelCollidersLeft.front()->BrakeTorque(), 0.0f) << "no brake while reversing";
}

TEST_F(TankTest, ReversingIsHeldAtSpeed30)
{
    DrivableTank& tank = Tank();
    TankController& controller = Driven(tank);
    Axis(TankController::ThrottleAxeName, -1.0f);
    float fastest = 0.0f;
    // The peak over the whole run is kept, so a brief overshoot in the middle fails too, which the
    // final speed alone would not show.
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        fastest = std::max(fastest, controller.TankSpeed());
    }
    EXPECT_TRUE(controller.Reversing());
    // TankSpeed is in display units and the body's velocity in metres per second, so the 5 is
    // divided by the multiplier before the two are compared.
    EXPECT_LT(ForwardSpeed(tank), -5.0f / TankController::ToShowSpeedMultipler) << "it backs up";
    EXPECT_GT(fastest, 25.0f) << "up to the limit";
    EXPECT_LT(fastest, TankController::MaxReversingSpeed + 3.0f) << "and not past it";
}

TEST_F(TankTest, AnIdleTankHoldsOnASlopeWithAFifthOfItsBrake)
{
    engine::BoxCollider& slope = SceneryBox("Slope", {0, 2, 0}, {30, 1, 60}, "Terrain");
    // The tilt is about x and the tank's heading is 0, so the slope runs along its length, the way
    // its tracks could roll.
    slope.transform().SetRotation(engine::Quaternion::Euler(-10, 0, 0));
    DrivableTank& tank = Tank({0, 4.5f, 0});
    TankController& controller = Driven(tank);
    Steps(100); // settled on the slope after its drop
    const Vector3 held = tank.transform().Position();
    Steps(250);
    EXPECT_LT((tank.transform().Position() - held).Magnitude(), 0.2f) << "it does not roll down";
    // The idle brake is the full torque divided by the reducer; with a reducer of 5, a full brake
    // of 1000 would leave 200 on each wheel.
    for (const auto& wheel : tank.WheelCollidersLeft)
        EXPECT_FLOAT_EQ(wheel->BrakeTorque(), controller.BrakeTorque / TankController::SmoothBrakeTorqueReducer);
    // The throttle stays at zero, so steering alone must release the hold; otherwise an idle tank
    // could not turn on the spot.
    Axis(TankController::SteerAxeName, 1.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(tank.WheelCollidersLeft.front()->BrakeTorque(), 0.0f) << "steering lets the brake go";
}

// The collision is built by hand and passed straight to OnCollisionEnter, which fixes the closing
// speed exactly. The cases put the limit for harm somewhere above 3 m/s and no higher than 10.
TEST_F(TankTest, RunningIntoAPersonDealsHim100CollisionDamage)
{
    struct Case {
        const char* name;
        float closing; // m/s
        bool fallen;   // he fell as a ragdoll in this very contact, his own object switched off
        float damage;
    };
    for (const Case& c : {Case{"fast", 10.0f, false, DrivableTank::CrushDamage},
                          Case{"fast, fallen at once", 10.0f, true, DrivableTank::CrushDamage},
                          Case{"a nudge", 3.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.name);
        DrivableTank& tank = Tank();
        // The steps come before the person exists and none follow, so physics adds no contact of
        // its own and the handmade one is all he receives.
        Steps(2);
        engine::GameObject* person = engine::GameObject::Create("Pedestrian");
        person->transform().SetPosition({0, 1, 4});
        person->SetLayer(engine::Layers::NameToLayer("Character"));
        auto* collider = person->AddComponent<engine::CapsuleCollider>();
        auto* status = person->AddComponent<Game::NPC::BaseStatusNPC>();
        // Health is set high so that the damage does not use it up: the loss read below is then
        // the full amount dealt.
        status->Health.Setup(300.0f, 300.0f);
        engine::Collision hit;
        hit.collider = collider;
        // The tank faces +z and the person stands ahead of it, so a velocity towards -z means that
        // the two are closing.
        hit.relativeVelocity = {0, 0, -c.closing};
        hit.contacts.push_back({{0, 1, 3.5f}, {0, 0, -1}, 0.0f, nullptr, collider});
        // Switched off before the hit is handed over, so the tank must still reach his status on
        // an inactive object.
        if (c.fallen)
            person->SetActive(false);
        tank.OnCollisionEnter(hit);
        EXPECT_FLOAT_EQ(300.0f - status->Health.Current, c.damage);
        // Person and tank are both cleared away, so the next case starts with fresh health and no
        // second tank at the origin.
        engine::Object::DestroyImmediate(person);
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&tank);
    }
}

// The throttle stays fully forward to the end, so the engine has every reason to start again and
// only the switched-off state keeps it silent.
TEST_F(TankTest, ATankKeepsItsEngineOffOnceDisabled)
{
    DrivableTank& tank = Tank();
    TankController& controller = Driven(tank);
    Axis(TankController::ThrottleAxeName, 1.0f);
    Steps(20);
    EXPECT_TRUE(controller.EngineRunningAudioSource->IsPlaying());
    EXPECT_TRUE(controller.HeavyExhaustEmitting());
    controller.DisableEngine();
    // Measured right after the switch-off, to compare with the speed once the tank has rolled for
    // a while.
    const float speed = ForwardSpeed(tank);
    Steps(150);
    EXPECT_FALSE(controller.EngineEnabled()) << "the base step does not start it again";
    EXPECT_FALSE(controller.EngineRunningAudioSource->IsPlaying());
    EXPECT_FALSE(controller.HeavyExhaustEmitting());
    EXPECT_FALSE(controller.NormalExhaustEmitting());
    EXPECT_LT(ForwardSpeed(tank), speed) << "it rolls out";
}

// Walks one tank through its states: no autopilot, autopilot aboard, crew killed, crew out. Either
// flag alone opens the tank, which is why the first is cleared before the second is set.
TEST_F(TankTest, APoliceTankOpensOnlyOnceItsCrewGotOutOrWasKilled)
{
    DrivableTank& tank = Tank({0, 0, 0}, 0.0f, "Prefabs/Traffic/PoliceTank");
    Steps(2);
    EXPECT_TRUE(tank.IsAbleToEnter()) << "empty, without an autopilot";
    engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Traffic/CopAutopilot");
    ASSERT_NE(prototype, nullptr);
    auto* autopilot = Game::GlobalComponent::PoolManager::Instance().GetFromPool<Game::Vehicle::Autopilot>(*prototype);
    // Parenting is all that ties the crew to the tank here; no call tells the tank about them.
    autopilot->transform().SetParent(&tank.transform(), false);
    EXPECT_FALSE(tank.IsAbleToEnter()) << "its crew sits in it";
    autopilot->DriverWasKilled = true;
    EXPECT_TRUE(tank.IsAbleToEnter());
    autopilot->DriverWasKilled = false;
    autopilot->DriverExit = true;
    EXPECT_TRUE(tank.IsAbleToEnter());
}

// Builds bare tanks that lack the curve, the wheels or both, and expects one error for each that
// names exactly what is absent, then a tank that refuses the driver.
TEST_F(TankTest, ATemplateWithoutTorqueCurveOrWheelGroupsSaysSoAtLoadAndStaysParked)
{
    engine::GameObject* controllers = engine::Resources::LoadPrototype("Prefabs/Vehicles/TankController");
    ASSERT_NE(controllers, nullptr);
    // The curve is emptied on a copy, so the shared prototype keeps its own for the other case and
    // for later tests.
    engine::GameObject* flat = engine::GameObject::Instantiate(*controllers);
    flat->SetActive(false);
    flat->GetComponent<TankController>()->EngineTorqueCurve.SetKeys({});
    struct Case {
        const char* name;
        bool curve, wheels;
        const char* message;
    };
    for (const Case& c : {Case{"NoCurve", false, true, "no torque curve"},
                          Case{"NoWheels", true, false, "not both wheel groups"},
                          Case{"Neither", false, false, "no torque curve and no wheel groups"}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        engine::GameObject* bare = engine::GameObject::Create(c.name);
        // Inactive while it is put together: the check at load must see the finished tank, and it
        // runs when the object is switched on below.
        bare->SetActive(false);
        bare->AddComponent<engine::Rigidbody>();
        auto* tank = bare->AddComponent<DrivableTank>();
        tank->VehicleControllerPrefab = c.curve ? controllers : flat;
        // One wheel on each side is enough to count as a group; without this step both lists stay
        // empty.
        if (c.wheels)
            for (auto* side : {&tank->WheelCollidersLeft, &tank->WheelCollidersRight}) {
                engine::GameObject* wheel = engine::GameObject::Create("Wheel");
                wheel->transform().SetParent(&bare->transform(), false);
                side->emplace_back(wheel->AddComponent<engine::WheelCollider>());
            }
        bare->SetActive(true);
        // Exactly one, so a tank lacking both parts reports them in a single message and not in
        // two.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        const std::string said =
            std::string("Tank template '") + c.name + "' has " + c.message + ": it stays parked and nobody can get in";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, said))
            << log.Entries().front().message;
        EXPECT_FALSE(tank->CanDrive());
        EXPECT_FALSE(tank->IsAbleToEnter());
        tank->Drive(driver);
        // Drive must leave no controller behind, since a refused tank has nothing to drive with.
        EXPECT_EQ(tank->Controller(), nullptr);
    }
}

// Checks the real templates for the parts that the previous test leaves out, and for the tower,
// gun and exhaust points.
TEST_F(TankTest, TheCitysTanksHaveEverythingTheyDriveWith)
{
    for (const char* name : {"Prefabs/Vehicles/Tank", "Prefabs/Traffic/PoliceTank"}) {
        SCOPED_TRACE(name);
        // Capturing starts before the tank is taken, since the complaint about absent parts comes
        // at load.
        engine::LogCapture log;
        DrivableTank& tank = Tank({0, 0, 0}, 0.0f, name);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_TRUE(tank.CanDrive());
        // Each wheel collider needs a visible wheel to go with it, so the two lists of a side must
        // be equally long.
        EXPECT_EQ(tank.WheelCollidersLeft.size(), tank.WheelTransformLeft.size());
        EXPECT_EQ(tank.WheelCollidersRight.size(), tank.WheelTransformsRight.size());
        EXPECT_TRUE(tank.Tower && tank.MainGun && tank.MainGunOut && tank.ExhaustGasPoint);
        EXPECT_TRUE(tank.GunController);
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&tank);
    }
    // The top star's police drivers carry the gun a police tank fires by itself.
    auto& driver = Pooled<Game::Vehicle::Autopilot>("Prefabs/Traffic/TankCopAutopilot");
    const auto* gun = driver.gameObject().GetComponentInChildren<Game::Vehicle::AutoPilotGunController>();
    ASSERT_NE(gun, nullptr);
    // The gun must point to the autopilot of this very copy, not to the one in the template it was
    // made from.
    EXPECT_EQ(gun->m_AutoPilot.Get(), &driver);
}

} // namespace
