// The city's helicopter from its pool on flat ground, flown by a driver without a hero or camera: the blades'
// wind-up before it lifts, the climb's brake and ceiling, the stick's tilt and push, what leaving it on the
// ground and in the air does (and boarding or leaving again before the timed step), the pilot's guns, sinking
// in water, and a template without blades.
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableHelicopter.h"
#include "src/vehicles/HelicopterController.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/guns/HelicopterGunController.h"
#include "src/weapons/RangedWeapon.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace {

using engine::Vector3;
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;

// Taken from the controller, so the tests press the same axis that it reads.
constexpr const char* Climb = HelicopterController::VerticalMovementAxisName;

// The helpers build on one another: Helicopter gives a parked machine, Boarded adds the pilot and
// waits out the boarding, and Hovering takes it into the air. They return references, and ASSERT
// macros need a function returning void, so their checks are EXPECTs.
class HelicopterTest : public VehicleTestWorld {
protected:
    DrivableHelicopter& Helicopter(const Vector3& at = {0, 0, 0})
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype("Prefabs/Vehicles/Helicopter");
        EXPECT_NE(prototype, nullptr);
        DrivableHelicopter& helicopter = *Game::GlobalComponent::PoolManager::Instance()
                                              .GetFromPool(*prototype, at, engine::Quaternion::Identity())
                                              ->GetComponent<DrivableHelicopter>();
        // Gives the machine time to settle on its skids before a test measures its height or
        // boards it.
        Steps(25);
        return helicopter;
    }
    HelicopterController& Boarded(DrivableHelicopter& helicopter)
    {
        helicopter.Drive(driver);
        auto* controller = dynamic_cast<HelicopterController*>(helicopter.Controller());
        EXPECT_NE(controller, nullptr);
        // The controller answers once the boarding animation is over. The extra step carries the
        // wait past that moment.
        Seconds(HelicopterController::EnterInAnimationLength + Step);
        EXPECT_TRUE(controller->IsInitialized);
        return *controller;
    }
    // Boarded, spun up and lifted to about `height` metres, hovering with no input.
    HelicopterController& Hovering(DrivableHelicopter& helicopter, float height = 30.0f)
    {
        HelicopterController& controller = Boarded(helicopter);
        // The blades gain 1 a second from rest and flying needs 10, so this leaves half a second
        // to spare.
        Seconds(10.5f);
        EXPECT_TRUE(controller.AvaibleToFly());
        Axis(Climb, 1.0f);
        EXPECT_TRUE(StepUntil([&] { return helicopter.transform().Position().y > height; }, 30.0f));
        Axis(Climb, 0.0f);
        // The climb dies away slowly after the stick is released, and the machine keeps rising
        // meanwhile, so it ends up higher than `height`.
        StepUntil([&] { return std::abs(controller.VerticalForce()) < 0.05f; }, 30.0f);
        return controller;
    }
    // Rounding matters because the division may land just below a whole number: 4.9999 has to give
    // 5 steps, where truncating would give 4.
    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Step))); }
    // The cosine of the tilt: 1 is level, 0.99 about 8 degrees off, 0.8 about 37 degrees and 0 on
    // its side.
    static float Upright(const DrivableHelicopter& helicopter) { return Vector3::Dot(helicopter.transform().Up(), Vector3::Up()); }
};

