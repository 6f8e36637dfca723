#include "tests/src/character/MotorTestFixture.h"

#include "engine/core/Resources.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/LineRenderer.h"
#include "src/character/abilities/IDraggable.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/character/rope/Rope.h"
#include "src/props/PseudoDynamicObject.h"
#include "src/character/abilities/ClimbingSensors.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motor_test;
using Game::Character::CharacterController::AnimState;
using Game::Character::CharacterController::RopeShootState;
using Game::Character::Utils::ObstacleType;

namespace {

class ClimbingMotorTest : public LocomotionMotorTest {
protected:
    // A block `height` tall whose near face is 1.5 m ahead of the hero.
    void Block(float height, float depth = 1.0f)
    {
        SceneryBox("Block", {0, height * 0.5f, 1.5f + depth * 0.5f}, {4, height, depth}, "SimpleStaticObject");
    }
    PhysicsMaterial slick;

    void Press(bool jump)
    {
        input.jump = jump;
        Drive(input);
    }
    // Settles on the ground, then presses jump for one step.
    void JumpAfterSettling()
    {
        Press(false);
        Steps(20);
        Tap();
    }
    void Tap()
    {
        Press(true);
        Steps(1);
        Press(false);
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
        JumpAfterSettling();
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

// The city's own obstacles, thin fences and railings included: the 0.9 m fence is vaulted low, the 1.2 m
// railing and barrier medium, and the 2 m wall not at all. The hero ends past the near face.
TEST_F(ClimbingMotorTest, TheCitysObstaclesAreVaultedByTheirHeight)
{
    const struct {
        const char* obstacle;
        float thickness;
        ObstacleType type;
        const char* clip;
    } cases[] = {{"FenceLow", 0.12f, ObstacleType::ObstacleLow, "ClimbLow"},
                 {"Railing", 0.15f, ObstacleType::ObstacleMedium, "ClimbMedium"},
                 {"Barrier", 0.6f, ObstacleType::ObstacleMedium, "ClimbMedium"},
                 {"WallHigh", 0.3f, ObstacleType::ObstacleHigh, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obstacle);
        Fresh();
        Floor();
        GameObject* placed =
            GameObject::Instantiate(*Resources::LoadPrototype(std::string("Prefabs/City/") + c.obstacle));
        placed->transform().SetPosition({0, 0, 1.5f + c.thickness * 0.5f});
        Physics::SyncTransforms();
        Hero();
        motor->EnableClimbOverObstacles = true;
        motor->ObstaclesLayerMask = 1 << Layers::NameToLayer("SimpleStaticObject");
        input.lookPos = {0, 1, 100};
        JumpAfterSettling();
        EXPECT_EQ(motor->LastObstacle().Type, c.type);
        if (!c.clip) {
            EXPECT_NE(motor->CurAnimState(), AnimState::Obstacle);
            continue;
        }
        ASSERT_EQ(motor->CurAnimState(), AnimState::Obstacle);
        Steps(3);
        EXPECT_TRUE(Anim().GetCurrentAnimatorStateInfo(0).IsName(c.clip) ||
                    Anim().GetNextAnimatorStateInfo(0).IsName(c.clip));
        Steps(150);
        EXPECT_EQ(motor->CurAnimState(), AnimState::Move);
        EXPECT_GT(At().z, 1.5f) << "over the near face";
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
    JumpAfterSettling();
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
    JumpAfterSettling();
    Steps(20);
    ASSERT_EQ(motor->CurAnimState(), AnimState::WallClimb);
    Tap();
    EXPECT_NE(motor->CurAnimState(), AnimState::WallClimb);
    EXPECT_TRUE(sensors.Disabled());
    Steps(5);
    EXPECT_LT(body->Velocity().z, -1.0f) << "pushed back from the wall";
    Steps(60);
    EXPECT_FALSE(sensors.Disabled());
}

// A jump held while rising along a wall is a jump up it: the hands let go of the gun for the fists and no
// climb starts until the jump is released.
TEST_F(ClimbingMotorTest, AJumpRisingAlongAWallPutsTheGunAway)
{
    Floor();
    Block(10.0f, 4.0f);
    Hero({0, 0, 1.1f});
    auto held = [this](auto* weapon, const char* name) {
        weapon->gameObject().SetName(name);
        weapon->gameObject().transform().SetParent(&motor->transform(), false);
        return weapon;
    };
    GameObject* fistsObject = GameObject::Create("Fists");
    fistsObject->SetActive(false);
    auto* fists = held(fistsObject->AddComponent<Game::Weapons::MeleeWeapon>(), "Fists");
    GameObject* pistolObject = GameObject::Create("Pistol");
    pistolObject->SetActive(false);
    auto* pistol = held(pistolObject->AddComponent<Game::Weapons::RangedWeapon>(), "Pistol");
    pistol->RangedWeaponType = Game::Weapons::RangedWeaponType::Pistol;
    auto* weapons = motor->gameObject().AddComponent<Game::Weapons::WeaponController>();
    weapons->WeaponSet.Slots.push_back({});
    weapons->WeaponSet.Slots.back().WeaponInstance = fists;
    weapons->Initialization();
    weapons->AddWeaponInList(pistol);
    weapons->InitWeapon(static_cast<int>(weapons->Weapons.size()) - 1);
    Sensors();
    motor->EnableClimbWalls = true;
    input.lookPos = {0, 1, 100};
    Press(false);
    Steps(20);
    ASSERT_EQ(weapons->CurrentWeapon(), pistol);

    Press(true);
    bool putAway = false;
    for (int i = 0; i < 30 && !putAway; ++i) {
        Steps(1);
        putAway = weapons->CurrentWeapon() == fists;
    }
    ASSERT_TRUE(putAway);
    EXPECT_TRUE(motor->hasWall());
    EXPECT_NE(motor->CurAnimState(), AnimState::WallClimb) << "no climb while the jump is held";
    Press(false);
    Steps(10);
    EXPECT_EQ(motor->CurAnimState(), AnimState::WallClimb);
}

// A crate the rope can pull: flung toward the hero as any draggable body is.
class DraggableCrate : public Component, public Game::Character::Abilities::IDraggable {
public:
    int pulls = 0;
    void Drag(const RaycastHit& hit, Rigidbody* source) override
    {
        ++pulls;
        Game::Character::Abilities::RopeDragAbility::Push(*GetComponent<Rigidbody>(), 1, 1, Vector3::Zero(), hit, *source);
    }
};

class RopeMotorTest : public ClimbingMotorTest {
protected:
    static int Layer(const char* name) { return 1 << Layers::NameToLayer(name); }

    // The hero with the rope, climbing and an aiming camera behind him looking `pitch` degrees up.
    void Roper(float pitch = 0.0f)
    {
        Floor();
        Hero();
        Sensors();
        motor->useRope = true;
        motor->EnableClimbWalls = true;
        motor->WallsLayerMask = Layer("SimpleStaticObject");
        motor->DragLayerMask = Layer("SmallDynamic");
        motor->DoNotShootThroughThisLayerMask = Layer("ComplexStaticObject");
        GameObject* camera = GameObject::Create("Camera");
        camera->transform().SetPosition({0, 1.6f, -2});
        camera->transform().SetRotation(Quaternion::Euler(-pitch, 0, 0));
        motor->cameraTransform = &camera->transform();
        GameObject* line = GameObject::Create("RopeLine");
        line->AddComponent<LineRenderer>();
        motor->rope = line->AddComponent<Rope>();
        input.lookPos = {0, 1, 100};
        Drive(input);
        Steps(20);
    }
    void Wall(float z, float height = 30.0f)
    {
        SceneryBox("Wall", {0, height * 0.5f, z + 1}, {20, height, 2}, "SimpleStaticObject");
    }
    void Shoot()
    {
        input.shootRope = true;
        Drive(input);
        Steps(1);
        input.shootRope = false;
        Drive(input);
    }
};

// A shot at a climbable wall launches the hero: up at once, held 0.4 s, then pulled along the rope until he
// clings to the wall, 0.5 m out from where the rope caught it lowered by a metre.
TEST_F(RopeMotorTest, TheRopeFliesTheHeroToAWallAndHeClingsToIt)
{
    Roper(10.0f);
    Wall(20.0f);
    int jumps = 0;
    motor->JumpEvent.Add([&] { ++jumps; });
    Shoot();
    EXPECT_EQ(motor->RopeState(), RopeShootState::FlyStarting);
    EXPECT_TRUE(motor->IsRopeFlying());
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(motor->rope->RopeEnabled());
    const Vector3 caught = motor->RopeTarget().point;
    EXPECT_NEAR(caught.z, 20.0f, 0.01f);
    Steps(25);
    EXPECT_EQ(motor->RopeState(), RopeShootState::Flying);
    EXPECT_TRUE(Anim().GetBool("Flying"));
    bool clung = false;
    for (int i = 0; i < 250 && !clung; ++i) {
        Steps(1);
        clung = motor->CurAnimState() == AnimState::WallClimb;
    }
    ASSERT_TRUE(clung);
    EXPECT_FALSE(motor->IsRopeFlying());
    EXPECT_NEAR(At().z, 19.5f, 0.3f);
    EXPECT_FALSE(motor->rope->RopeEnabled());
}

// A shot at a loose body pulls it toward the hero after 0.5 s; the line retracts.
TEST_F(RopeMotorTest, TheRopePullsABodyTowardTheHero)
{
    Roper();
    GameObject* crate = GameObject::Create("Crate");
    crate->SetLayer(Layers::NameToLayer("SmallDynamic"));
    crate->transform().SetPosition({0, 1.2f, 12});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->SetMass(20);
    auto* draggable = crate->AddComponent<DraggableCrate>();
    Steps(1);
    Shoot();
    EXPECT_EQ(motor->RopeState(), RopeShootState::DragStarting);
    Steps(20);
    EXPECT_EQ(draggable->pulls, 0) << "not before 0.5 s";
    Steps(10);
    EXPECT_EQ(draggable->pulls, 1);
    EXPECT_FALSE(motor->IsRopeFlying());
    EXPECT_LT(crate->GetComponent<Rigidbody>()->Velocity().z, -5.0f) << "toward the hero";
}

// Misses: nothing in reach, a wall behind a shield layer, a wall beyond 100 m; straight up the ray is capped
// and still misses cleanly. Aiming 60 degrees up still reaches a wall 90 m away.
TEST_F(RopeMotorTest, MissesAndTheReachOfAShot)
{
    const struct {
        const char* name;
        float pitch;
        float wallAt;
        bool shield;
        bool flies;
    } cases[] = {{"nothing", 0, -1, false, false},     {"shielded", 5, 20, true, false},
                 {"beyond reach", 60, 110, false, false}, {"60 degrees up", 60, 90, false, true},
                 {"straight up", 90, -1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Roper(c.pitch);
        if (c.wallAt > 0)
            Wall(c.wallAt, 400.0f);
        if (c.shield)
            SceneryBox("Shield", {0, 2, 10}, {20, 4, 1}, "ComplexStaticObject");
        Steps(1);
        Shoot();
        EXPECT_EQ(motor->RopeState() == RopeShootState::FlyStarting, c.flies);
        EXPECT_EQ(motor->IsRopeFlying(), c.flies);
        if (!c.flies) {
            EXPECT_TRUE(motor->rope->RopeEnabled()) << "the failed throw is drawn";
            EXPECT_TRUE(std::isfinite(At().y));
        }
    }
}

// Shots are a second apart: a second shot within it does nothing.
TEST_F(RopeMotorTest, ShotsAreASecondApart)
{
    Roper();
    Shoot();
    Steps(30);
    Wall(20.0f);
    Steps(1);
    Shoot();
    EXPECT_EQ(motor->RopeState(), RopeShootState::Default) << "within the cooldown";
    Steps(30);
    Shoot();
    EXPECT_EQ(motor->RopeState(), RopeShootState::FlyStarting);
}

// The rope buttons reappear only after 0.5 s of physics steps.
TEST_F(RopeMotorTest, TheRopeButtonsReappearAfterHalfASecond)
{
    Roper();
    GameObject* button = GameObject::Create("RopeButton");
    button->SetActive(false);
    motor->ShootRopeButtons = {button};
    Steps(20);
    EXPECT_FALSE(button->ActiveSelf());
    Steps(10);
    EXPECT_TRUE(button->ActiveSelf());
}

// A street prop caught by the rope becomes a body and is flung toward the hero.
TEST_F(RopeMotorTest, TheRopePullsAStreetPropLoose)
{
    Roper();
    GameObject* prop = GameObject::Create("Bin");
    prop->SetLayer(Layers::NameToLayer("SmallDynamic"));
    prop->transform().SetPosition({0, 1.2f, 12});
    prop->AddComponent<BoxCollider>();
    auto* pdo = prop->AddComponent<Game::GlobalComponent::PseudoDynamicObject>();
    Steps(1);
    Shoot();
    ASSERT_EQ(motor->RopeState(), RopeShootState::DragStarting);
    Steps(30);
    EXPECT_TRUE(pdo->AlreadyDynamic());
    auto* body = prop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->Velocity().z, -5.0f) << "toward the hero";
}

// A launch that finds the hero against a wall when its 0.4 s are up turns straight into climbing.
TEST_F(RopeMotorTest, ALaunchThatMeetsAWallTurnsIntoClimbing)
{
    Roper(30.0f);
    Wall(0.9f);
    Steps(1);
    Shoot();
    ASSERT_EQ(motor->RopeState(), RopeShootState::FlyStarting);
    Steps(25);
    EXPECT_EQ(motor->CurAnimState(), AnimState::WallClimb);
    EXPECT_FALSE(motor->IsRopeFlying());
    EXPECT_FALSE(motor->rope->RopeEnabled());
}

// No flight to a wall while super-flying, and no pull while gliding.
TEST_F(RopeMotorTest, FlyingHeroesDoNotRopeToWallsAndGlidersDoNotPull)
{
    Roper();
    Wall(20.0f);
    motor->UseSuperFly = true;
    motor->UseRopeWhileFlying = true;
    player->defMoveState = Player::MoveState::Fly;
    Steps(2);
    ASSERT_TRUE(motor->SuperFlying());
    Shoot();
    EXPECT_NE(motor->RopeState(), RopeShootState::FlyStarting);

    Fresh();
    Roper();
    GameObject* crate = GameObject::Create("Crate");
    crate->SetLayer(Layers::NameToLayer("SmallDynamic"));
    crate->transform().SetPosition({0, 31.6f, 12});
    crate->AddComponent<BoxCollider>();
    motor->transform().SetPosition({0, 30, 0});
    motor->cameraTransform->SetPosition({0, 31.6f, -2});
    body->SetVelocity({0, -12, 0});
    Steps(1);
    ASSERT_TRUE(motor->IsGliding());
    Shoot();
    EXPECT_NE(motor->RopeState(), RopeShootState::DragStarting);
}

} // namespace
