#include "tests/src/character/MotorTestFixture.h"

#include "src/character/abilities/SuperLandingAbility.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motor_test;
using Game::Character::Abilities::SuperLandingAbility;
using Game::Character::CharacterController::AnimState;

namespace {

class SuperFlightTest : public LocomotionMotorTest {
protected:
    void Flyer(const Vector3& at = {0, 0, 0})
    {
        Floor();
        Hero(at);
        motor->UseSuperFly = true;
        input.lookPos = at + Vector3(0, 1, 100);
        Drive(input);
    }
    void SetFlight(bool on)
    {
        player->defMoveState = on ? Player::MoveState::Fly : Player::MoveState::Default;
    }
    float Horizontal() const
    {
        const Vector3 v = body->Velocity();
        return std::hypot(v.x, v.z);
    }
};

// Taking off: the fly move state starts the flight once, in the Fly state, without gravity and with the drag
// of flight; landing the move state stops it and gives back the template's drag and an upright pose.
TEST_F(SuperFlightTest, FlightFollowsTheMoveStateAndRestoresTheBody)
{
    Flyer();
    body->SetDrag(3.0f);
    motor->ComponentInitialize();
    int started = 0;
    int stopped = 0;
    motor->StartSuperFlyEvent.Add([&] { ++started; });
    motor->StopSuperFlyEvent.Add([&] { ++stopped; });
    Steps(20);
    SetFlight(true);
    Steps(5);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(motor->SuperFlying());
    EXPECT_EQ(motor->CurAnimState(), AnimState::Fly);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Drag(), 1.0f);
    EXPECT_TRUE(Anim().GetBool("IsFlying"));