TEST_F(HelicopterTest, ItDoesNotLiftBeforeTheBladesReachTheFlyingSpeed)
{
    DrivableHelicopter& helicopter = Helicopter();
    const float parked = helicopter.transform().Position().y;
    helicopter.Drive(driver);
    auto* controller = dynamic_cast<HelicopterController*>(helicopter.Controller());
    ASSERT_NE(controller, nullptr);
    // Climb is held from the start, so the machine would lift at the first moment it was allowed
    // to.
    Axis(Climb, 1.0f);
    Seconds(HelicopterController::EnterInAnimationLength - 0.1f);
    EXPECT_FALSE(controller->IsInitialized) << "answers during the boarding";
    EXPECT_FLOAT_EQ(helicopter.CurrentBladesRotateSpeed(), 0.0f);
    // The two waits end a tenth of a second before and after the boarding, which pins down when
    // the controller comes to life.
    Seconds(0.2f);
    ASSERT_TRUE(controller->IsInitialized);
    EXPECT_TRUE(helicopter.IsGrounded());
    // From rest the blades wind up at 1 a second: nine seconds on they are still short of 10.
    Seconds(9.0f);
    // The blades have been turning for the 0.1 s left over from the wait before and for these nine
    // seconds, hence 9.1.
    EXPECT_NEAR(helicopter.CurrentBladesRotateSpeed(), 9.1f, 0.1f);
    EXPECT_FALSE(controller->AvaibleToFly());
    EXPECT_TRUE(helicopter.MainRigidbody()->UseGravity());
    EXPECT_LT(helicopter.transform().Position().y, parked + 0.05f) << "lifted before the flying speed";
    // At about 10.1 the blades are past the flying speed, and gravity is switched off so that the
    // controller alone decides the height.
    Seconds(1.0f);
    EXPECT_TRUE(controller->AvaibleToFly());
    EXPECT_FALSE(helicopter.MainRigidbody()->UseGravity());
    Seconds(3.0f);
    EXPECT_GT(helicopter.transform().Position().y, parked + 3.0f);
    EXPECT_FALSE(helicopter.IsGrounded());
    // Far more time than the wind-up needs, so an exact match shows that the speed stops at its
    // maximum.
    Seconds(20.0f);
    EXPECT_FLOAT_EQ(helicopter.CurrentBladesRotateSpeed(), controller->MaxBladesRotateSpeed);
}

// From a full climb: let go, it eases off slowly; held down, it brakes six times as fast first, never turning
// to a sink before the climb is spent, and then sinks.
TEST_F(HelicopterTest, HoldingDownAgainstTheClimbBrakesItQuicklyBeforeItReverses)
{
    for (const float input : {0.0f, -1.0f}) {
        SCOPED_TRACE(input);
        DrivableHelicopter& helicopter = Helicopter({input == 0.0f ? 0.0f : 40.0f, 0, 0});
        HelicopterController& controller = Boarded(helicopter);
        Seconds(10.5f);
        Axis(Climb, 1.0f);
        // Both cases start from the full climb, so the stick alone accounts for the difference
        // half a second later.
        ASSERT_TRUE(StepUntil([&] { return controller.VerticalForce() >= controller.MaxVerticalVelocity; }, 10.0f));
        Axis(Climb, input);
        Seconds(0.5f);
        if (input == 0.0f) {
            EXPECT_GT(controller.VerticalForce(), 10.0f) << "eases off slowly when let go";
        } else {
            EXPECT_LT(controller.VerticalForce(), 1.5f) << "the quick brake";
            EXPECT_GE(controller.VerticalForce(), 0.0f) << "reversed before the climb was spent";
            Seconds(3.0f);
            // Three more seconds are enough to reach the full sink rate, and the exact value shows
            // that it is capped there.
            EXPECT_FLOAT_EQ(controller.VerticalForce(), -controller.MaxVerticalVelocity);
            EXPECT_LT(helicopter.MainRigidbody()->Velocity().y, 0.0f);
        }
        // The axis would otherwise still be held while the next case boards and winds up.
        Axis(Climb, 0.0f);
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&helicopter.gameObject());
    }
}

TEST_F(HelicopterTest, FromTheCeilingUpItIsAlwaysPushedDownAtTheFullRate)
{
    DrivableHelicopter& helicopter = Helicopter();
    // A low hover will do, since each case sets its own height by hand.
    HelicopterController& controller = Hovering(helicopter, 3.0f);
    struct Case {
        float height;
        bool pushedDown;
    };
    // 290 lies below the ceiling, 300 exactly on it and 340 above, so the case at 300 shows that
    // the limit itself already counts.
    for (const Case c : {Case{290.0f, false}, Case{300.0f, true}, Case{340.0f, true}}) {
        SCOPED_TRACE(c.height);
        // Speed left from the case before must not decide this one.
        helicopter.MainRigidbody()->SetVelocity(Vector3::Zero());
        helicopter.transform().SetPosition({0, c.height, 0});
        Axis(Climb, 1.0f);
        // A single step is enough because the ceiling sets the full downward rate outright, even
        // with climb held, and does not ease towards it.
        Steps(1);
        if (c.pushedDown)
            EXPECT_FLOAT_EQ(controller.VerticalForce(), -controller.MaxVerticalVelocity);
        else
            EXPECT_GT(controller.VerticalForce(), 0.0f);
        // The body follows the new rate over time, so its velocity is checked half a second later.
        Seconds(0.5f);
        if (c.pushedDown) {
            EXPECT_LT(helicopter.MainRigidbody()->Velocity().y, 0.0f) << "climbing on above the ceiling";
        }
    }
}

