// The motor's melee part: the blow parameters handed to the animator, the ground smash of a hero with a smash
// template and the damage it does, and the look-at goal of the animator's IK pass.
#include "tests/src/character/MotorTestFixture.h"

#include "src/character/HitEntity.h"
#include "src/character/PlayerManager.h"
#include "src/combat/Explosion.h"
#include "src/combat/TargetManager.h"
#include "src/core/PoolManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponController.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::HitEntity;
using Game::Character::MeleeAttackState;
using Game::Character::CharacterController::Player;
using Game::Character::MeleeWeaponType;
using Game::Character::CharacterController::PlayerManager;
using motor_test::LocomotionMotorTest;

namespace {

constexpr auto Blow = static_cast<MeleeAttackState>(3);

class MeleeMotorTest : public LocomotionMotorTest {
protected:
    MeleeMotorTest()
    {
        GameObject* managers = GameObject::Create("Managers");
        pool = managers->AddComponent<Game::GlobalComponent::PoolManager>();
        targets = managers->AddComponent<Game::Combat::TargetManager>();
        Floor();
        Hero();
        input.lookPos = {0, 1.5f, 20};
    }

    // A smash template: a blast of range 3 and damage 100 that throws nothing.
    GameObject& SmashTemplate()
    {
        GameObject* smash = GameObject::Create("Smash");
        smash->SetActive(false);
        auto* blast = smash->AddComponent<Game::Combat::Explosion>();
        blast->ExplosionRange = 3.0f;
        blast->MaxDamage = 100.0f;
        blast->MaxForce = 0.0f;
        return *smash;
    }
    HitEntity* Target(const char* name, const Vector3& at)
    {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        auto* entity = o->AddComponent<HitEntity>();
        entity->Health.Max = 500.0f;
        entity->Initialization(true, false);
        return entity;
    }
    void Attack(MeleeAttackState state)
    {
        attack.MeleeAttackState = state;
        attack.CanAttack = state != MeleeAttackState::None && state != MeleeAttackState::Idle;
        Drive(input);
        Steps(1);
    }