    SetFlight(false);
    Steps(2);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(motor->SuperFlying());
    EXPECT_FLOAT_EQ(body->Drag(), 3.0f);
    EXPECT_NEAR(motor->transform().EulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(motor->transform().EulerAngles().z, 0.0f, 1e-3f);
}

// In the open air the stick flies at 10 m/s times the forward amount (0.8 without sprint), sprint at 30; with
// the stick released the flyer keeps its speed, slowed only by the drag.
TEST_F(SuperFlightTest, FlyingSpeedsAndCoasting)
{
    const struct {
        bool sprint;
        float speed;
    } cases[] = {{false, 8.0f}, {true, 30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprint ? "sprint" : "fly");
        Fresh();
        Flyer({0, 30, 0});
        Steps(1);
        SetFlight(true);
        input.inputMove = {0, 1, 0};
        input.camMove = {0, 0, 1};
        input.sprint = c.sprint;
        Drive(input);
        Steps(30);
        EXPECT_NEAR(Horizontal(), c.speed, c.speed * 0.05f);
        EXPECT_GT(body->Velocity().z, 0.0f);
        input.inputMove = {};
        input.camMove = {};
        input.sprint = false;
        Drive(input);
        const float before = body->Velocity().Magnitude();
        Steps(10);
        const float after = body->Velocity().Magnitude();
        EXPECT_LT(after, before);
        EXPECT_GT(after, before * 0.7f) << "only the drag of 1 slows it";
    }
}

// Near the ground the flyer may dive at most 5 degrees, and a climb stays a climb.
TEST_F(SuperFlightTest, NearTheGroundTheDiveIsCappedAndClimbsStayClimbs)
{
    const struct {
        float lookY;
        bool climbs;
    } cases[] = {{-50.0f, false}, {50.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookY);
        Fresh();
        Flyer();
        Steps(20);
        SetFlight(true);
        input.lookPos = {0, c.lookY, 100};
        input.inputMove = {0, 1, 0};
        input.camMove = {0, 0, 1};
        input.sprint = true;
        Drive(input);
        Steps(2);
        const float pitch = Mathf::DeltaAngle(0.0f, motor->transform().EulerAngles().x);
        if (c.climbs)
            EXPECT_LT(pitch, -5.0f);
        else
            EXPECT_NEAR(pitch, 5.0f, 0.5f);
    }
}

// A flight gives back only the counts of invulnerability it took: a switch turned on during the flight took
// nothing, and another holder's count survives.
TEST_F(SuperFlightTest, FlightGivesBackOnlyTheInvulnerabilityItTook)
{
    const struct {
        const char* name;
        bool onAtStart;
        bool onMidFlight;
        bool otherHolder;
        bool heldInFlight;
    } cases[] = {{"on from the start", true, false, false, true},
                 {"turned on in flight", false, true, true, true},
                 {"off", false, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Flyer();
        Steps(20);
        if (c.otherHolder)
            player->SetRDCollInvul(true);
        motor->SetCollisionInvulStatus(c.onAtStart);
        SetFlight(true);
        Steps(2);
        if (c.onMidFlight)
            motor->SetCollisionInvulStatus(true);
        EXPECT_EQ(player->RDCollInvul(), c.heldInFlight);
        SetFlight(false);
        Steps(2);
        EXPECT_EQ(player->RDCollInvul(), c.otherHolder);
    }

    // Switched off during the flight, the count is given back at once and not again at the end.
    Fresh();
    Flyer();
    Steps(20);
    player->SetRDCollInvul(true);
    motor->SetCollisionInvulStatus(true);
    SetFlight(true);
    Steps(2);
    motor->SetCollisionInvulStatus(false);
    EXPECT_TRUE(player->RDCollInvul());
    SetFlight(false);
    Steps(2);
    EXPECT_TRUE(player->RDCollInvul());
}

// The fly buttons change at most once a second.
TEST_F(SuperFlightTest, TogglingFlightTwiceWithinASecondTogglesTheButtonsOnce)
{
    Flyer();
    GameObject* takeOff = GameObject::Create("FlyButton");
    GameObject* land = GameObject::Create("LandButton");
    land->SetActive(false);
    motor->FlyInputs = {takeOff, land};
    Steps(60);
    SetFlight(true);
    Steps(2);
    EXPECT_FALSE(takeOff->ActiveSelf());
    EXPECT_TRUE(land->ActiveSelf());
    SetFlight(false);
    Steps(2);
    EXPECT_FALSE(takeOff->ActiveSelf()) << "within the second";
    Steps(60);
    EXPECT_TRUE(takeOff->ActiveSelf()) << "re-armed after the second";
}

// A fast fall with 6 m of air below glides: 5 m/s along the heading plus the stick; with 4 m it does not.
TEST_F(SuperFlightTest, AFastFallFromHeightGlides)
{
    const struct {
        float height;
        bool glides;
    } cases[] = {{6.0f, true}, {4.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        Flyer({0, c.height, 0});
        Steps(1);
        body->SetVelocity({0, -12, 0});
        Steps(1);
        EXPECT_EQ(motor->IsGliding(), c.glides);
        if (!c.glides)
            continue;
        EXPECT_NEAR(Horizontal(), 5.0f, 0.3f);
        EXPECT_TRUE(Anim().GetBool("Gliding"));
        input.camMove = {1, 0, 0};
        Drive(input);
        Steps(1);
        const Vector3 heading = motor->transform().Forward();
        EXPECT_NEAR(body->Velocity().x - 5.0f * heading.x, 8.0f, 0.3f) << "0.8 of the stick times 10";
        Steps(60);
        EXPECT_FALSE(motor->IsGliding()) << "landed";
    }
}

// Super landings switch the controller's landing.
TEST_F(SuperFlightTest, SuperLandingsAreAnAnimatorSwitch)
{
    Flyer({0, 3, 0});
    SuperLandingAbility::SetEnabled(true, *motor);
    EXPECT_TRUE(SuperLandingAbility::IsEnabled());
    EXPECT_TRUE(Anim().GetBool("UseSuperheroLandings"));
    bool landedSuper = false;
    for (int i = 0; i < 80 && !landedSuper; ++i) {
        Steps(1);
        landedSuper = Anim().GetCurrentAnimatorStateInfo(0).IsName("SuperLanding");
    }
    EXPECT_TRUE(landedSuper);
    SuperLandingAbility::SetEnabled(false, *motor);
    EXPECT_FALSE(Anim().GetBool("UseSuperheroLandings"));
}

} // namespace