// The stick tilts it and pushes it along: forward noses it down and moves it forward, right leans it right and
// moves it right; let go, it levels again.
TEST_F(HelicopterTest, TheStickTiltsItAndPushesItTheWayItPoints)
{
    struct Case {
        const char* axis;
        float value;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        Vector3 (*direction)(const engine::Transform&);
    };
    const Case cases[] = {
        {"Vertical", 1.0f, [](const engine::Transform& t) { return t.Forward(); }},
        {"Vertical", -1.0f, [](const engine::Transform& t) { return -t.Forward(); }},
        {"Horizontal", 1.0f, [](const engine::Transform& t) { return t.Right(); }},
        {"Horizontal", -1.0f, [](const engine::Transform& t) { return -t.Right(); }},
    };
    DrivableHelicopter& helicopter = Helicopter();
    Hovering(helicopter);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
        helicopter.MainRigidbody()->SetVelocity(Vector3::Zero());
        // Read while the machine is level, because its axes tip as soon as the stick takes hold.
        const Vector3 way = c.direction(helicopter.transform());
        Axis(c.axis, c.value);
        Seconds(1.0f);
        // Flattened and brought back to length 1, so the dot product below is the ground speed
        // that way in metres a second.
        const Vector3 level = Vector3(way.x, 0, way.z).Normalized();
        EXPECT_GT(Vector3::Dot(helicopter.MainRigidbody()->Velocity(), level), 2.0f) << "not pushed that way";
        // Tilted towards where it goes: the side it moves to dips.
        EXPECT_LT(Vector3::Dot(c.direction(helicopter.transform()), Vector3::Up()), -0.2f) << "not tilted that way";
        // Beyond the check that it levels, this pause gives the next case a level machine to start
        // from.
        Axis(c.axis, 0.0f);
        Seconds(6.0f);
        EXPECT_GT(Upright(helicopter), 0.99f) << "did not level again";
    }
}

TEST_F(HelicopterTest, LeftInTheAirItHangsForTheJumpOutThenTipsOverAndFalls)
{
    DrivableHelicopter& helicopter = Helicopter();
    Hovering(helicopter);
    const float height = helicopter.transform().Position().y;
    helicopter.GetOut();
    // With no controller attached the helicopter answers true even at this height, so here the
    // answer says nothing about touching the ground.
    EXPECT_TRUE(helicopter.IsGrounded()) << "nobody flies it";
    EXPECT_TRUE(helicopter.TipOverPending());
    Seconds(HelicopterController::JumpOutFromHelicopterAnimationLenght - 0.1f);
    EXPECT_GT(Upright(helicopter), 0.99f) << "tipped before the pilot is clear";
    EXPECT_NEAR(helicopter.transform().Position().y, height, 1.0f);
    // Gravity stays off during the jump-out, which is what keeps the empty machine hanging at its
    // height.
    EXPECT_FALSE(helicopter.MainRigidbody()->UseGravity());
    // From 0.1 s before the end of the jump-out to 0.1 s after it: the tip-over must happen in
    // between.
    Seconds(0.2f);
    EXPECT_FALSE(helicopter.TipOverPending());
    EXPECT_TRUE(helicopter.MainRigidbody()->UseGravity());
    // Time for both effects to show: a lean of more than about 37 degrees and a drop of over 2 m.
    Seconds(1.5f);
    EXPECT_LT(Upright(helicopter), 0.8f) << "did not tip over";
    EXPECT_LT(helicopter.transform().Position().y, height - 2.0f) << "did not fall";
}

