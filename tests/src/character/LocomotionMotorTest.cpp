#include "tests/src/character/MotorTestFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"
#include "src/character/physics/DontGoThroughThings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using namespace Game::Character;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::Player;
using MotorInput = Game::Character::CharacterController::Input;
using motor_test::LocomotionMotorTest;

namespace {

// The speed comes from the clips' root motion: a half stick without sprint walks, a full stick runs (the
// forward amount is held to 0.8 without sprint), sprint runs faster.
TEST_F(LocomotionMotorTest, WalkingRunningAndSprintingSpeedsComeFromTheRootMotion)
{
    const struct {
        const char* name;
        float stick;
        bool sprint;
        float forward;
        float speed;
    } cases[] = {{"walk", 0.5f, false, 0.4f, 1.4f}, {"run", 1.0f, false, 0.8f, 3.5f}, {"sprint", 1.0f, true, 1.0f, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Floor();
        Hero();
        input.camMove = {0, 0, c.stick};
        input.inputMove = {0, c.stick, 0};
        input.lookPos = {0, 1, 100};
        input.sprint = c.sprint;
        Drive(input);
        Steps(60);
        EXPECT_NEAR(motor->GetForwardAmount(), c.forward, 1e-3f);
        EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
        EXPECT_TRUE(motor->AnimOnGround());
        const Vector3 from = At();
        Steps(100);
        const Vector3 moved = At() - from;
        EXPECT_NEAR(moved.z / 2.0f, c.speed, c.speed * 0.1f);
        EXPECT_NEAR(moved.x, 0.0f, 0.05f);
        EXPECT_NEAR(At().y, 0.0f, 0.05f);
    }
}

// Asked to move to its right, the character turns toward the direction and walks off along it; standing, it
// turns toward a look point 120 degrees aside but not toward one at 90 degrees.
TEST_F(LocomotionMotorTest, TheCharacterTurnsTowardItsMoveAndFarLookPoints)
{
    Floor();
    Hero();
    input.camMove = {1, 0, 0};
    input.lookPos = {100, 1, 0};
    Drive(input);
    Steps(100);
    EXPECT_NEAR(Heading(), 90.0f, 3.0f);
    EXPECT_GT(At().x, 2.0f);

    const struct {
        float lookAngle;
        bool turns;
    } cases[] = {{120, true}, {90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookAngle);
        Fresh();
        Floor();
        Hero();
        const float radians = c.lookAngle * Mathf::Deg2Rad;
        input.camMove = {};
        input.lookPos = {10 * std::sin(radians), 1, 10 * std::cos(radians)};
        Drive(input);
        Steps(10);
        EXPECT_EQ(std::abs(Mathf::DeltaAngle(0, Heading())) > 1.0f, c.turns) << Heading();
    }
}

// Aiming, the stick strafes: the state is MoveAim, the animator strafes by the side amount and the body moves
// sideways without turning.
TEST_F(LocomotionMotorTest, AimingTheStickStrafes)
{
    Floor();
    Hero();
    attack.Aim = true;
    input.camMove = {1, 0, 0};
    input.inputMove = {1, 0, 0};
    input.lookPos = {0, 1, 100};
    Drive(input);
    Steps(80);
    EXPECT_EQ(motor->CurAnimState(), AnimState::MoveAim);
    EXPECT_NEAR(motor->GetStrafeAmount(), 0.8f, 1e-3f);
    EXPECT_TRUE(Anim().GetBool("Strafe"));
    EXPECT_FLOAT_EQ(Anim().GetFloat("StrafeDir"), 0.8f);
    EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Strafing"));
    const Vector3 from = At();
    Steps(50);
    EXPECT_GT(At().x - from.x, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, Heading()), 0.0f, 3.0f) << "it only keeps facing the look point";
}

// Crouching shrinks the capsule to 0.6 of its height, so the character passes under a beam that stops it
// standing.
TEST_F(LocomotionMotorTest, CrouchingPassesUnderALowCeiling)
{
    const struct {
        bool crouch;
        bool passes;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crouch ? "crouching" : "standing");
        Fresh();
        Floor();
        SceneryBox("Beam", {0, 2.25f, 4}, {6, 2, 1});
        Hero();
        input.crouch = c.crouch;
        input.camMove = {0, 0, 1};
        input.lookPos = {0, 1, 100};
        Drive(input);
        Steps(450);
        if (c.crouch) {
            EXPECT_EQ(motor->CurAnimState(), AnimState::Crouch);
            EXPECT_NEAR(motor->GetComponent<CapsuleCollider>()->Height(), 1.08f, 0.02f);
            EXPECT_TRUE(Anim().GetBool("Crouch"));
        }
        EXPECT_EQ(At().z > 5.0f, c.passes) << At().z;
    }
}