    Game::GlobalComponent::PoolManager* pool = nullptr;
    Game::Combat::TargetManager* targets = nullptr;
};

// A blow sets the melee parameters and hides the crosshair; the first step without an attack clears
// "DoMelee", the next shows the crosshair again.
TEST_F(MeleeMotorTest, ABlowDrivesTheMeleeParametersUntilTheAttackEnds)
{
    motor->meleeWeaponAttackSpeedMultipler = 1.5f;
    attack.MeleeWeaponType = MeleeWeaponType::Knife;
    Attack(Blow);
    EXPECT_TRUE(Anim().GetBool("DoMelee"));
    EXPECT_FALSE(Anim().GetBool("DoSmash"));
    EXPECT_EQ(Anim().GetInteger("Melee"), 3);
    EXPECT_EQ(Anim().GetInteger("MeleeWeaponType"), static_cast<int>(MeleeWeaponType::Knife));
    EXPECT_FLOAT_EQ(Anim().GetFloat("MeleeWeaponAttackSpeed"), 1.5f);
    EXPECT_TRUE(motor->MeleePerformed());
    EXPECT_TRUE(targets->HideCrosshair);

    Attack(MeleeAttackState::Idle); // cooling down: still an attack
    EXPECT_TRUE(Anim().GetBool("DoMelee"));
    EXPECT_EQ(Anim().GetInteger("Melee"), static_cast<int>(MeleeAttackState::Idle));

    Attack(MeleeAttackState::None);
    EXPECT_FALSE(Anim().GetBool("DoMelee"));
    EXPECT_FALSE(motor->MeleePerformed());
    EXPECT_TRUE(targets->HideCrosshair);
    Attack(MeleeAttackState::None);
    EXPECT_FALSE(targets->HideCrosshair);
}

// A hero with a smash template smashes in the open and strikes normally when a robot or the player stands
// within 4 m in front; a robot further away or aside does not count.
TEST_F(MeleeMotorTest, TheSmashGivesWayToABlowWhenARobotOrThePlayerIsInFront)
{
    motor->SmashPrefab = &SmashTemplate();
    const struct {
        const char* tag;
        Vector3 at;
        bool blow;
    } cases[] = {{nullptr, {}, false},
                 {"Robot", {0, 1, 2.5f}, true},
                 {"Player", {0, 1, 3.5f}, true},
                 {"Robot", {0, 1, 5.0f}, false},
                 {"Robot", {3, 1, 2.0f}, false},
                 {"Untagged", {0, 1, 2.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag ? c.tag : "nothing");
        GameObject* other = nullptr;
        if (c.tag) {
            other = &SceneryBox("Other", c.at, {1, 2, 1}).gameObject();
            other->SetTag(c.tag);
        }
        Attack(Blow);
        EXPECT_EQ(motor->HasRobotInFront(), c.blow);
        EXPECT_EQ(Anim().GetBool("DoMelee"), c.blow);
        EXPECT_EQ(Anim().GetBool("DoSmash"), !c.blow);
        EXPECT_EQ(motor->UsesIKLook(), c.blow);
        EXPECT_TRUE(targets->HideCrosshair);
        Attack(MeleeAttackState::None);
        EXPECT_FALSE(Anim().GetBool("DoSmash"));
        EXPECT_TRUE(motor->UsesIKLook());
        if (other)
            Object::DestroyImmediate(other);
    }
}

// The smash clip plays and its event blasts in front of the hero: what stands near takes damage from the
// hero, the hero itself none; without a template the event does nothing.
TEST_F(MeleeMotorTest, TheSmashHurtsWhatStandsAroundItsPointButNotTheSmasher)
{
    auto* self = motor->GetComponent<Player>();
    self->Health.Max = 100.0f;
    self->Initialization(true, false);
    HitEntity* near = Target("Near", {0, 0.5f, 2.5f});
    HitEntity* far = Target("Far", {0, 0.5f, 8});
    motor->Smash();
    EXPECT_EQ(near->Health.Current, 500.0f);

    motor->SmashPrefab = &SmashTemplate();
    motor->SmashOffset = {0, 0, 1.5f};
    Attack(Blow);
    Steps(60); // the clip plays through its event
    EXPECT_LT(near->Health.Current, 500.0f);
    EXPECT_GT(near->Health.Current, 400.0f);
    EXPECT_EQ(near->LastHitOwner.Get(), self);
    EXPECT_EQ(far->Health.Current, 500.0f);
    EXPECT_EQ(self->Health.Current, 100.0f);
}

// Idle, the head looks at the look point with the idle weights; aiming, with the aim weights and the point
// moved by the held weapon's aim offset times the distance; a look target overrides the look point.
TEST_F(MeleeMotorTest, TheLookAtGoalFollowsTheAimOffsetInProportionToTheDistance)
{
    motor->advancedSettings.IdlelookAtWeights = {0.5f, 0.1f, 1.0f, 0.0f, 0.3f};
    motor->advancedSettings.AimlookAtWeights = {1.0f, 0.4f, 2.0f, 0.0f, 0.6f};
    Drive(input);
    Steps(2);
    EXPECT_EQ(Anim().LookAtPosition(), input.lookPos);
    EXPECT_EQ(Anim().LookAtWeights(), (Vector4{0.5f, 0.1f, 1.0f, 0.3f}));

    GameObject* managerObject = GameObject::Create("PlayerManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<PlayerManager>();
    auto* weapons = motor->gameObject().AddComponent<Game::Weapons::WeaponController>();
    GameObject* gun = GameObject::Create("Pistol");
    gun->SetActive(false);
    gun->transform().SetParent(&motor->transform(), false);
    auto* pistol = gun->AddComponent<Game::Weapons::RangedWeapon>();
    pistol->AimOffset = {0.1f, 0.05f};
    weapons->AddWeaponInList(pistol);
    weapons->InitWeapon(0);
    managerObject->SetActive(true);
    manager->WeaponController = weapons;

    attack.Aim = true;
    for (float distance : {10.0f, 20.0f}) {
        SCOPED_TRACE(distance);
        input.lookPos = At() + Vector3(0, 0, distance);
        Drive(input);
        Steps(1);
        const Vector3 goal = Anim().LookAtPosition();
        EXPECT_NEAR(goal.x - input.lookPos.x, 0.1f * distance, 1e-2f);
        EXPECT_NEAR(goal.y - input.lookPos.y, 0.05f * distance, 1e-2f);
        EXPECT_EQ(Anim().LookAtWeights(), (Vector4{1.0f, 0.4f, 2.0f, 0.6f}));
    }

    attack.Aim = false;
    GameObject* looked = GameObject::Create("Looked");
    looked->transform().SetPosition({4, 2, 6});
    motor->SetLookTarget(&looked->transform());
    Steps(1);
    EXPECT_EQ(Anim().LookAtPosition(), (Vector3{4, 2, 6}));
}

} // namespace