TEST_F(HelicopterTest, LeftOnTheGroundItSettlesAndItsBladesRunDownWithTheirSound)
{
    DrivableHelicopter& helicopter = Helicopter();
    HelicopterController& controller = Boarded(helicopter);
    // Well past the flying speed, but climb is not pressed, so it is still on the ground when the
    // pilot leaves.
    Seconds(14.0f);
    ASSERT_GT(helicopter.CurrentBladesRotateSpeed(), 13.0f);
    ASSERT_TRUE(controller.IsGrounded());
    auto* sound = helicopter.gameObject().GetComponentInChildren<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    helicopter.GetOut();
    EXPECT_FALSE(helicopter.TipOverPending());
    EXPECT_TRUE(helicopter.MainRigidbody()->UseGravity());
    // The blades do not run down from above 13: getting out sets them to the flying speed first,
    // and the decline starts there.
    EXPECT_FLOAT_EQ(helicopter.CurrentBladesRotateSpeed(), controller.AvaibleToFlyBladesRotateSpeed);
    engine::Transform& rotor = *helicopter.BigBlade;
    const float turned = rotor.LocalEulerAngles().y;
    Seconds(1.0f);
    // One second at 1 a second takes 10 down to 9, and the sound's pitch follows as 9 / 20 = 0.45.
    EXPECT_NEAR(helicopter.CurrentBladesRotateSpeed(), 9.0f, 0.05f);
    EXPECT_NEAR(sound->Pitch(), 9.0f / 20.0f, 0.01f);
    EXPECT_NE(rotor.LocalEulerAngles().y, turned);
    // That makes 10.5 s since the get-out, more than the 10 s the blades need, so they stand still
    // and the sound has ended.
    Seconds(9.5f);
    EXPECT_FLOAT_EQ(helicopter.CurrentBladesRotateSpeed(), 0.0f);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FLOAT_EQ(helicopter.MainRigidbody()->Drag(), DrivableHelicopter::GroundDrag);
}

// Left just before the boarding ends, while the controller still waits out the cabin's get-out.
TEST_F(HelicopterTest, LeftDuringTheBoardingItNeverComesToLifeWithoutAPilot)
{
    DrivableHelicopter& helicopter = Helicopter();
    helicopter.Drive(driver);
    auto* controller = dynamic_cast<HelicopterController*>(helicopter.Controller());
    ASSERT_NE(controller, nullptr);
    // Half a second of boarding is left, so the moment at which the controller would come to life
    // falls inside the loop below.
    Seconds(HelicopterController::EnterInAnimationLength - 0.5f);
    helicopter.GetOut();
    Axis(Climb, 1.0f);
    bool cameToLife = false;
    for (int i = 0; i < static_cast<int>(2.0f / Step); ++i) {
        Steps(1);
        // Looked at after each step, since a controller that woke up briefly and was then returned
        // would look fine at the end.
        cameToLife = cameToLife || controller->IsInitialized;
    }
    EXPECT_FALSE(cameToLife);
    EXPECT_FALSE(controller->gameObject().ActiveSelf()) << "the controller is back in its pool";
    // Long enough for blades to wind up to the flying speed with climb held, so zero here means
    // that nothing started them.
    Seconds(12.0f);
    EXPECT_FLOAT_EQ(helicopter.CurrentBladesRotateSpeed(), 0.0f);
    EXPECT_LT(helicopter.transform().Position().y, 0.1f);
}

TEST_F(HelicopterTest, BoardedAgainBeforeItTipsOverItStaysUp)
{
    DrivableHelicopter& helicopter = Helicopter();
    Hovering(helicopter);
    const float height = helicopter.transform().Position().y;
    helicopter.GetOut();
    // Still inside the jump-out, so the tip-over is pending when the pilot comes back.
    Seconds(1.0f);
    helicopter.Drive(driver);
    // Boarding has to cancel the timed tip-over, otherwise it would turn the machine over with the
    // new pilot inside.
    EXPECT_FALSE(helicopter.TipOverPending());
    EXPECT_FALSE(helicopter.IsGrounded()) << "the new controller sees no ground";
    // During this wait the new controller is still boarding, so the machine has to hang in place
    // without steering.
    Seconds(4.0f);
    EXPECT_GT(Upright(helicopter), 0.99f);
    EXPECT_NEAR(helicopter.transform().Position().y, height, 1.5f);
    Seconds(1.2f);
    EXPECT_TRUE(helicopter.Controller()->IsInitialized) << "the new boarding is over";
    EXPECT_GT(Upright(helicopter), 0.99f);
}

TEST_F(HelicopterTest, TheCabinOpensForGettingInAndForGettingOut)
{
    DrivableHelicopter& helicopter = Helicopter();
    helicopter.Drive(driver);
    auto* model = dynamic_cast<Game::Vehicle::HelicopterSpecific*>(helicopter.Controller()->Specific());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->CabinAnimator.Get(), nullptr);
    // The animator takes up the requested state in an update, so its current state is read two
    // steps later.
    Steps(2);
    EXPECT_TRUE(model->CabinAnimator->GetCurrentAnimatorStateInfo(0).IsName("EnterIn"));
    EXPECT_EQ(helicopter.SimpleModel->ActiveSelf(), false) << "the still door hides while the model data's swings";
    Seconds(HelicopterController::EnterInAnimationLength + 0.5f);
    helicopter.GetOut();
    Steps(2);
    EXPECT_TRUE(model->CabinAnimator->GetCurrentAnimatorStateInfo(0).IsName("GetOut"));
    // Slightly longer than the get-out animation, for which the controller keeps the model data
    // out of its pool.
    Seconds(model->GetOutAnimationTime + 0.1f);
    EXPECT_FALSE(model->gameObject().ActiveSelf()) << "the model data is back in its pool after the get-out";
    EXPECT_TRUE(helicopter.SimpleModel->ActiveSelf());
}