// A jump is taken from the ground in Move, and refused right after landing, under a ceiling, outside the
// "Grounded" animator state and in the aiming and crouching states.
TEST_F(LocomotionMotorTest, JumpsAreGated)
{
    enum class Setup { None, JustLanded, Ceiling, OutsideGrounded, Aiming, Crouching, Dead };
    const struct {
        const char* name;
        Setup setup;
        bool jumps;
    } cases[] = {{"standing", Setup::None, true},
                 {"within 0.25 s of landing", Setup::JustLanded, false},
                 {"under a ceiling", Setup::Ceiling, false},
                 {"outside the Grounded state", Setup::OutsideGrounded, false},
                 {"aiming", Setup::Aiming, false},
                 {"crouching", Setup::Crouching, false},
                 {"dead", Setup::Dead, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Floor();
        if (c.setup == Setup::Ceiling)
            SceneryBox("Ceiling", {0, 2.2f + 0.5f, 0}, {6, 1, 6}); // underside 0.4 m above the capsule
        Hero(c.setup == Setup::JustLanded ? Vector3(0, 0.25f, 0) : Vector3());
        attack.Aim = c.setup == Setup::Aiming;
        MotorInput still = input;
        still.lookPos = {0, 1, 100};
        still.crouch = c.setup == Setup::Crouching;
        still.die = c.setup == Setup::Dead;
        Drive(still);
        Steps(c.setup == Setup::JustLanded ? 0 : 30);
        if (c.setup == Setup::JustLanded) {
            body->SetVelocity({0, -1, 0});
            motor->Move(still); // off the ground at first: the sensor ray does not reach yet
            Steps(1);
            for (int i = 0; i < 50 && !motor->AnimOnGround(); ++i)
                Steps(1);
            ASSERT_TRUE(motor->AnimOnGround());
        }
        if (c.setup == Setup::OutsideGrounded) {
            Anim().SetTrigger("RopeFail");
            Steps(10);
            ASSERT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Fail"));
        }
        Steps(2);
        bool left = false;
        int jumped = 0;
        motor->JumpEvent.Add([&] { ++jumped; });
        still.jump = true;
        Drive(still);
        Steps(3);
        left = body->Velocity().y > 1.0f;
        EXPECT_EQ(jumped > 0, c.jumps);
        EXPECT_EQ(left, c.jumps);
    }
}

// Rising from a jump the character is not re-grounded while it climbs faster than half the jump speed; it
// lands again, back in Move, and the landing reports the fall's body-local velocity sampled at most five
// steps earlier, then stops the horizontal drift.
TEST_F(LocomotionMotorTest, AJumpRisesLandsAndReportsTheFall)
{
    Floor();
    Hero();
    std::vector<Vector3> impacts;
    motor->OnFallImpactCallback.Add([&](Vector3 v) { impacts.push_back(v); });
    input.lookPos = {0, 1, 100};
    Drive(input);
    Steps(20);
    input.jump = true;
    Drive(input);
    Steps(1);
    input.jump = false;
    Drive(input);
    EXPECT_EQ(motor->CurAnimState(), AnimState::Jump);
    while (body->Velocity().y > 6.0f) {
        EXPECT_FALSE(motor->AnimOnGround());
        Steps(1);
    }
    float peak = 0.0f;
    for (int i = 0; i < 300 && !motor->AnimOnGround(); ++i) {
        Steps(1);
        peak = std::max(peak, At().y);
        if (body->Velocity().y < -3.5f) {
            EXPECT_EQ(motor->CurAnimState(), AnimState::Move) << "a fall ends the jump state";
        }
    }
    EXPECT_TRUE(motor->AnimOnGround());
    EXPECT_GT(peak, 6.0f);
    ASSERT_EQ(impacts.size(), 1u);
    const float landing = -std::sqrt(2.0f * 9.81f * peak);
    EXPECT_LT(impacts[0].y, landing + 5 * 0.02f * 9.81f + 0.3f);
    EXPECT_GT(impacts[0].y, landing - 0.3f);
    Steps(10);
    EXPECT_NEAR(At().y, 0.0f, 0.05f);
    EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
}

// A drop from a known height reports the speed of that fall on landing; a long fall is held to MaxFallSpeed.
TEST_F(LocomotionMotorTest, FallsReportTheirSpeedAndAreCapped)
{
    const struct {
        float height;
        float maxFall;
    } cases[] = {{5.0f, 110.0f}, {80.0f, 15.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        Floor();
        Hero({0, c.height, 0});
        motor->MaxFallSpeed = c.maxFall;
        std::vector<Vector3> impacts;
        motor->OnFallImpactCallback.Add([&](Vector3 v) { impacts.push_back(v); });
        input.lookPos = {0, c.height, 100};
        Drive(input);
        float fastest = 0.0f;
        for (int i = 0; i < 1000 && impacts.empty(); ++i) {
            Steps(1);
            fastest = std::min(fastest, body->Velocity().y);
        }
        ASSERT_EQ(impacts.size(), 1u);
        const float free = -std::min(std::sqrt(2.0f * 9.81f * c.height), c.maxFall);
        EXPECT_GT(fastest, -c.maxFall - 9.81f * 0.02f - 1e-3f);
        EXPECT_LT(impacts[0].y, free + 5 * 0.02f * 9.81f + 0.3f);
        EXPECT_GT(impacts[0].y, free - 0.5f);
    }
}

// The glue keeps a walker on a ramp's surface on the way up.
TEST_F(LocomotionMotorTest, WalkingUpARampFollowsItsSurface)
{
    Floor();
    const float slope = 15.0f;
    BoxCollider& ramp = SceneryBox("Ramp", {0, 0, 14}, {4, 0.2f, 12});
    ramp.transform().SetRotation(Quaternion::Euler(-slope, 0, 0));
    Hero({0, 0, 0});
    input.camMove = {0, 0, 1};
    input.lookPos = {0, 1, 100};
    Drive(input);
    for (int i = 0; i < 500 && At().z < 17.0f; ++i)
        Steps(1);
    const float surface = 0.1f / std::cos(slope * Mathf::Deg2Rad) + (At().z - 14.0f) * std::tan(slope * Mathf::Deg2Rad);
    ASSERT_GE(At().z, 17.0f);
    EXPECT_NEAR(At().y, surface, 0.2f);
}

// Running at obstacles of 0.9, 1.2 and 2 m stops in front of them; a running jump carries over each.
TEST_F(LocomotionMotorTest, ObstaclesStopARunnerAndAJumpClearsThem)
{
    for (float height : {0.9f, 1.2f, 2.0f}) {
        for (bool jump : {false, true}) {
            SCOPED_TRACE(testing::Message() << height << (jump ? " jumping" : " running"));
            Fresh();
            Floor();
            SceneryBox("Obstacle", {0, height / 2, 5}, {6, height, 0.6f}, "SimpleStaticObject");
            Hero();
            input.camMove = {0, 0, 1};
            input.lookPos = {0, 1, 100};
            input.jump = false;
            Drive(input);
            Steps(20);
            if (jump) {
                input.jump = true;
                Drive(input);
                Steps(1);
                input.jump = false;
                Drive(input);
            }
            Steps(200);
            EXPECT_EQ(At().z > 5.3f, jump) << At().z;
        }
    }
}

// In a water volume the swimmer has no gravity, swims forward on the root motion and stays at its height.
TEST_F(LocomotionMotorTest, ASwimmerSwimsThroughAWaterVolume)
{
    SceneryBox("Bed", {0, -3.5f, 0}, {100, 1, 100});
    BoxCollider& water = SceneryBox("Water", {0, 0, 0}, {100, 3, 100}, "Water");
    water.SetCenter({0, -1.5f, 0});
    water.SetTrigger(true);
    Hero({0, -1.2f, 0});
    owner->swimFromSensor = true;
    body->SetUseGravity(false);
    input.camMove = {0, 0, 1};
    input.lookPos = {0, -1, 100};
    Drive(input);
    Steps(50);
    EXPECT_TRUE(sensor->InWater());
    EXPECT_TRUE(player->IsSwiming);
    EXPECT_TRUE(Anim().GetBool("IsOnWater"));
    EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Swimming"));
    EXPECT_FALSE(body->UseGravity());
    const Vector3 from = At();
    Steps(100);
    EXPECT_NEAR((At().z - from.z) / 2.0f, 1.0f, 0.15f);
    EXPECT_NEAR(At().y, from.y, 0.05f);
}

// Death holds against crouch, aim and movement until reset.
TEST_F(LocomotionMotorTest, DeathHoldsUntilReset)
{
    Floor();
    Hero();
    input.die = true;
    Drive(input);
    Steps(2);
    input.die = false;
    input.crouch = true;
    attack.Aim = true;
    input.camMove = {0, 0, 1};
    Drive(input);
    Steps(20);
    EXPECT_EQ(motor->CurAnimState(), AnimState::Death);
    EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName("Death"));
    input = {};
    input.AttackState = &attack;
    attack.Aim = false;
    input.reset = true;
    Drive(input);
    Steps(2);
    EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
}

// Without room for its height above it, a standing character is made to crouch; holding crouch, or with room,
// nothing changes. Only Move, Crouch and Fly let it turn.
TEST_F(LocomotionMotorTest, LowHeadroomForcesACrouch)
{
    const struct {
        const char* name;
        float ceiling; // underside height, 0 for none
        bool crouchHeld;
        AnimState state;
    } cases[] = {{"under a low ceiling", 1.4f, false, AnimState::Crouch},
                 {"with room", 0.0f, false, AnimState::Move},
                 {"holding crouch", 1.4f, true, AnimState::Crouch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Floor();
        if (c.ceiling > 0)
            SceneryBox("Ceiling", {0, c.ceiling + 0.5f, 0}, {6, 1, 6});
        Hero();
        input.crouch = c.crouchHeld;
        input.lookPos = {0, 1, 100};
        Drive(input);
        Steps(5);
        motor->PreventStandingInLowHeadroom();
        EXPECT_EQ(motor->CurAnimState(), c.state);
        EXPECT_TRUE(motor->CanRotate());
    }
    attack.Aim = true;
    input.crouch = false;
    Drive(input);
    Steps(2);
    EXPECT_EQ(motor->CurAnimState(), AnimState::MoveAim);
    EXPECT_FALSE(motor->CanRotate());
}

// A body falling fast through a thin roof between two steps is put back just above it with its speed cut to 5;
// without the guard it passes through. After a pause of a second the guard skips its check once.
TEST_F(LocomotionMotorTest, TheTunnellingGuardStopsAFastBodyAtAThinRoof)
{
    const struct {
        const char* name;
        bool guard;
        bool paused;
        bool stopped;
    } cases[] = {{"guarded", true, false, true}, {"unguarded", false, false, false}, {"after a pause", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SceneryBox("Roof", {0, 10, 0}, {10, 0.05f, 10});
        GameObject* o = GameObject::Create("Falling");
        o->SetLayer(Layers::NameToLayer("Player"));
        o->transform().SetPosition({0, 11, 0});
        o->AddComponent<SphereCollider>()->SetRadius(0.3f);
        auto* fall = o->AddComponent<Rigidbody>();
        fall->SetUseGravity(false);
        DontGoThroughThings* guard = nullptr;
        if (c.guard) {
            guard = o->AddComponent<DontGoThroughThings>();
            guard->layerMask = Mask();
        }
        Steps(1);
        if (c.paused) {
            guard->SetEnabled(false);
            Steps(50);
            fall->SetVelocity({0, -150, 0});
            Steps(1);
            guard->SetEnabled(true);
            Steps(1);
        } else {
            fall->SetVelocity({0, -150, 0});
            // The step that crosses the roof is caught at the next one, which then moves on at the cut speed.
            Steps(2);
        }
        if (c.stopped) {
            EXPECT_GT(o->transform().Position().y, 10.0f);
            EXPECT_LT(o->transform().Position().y, 10.025f + 0.27f + 0.01f);
            EXPECT_LE(fall->Velocity().Magnitude(), 5.0f + 1e-3f);
        } else {
            EXPECT_LT(o->transform().Position().y, 10.0f);
        }
    }
}

} // namespace
