#include "tests/src/character/CharacterPhysicsTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/Tweener.h"
#include "src/character/abilities/ClimbingSensors.h"
#include "src/character/abilities/ObstacleHelper.h"
#include "src/character/abilities/RopeDragAbility.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::ClimbingSensors;
using Game::Character::Abilities::RopeDragAbility;
using Game::Character::Utils::Obstacle;
using Game::Character::Utils::ObstacleHelper;
using Game::Character::Utils::ObstacleType;
using Game::Character::Utils::Tweener;

namespace {

class ClimbingToolsTest : public CharacterPhysicsTest {
protected:
    void Floor() { SceneryBox("Floor", {0, -0.5f, 0}, {50, 1, 50}, "Terrain"); }
    // A block of the given height whose near face is 1.5 m ahead.
    void Block(float height) { SceneryBox("Block", {0, height * 0.5f, 2.0f}, {3, height, 1}); }
    Obstacle Find() { return ObstacleHelper::FindObstacle({0, 0, 0}, {0, 0, 1}, 3, 3, ~0); }
};

// The city's obstacle heights: 0.9 m is low, 1.2 m medium, 2 m high; the top is where the character would
// land and the face is 1.5 m ahead.
TEST_F(ClimbingToolsTest, TheThreeObstacleHeightsAreMeasured)
{
    const struct {
        float height;
        ObstacleType type;
    } cases[] = {{0.9f, ObstacleType::ObstacleLow}, {1.2f, ObstacleType::ObstacleMedium}, {2.0f, ObstacleType::ObstacleHigh}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        Floor();
        Block(c.height);
        Physics::SyncTransforms();
        const Obstacle o = Find();
        EXPECT_EQ(o.Type, c.type);
        EXPECT_NEAR(o.WallPoint.y, c.height, 1e-3f);
        EXPECT_NEAR(o.WallPoint.z, 1.75f, 1e-3f);
        EXPECT_NEAR(o.Distance, 1.5f, 1e-3f);
        EXPECT_NEAR(o.Height, 3.5f - c.height, 1e-3f) << "measured down from 3 m above the wall ray";
        EXPECT_NEAR(o.WallNormal.z, -1.0f, 1e-3f);
    }
}

// A fence or railing thinner than the quarter-metre step past the face is measured just inside its face.
TEST_F(ClimbingToolsTest, ThinObstaclesAreMeasuredJustInsideTheirFace)
{
    const struct {
        float height;
        ObstacleType type;
    } cases[] = {{0.9f, ObstacleType::ObstacleLow}, {1.2f, ObstacleType::ObstacleMedium}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Fresh();
        Floor();
        SceneryBox("Fence", {0, c.height * 0.5f, 1.56f}, {3, c.height, 0.12f});
        Physics::SyncTransforms();
        const Obstacle o = Find();
        EXPECT_EQ(o.Type, c.type);
        EXPECT_NEAR(o.WallPoint.y, c.height, 1e-3f);
        EXPECT_NEAR(o.WallPoint.z, 1.55f, 1e-3f);
    }
}

// No obstacle: nothing ahead, a ramp instead of a wall, too little room above the top, or too tall.
TEST_F(ClimbingToolsTest, RampsLowRoomAndEmptySpaceAreNoObstacle)
{
    Floor();
    Physics::SyncTransforms();
    EXPECT_EQ(Find().Type, ObstacleType::None);
    EXPECT_EQ(Find().Distance, 0.0f);

    Fresh();
    Floor();
    // Its lower end is buried in the floor, so the ray meets only its sloping top.
    BoxCollider& ramp = SceneryBox("Ramp", {0, 0.45f, 2.3f}, {3, 0.2f, 4});
    ramp.transform().SetRotation(Quaternion::Euler(-30, 0, 0));
    Physics::SyncTransforms();
    EXPECT_EQ(Find().Type, ObstacleType::None);

    Fresh();
    Floor();
    Block(0.9f);
    // 1.85 m above the top; the downward probe starts inside it.
    SceneryBox("Shelf", {0, 3.25f, 2.0f}, {3, 1.0f, 1});
    Physics::SyncTransforms();
    EXPECT_EQ(Find().Type, ObstacleType::None);

    EXPECT_EQ(ObstacleHelper::GetType({0, 0, 0}, {0, 3.2f, 0}), ObstacleType::None);
}

class ClimbingSensorsTest : public ClimbingToolsTest {
protected:
    ClimbingSensorsTest()
    {
        Floor();
        wall = &SceneryBox("Wall", {0, 5, 1}, {4, 10, 0.5f}).gameObject();
        GameObject* hero = GameObject::Create("Hero");
        sensors = hero->AddComponent<ClimbingSensors>();
        sensors->playerTransform = &hero->transform();
        GameObject* top = GameObject::Create("Top");
        top->transform().SetParent(&hero->transform(), false);
        top->transform().SetLocalPosition({0, 1.6f, 0});
        GameObject* bottom = GameObject::Create("Bottom");
        bottom->transform().SetParent(&hero->transform(), false);
        bottom->transform().SetLocalPosition({0, 0.4f, 0});
        sensors->TopPoint = &top->transform();
        sensors->BottomPoint = &bottom->transform();
        hero->transform().SetPosition({0, 2, 0});
        Physics::SyncTransforms();
    }
    bool Check()
    {
        Steps(1);
        bool hasWall = false;
        bool toTop = false;
        sensors->CheckWall(hasWall, toTop);
        return hasWall;
    }