TEST_F(HelicopterTest, ThePilotsGunsComeWithTheDriveAndGoBackWithTheGetOut)
{
    DrivableHelicopter& helicopter = Helicopter();
    EXPECT_EQ(helicopter.Guns(), nullptr);
    helicopter.Drive(driver);
    Game::Vehicle::HelicopterGunController* guns = helicopter.Guns();
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->transform().Parent(), &helicopter.transform());
    EXPECT_EQ(guns->transform().LocalPosition(), Vector3::Zero());
    ASSERT_NE(guns->Minigun(), nullptr);
    // The gun controller hangs on the helicopter itself, but the minigun goes on its own mount so
    // that it sits and turns with that point.
    EXPECT_EQ(guns->Minigun()->transform().Parent(), &helicopter.MinigunPoint->transform());
    // Boarding again with a pilot already aboard must not fetch a second set of guns.
    helicopter.Drive(driver);
    EXPECT_EQ(helicopter.Guns(), guns) << "one gun controller per pilot";
    helicopter.GetOut();
    EXPECT_EQ(helicopter.Guns(), nullptr);
    EXPECT_FALSE(guns->gameObject().ActiveSelf()) << "back in its pool";
}

TEST_F(HelicopterTest, InWaterItLosesItsEngineAndSinks)
{
    DrivableHelicopter& helicopter = Helicopter();
    HelicopterController& controller = Hovering(helicopter);
    const float height = helicopter.transform().Position().y;
    ASSERT_GT(helicopter.CurrentBladesRotateSpeed(), 10.0f);
    // Drowning is reported on each step, as for a machine that stays in the water.
    for (int i = 0; i < 50; ++i) {
        controller.Drowning();
        Steps(1);
    }
    EXPECT_FALSE(controller.EngineEnabled());
    EXPECT_FALSE(controller.IsInitialized);
    // The same run-down as after a get-out: down to 10 at once, then 1 a second, which gives 9
    // after the loop.
    EXPECT_NEAR(helicopter.CurrentBladesRotateSpeed(), 9.0f, 0.05f);
    EXPECT_LT(controller.VerticalForce(), 0.0f);
    EXPECT_LT(helicopter.transform().Position().y, height - 0.3f);
}

TEST_F(HelicopterTest, WhileTheHeroIsAtItTheTailIsCarvedOutOfTheNavigationMeshToo)
{
    DrivableHelicopter& helicopter = Helicopter();
    ASSERT_NE(helicopter.AdditionalObstacles.Get(), nullptr);
    EXPECT_FALSE(helicopter.AdditionalObstacles->ActiveSelf());
    // The result tells whether an obstacle was added: true the first time, false while one is in
    // place. The tail's obstacles switch on and off together with it.
    EXPECT_TRUE(helicopter.AddObstacle());
    EXPECT_TRUE(helicopter.AdditionalObstacles->ActiveSelf());
    EXPECT_FALSE(helicopter.AddObstacle()) << "one obstacle at a time";
    helicopter.RemoveObstacle();
    EXPECT_FALSE(helicopter.AdditionalObstacles->ActiveSelf());
    EXPECT_FALSE(helicopter.HasObstacle());
}

TEST_F(HelicopterTest, AHelicopterWithoutBladesSaysSoAtLoadAndCannotBeEntered)
{
    // Capturing starts before the object exists, so messages from its start-up are counted.
    engine::LogCapture log;
    engine::GameObject* bare = engine::GameObject::Create("BareHelicopter");
    bare->SetActive(false);
    bare->AddComponent<engine::Rigidbody>();
    auto* helicopter = bare->AddComponent<DrivableHelicopter>();
    bare->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BareHelicopter: a helicopter without blades stays parked"));
    EXPECT_FALSE(helicopter->IsAbleToEnter());
    // The counterpart shows that the refusal comes from the missing blades, not from a rule that
    // would also keep the driver out of a complete helicopter.
    EXPECT_TRUE(Helicopter({20, 0, 0}).IsAbleToEnter()) << "the city's own has both";
}

} // namespace
