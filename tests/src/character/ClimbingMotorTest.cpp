#include "tests/src/character/MotorTestFixture.h"

#include "engine/physics/PhysicsMaterial.h"
#include "src/character/abilities/ClimbingSensors.h"

#include <gtest/gtest.h>

using namespace motor_test;
using Game::Character::CharacterController::AnimState;
using Game::Character::Utils::ObstacleType;

namespace {

class ClimbingMotorTest : public LocomotionMotorTest {
protected:
    // A block `height` tall whose near face is 1.5 m ahead of the hero.
    void Block(float height, float depth = 1.0f)
    {
        Box("Block", {0, height * 0.5f, 1.5f + depth * 0.5f}, {4, height, depth}, "SimpleStaticObject");
    }
    PhysicsMaterial slick;

    void Press(bool jump)
    {
        input.jump = jump;
        Drive(input);
    }
    // The two climbing rays on a child of the hero.
    ClimbingSensors& Sensors()
    {
        GameObject* o = GameObject::Create("ClimbingSensors");
        o->transform().SetParent(&motor->transform(), false);
        auto* sensors = o->AddComponent<ClimbingSensors>();
        sensors->playerTransform = &motor->transform();
        sensors->HookLayerMask = 1 << Layers::NameToLayer("SimpleStaticObject");
        for (auto [name, height] : {std::pair{"Top", 1.6f}, std::pair{"Bottom", 0.4f}}) {
            GameObject* point = GameObject::Create(name);
            point->transform().SetParent(&o->transform(), false);
            point->transform().SetLocalPosition({0, height, 0});
            (height > 1 ? sensors->TopPoint : sensors->BottomPoint) = &point->transform();
        }
        motor->ComponentInitialize();
        // As the hero's template gives: no friction against the wall while moving.
        slick.dynamicFriction = slick.staticFriction = 0.0f;
        slick.frictionCombine = PhysicsMaterialCombine::Minimum;
        motor->advancedSettings.zeroFrictionMaterial = &slick;
        return *sensors;
    }
};

// Jump in front of the city's obstacles: 0.9 m is vaulted low, 1.2 m medium, and the hero ends on top; 2 m is
// not vaulted at all.
TEST_F(ClimbingMotorTest, LowAndMediumObstaclesAreVaultedAndHighOnesAreNot)
{
    const struct {
        float height;
        ObstacleType type;
        const char* clip;
    } cases[] = {{0.9f, ObstacleType::ObstacleLow, "ClimbLow"},
                 {1.2f, ObstacleType::ObstacleMedium, "ClimbMedium"},
                 {2.0f, ObstacleType::ObstacleHigh, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        Floor();
        Block(c.height, 3.0f);
        Hero();
        motor->EnableClimbOverObstacles = true;
        motor->ObstaclesLayerMask = Mask();
        input.lookPos = {0, 1, 100};
        Press(false);
        Steps(20);
        Press(true);
        Steps(1);
        Press(false);
        EXPECT_EQ(motor->LastObstacle().Type, c.type);
        if (!c.clip) {
            EXPECT_NE(motor->CurAnimState(), AnimState::Obstacle) << "a plain jump instead";
            continue;
        }
        EXPECT_EQ(motor->CurAnimState(), AnimState::Obstacle);
        Steps(3);
        EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName(c.clip) ||
                    Anim().GetNextAnimatorStateInfo(0).IsName(c.clip));
        Steps(100);
        EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
        EXPECT_NEAR(At().y, c.height, 0.15f) << "on top of the obstacle";
        EXPECT_GT(At().z, 1.5f);
        EXPECT_TRUE(body->UseGravity() || motor->AnimOnGround());
    }
}

// A jump at a wall with the climbing ability clings to it; pushing forward climbs it, and at the top the hero
// is carried onto the roof. The camera is asked for "WallClimb" once.
TEST_F(ClimbingMotorTest, TheHeroClimbsAWallOntoTheRoof)
{
    Floor();
    Block(4.0f, 4.0f);
    Hero({0, 0, 1.1f});
    Sensors();
    motor->EnableClimbWalls = true;
    input.lookPos = {0, 1, 100};
    Press(false);
    Steps(20);
    Press(true);
    Steps(1);
    Press(false);
    Steps(10);
    EXPECT_EQ(motor->CurAnimState(), AnimState::WallClimb);
    EXPECT_TRUE(motor->hasWall());
    EXPECT_FALSE(body->UseGravity());
    const float clung = At().y;
    Steps(25);
    EXPECT_NEAR(At().y, clung, 0.3f) << "without the stick he hangs on";

    input.inputMove = {0, 1, 0};
    input.camMove = {0, 0, 1};
    Drive(input);
    Steps(120);
    EXPECT_NEAR(At().y, 4.0f, 0.05f);
    EXPECT_GT(At().z, 1.6f) << "on the roof";
    EXPECT_FALSE(motor->hasWall());
    EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(motor->AnimOnGround());
}

// Jumping off a wall pushes the hero away from it, and the sensors stay blind for a second.
TEST_F(ClimbingMotorTest, AJumpOffTheWallPushesAwayAndBlindsTheSensors)
{
    Floor();
    Block(10.0f, 4.0f);
    Hero({0, 0, 1.1f});
    ClimbingSensors& sensors = Sensors();
    motor->EnableClimbWalls = true;
    input.lookPos = {0, 1, 100};
    Press(false);
    Steps(20);
    Press(true);
    Steps(1);
    Press(false);
    Steps(20);
    ASSERT_EQ(motor->CurAnimState(), AnimState::WallClimb);
    Press(true);
    Steps(1);
    Press(false);
    EXPECT_NE(motor->CurAnimState(), AnimState::WallClimb);
    EXPECT_TRUE(sensors.Disabled());
    Steps(5);
    EXPECT_LT(body->Velocity().z, -1.0f) << "pushed back from the wall";
    Steps(60);
    EXPECT_FALSE(sensors.Disabled());
}

} // namespace