    GameObject* wall = nullptr;
    ClimbingSensors* sensors = nullptr;
};

// Ten misses are forgiven and the eleventh drops the wall. A hit in between does not renew the allowance: one
// stretch of climbing shares it; once it is used up and the wall dropped, the next stretch has ten again.
TEST_F(ClimbingSensorsTest, TenMissesKeepTheWallAndTheEleventhDropsIt)
{
    ASSERT_TRUE(Check());
    wall->SetActive(false);
    for (int miss = 1; miss <= 10; ++miss)
        EXPECT_TRUE(Check()) << miss;
    EXPECT_FALSE(Check());
    EXPECT_FALSE(Check()) << "no wall before, nothing to forgive";

    wall->SetActive(true);
    ASSERT_TRUE(Check());
    wall->SetActive(false);
    for (int miss = 1; miss <= 6; ++miss)
        EXPECT_TRUE(Check()) << miss;
    wall->SetActive(true);
    ASSERT_TRUE(Check());
    wall->SetActive(false);
    for (int miss = 7; miss <= 10; ++miss)
        EXPECT_TRUE(Check()) << "the stretch's allowance goes on after the hit: " << miss;
    EXPECT_FALSE(Check()) << "the hit in between gave no new allowance";

    wall->SetActive(true);
    ASSERT_TRUE(Check());
    wall->SetActive(false);
    for (int miss = 1; miss <= 10; ++miss)
        EXPECT_TRUE(Check()) << "a new stretch has the whole allowance: " << miss;
    EXPECT_FALSE(Check());
}

// Only the bottom ray finding the wall means the top is reached; a disabled sensor sees nothing for a second.
TEST_F(ClimbingSensorsTest, TheTopIsReachedAndAJumpOffBlindsTheSensorsForASecond)
{
    sensors->transform().SetPosition({0, 9, 0});
    Physics::SyncTransforms();
    Steps(1);
    bool hasWall = true;
    bool toTop = false;
    sensors->CheckWall(hasWall, toTop);
    EXPECT_FALSE(hasWall);
    EXPECT_TRUE(toTop);

    sensors->transform().SetPosition({0, 2, 0});
    Physics::SyncTransforms();
    ASSERT_TRUE(Check());
    sensors->DisableSensorsForJumpOffTheWall();
    EXPECT_FALSE(Check());
    Steps(45);
    EXPECT_FALSE(Check()) << "still blind after 0.9 s";
    Steps(10);
    EXPECT_TRUE(Check());
}

// The pull rises to 24 at 50 m and never turns into a push, near or far.
TEST(RopeDragAbilityTest, TheForceScaleNeverPushesAway)
{
    const struct {
        float distance;
        float scale;
    } cases[] = {{10, 8}, {50, 24}, {98, 0.96f}, {99, 0}, {150, 0}, {0.5f, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(RopeDragAbility::ForceScale(c.distance), c.scale, 1e-3f) << c.distance;
}

// A plain body 10 m away is stopped and flung toward the hero and up.
TEST_F(ClimbingToolsTest, APushFlingsABodyTowardTheSource)
{
    GameObject* hero = GameObject::Create("Hero");
    auto* source = hero->AddComponent<Rigidbody>();
    source->SetKinematic(true);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition({10, 0, 0});
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 7});
    Steps(1);
    RaycastHit hit;
    hit.point = crate->transform().Position() + Vector3(0, 0.5f, 0);
    hit.collider = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(RopeDragAbility::MovingTargetOffset(hit), Vector3(0, 0.5f, 0));
    const float distance = RopeDragAbility::TargetDistance(hit, *source);
    EXPECT_NEAR(distance, 10.0f, 0.2f);
    RopeDragAbility::Push(*body, 2, 1, Vector3::Zero(), hit, *source);
    Steps(1);
    const Vector3 pull = -(hit.point - source->Position()).Normalized() * (RopeDragAbility::ForceScale(distance) * 2);
    EXPECT_NEAR(body->Velocity().x, pull.x, 1e-2f);
    EXPECT_NEAR(body->Velocity().y, pull.y + 5.0f, 1e-2f);
    EXPECT_NEAR(body->Velocity().z, pull.z, 1e-2f);
    EXPECT_LT(body->Velocity().x, -15.0f) << "toward the hero";
}

// Tweens run in physics steps, clamp at their end, call back once and are dropped.
TEST_F(ClimbingToolsTest, TweensMoveAndTurnOverTheirTimeAndCallBackOnce)
{
    GameObject* o = GameObject::Create("Mover");
    Tweener& tweener = Tweener::Instance();
    int moved = 0;
    int turned = 0;
    tweener.MoveTo(o->transform(), {0, 0, 2}, 0.2f, [&] { ++moved; });
    tweener.RotateTo(o->transform(), Quaternion::Euler(0, 90, 0), 0.4f, [&] { ++turned; });
    Steps(5);
    EXPECT_NEAR(o->transform().Position().z, 1.0f, 0.05f);
    EXPECT_NEAR(o->transform().EulerAngles().y, 22.5f, 1.5f);
    Steps(6);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(turned, 0);
    EXPECT_NEAR(o->transform().Position().z, 2.0f, 1e-4f);
    Steps(20);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(turned, 1);
    EXPECT_NEAR(o->transform().EulerAngles().y, 90.0f, 1e-2f);
    EXPECT_EQ(tweener.Running(), 0u);
}

} // namespace
