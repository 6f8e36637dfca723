#include "tests/src/weapons/WeaponTestWorld.h"

#include "engine/physics/Collider.h"
#include "src/combat/HitEffects.h"
#include "src/npc/DamageRecievers.h"

#include "engine/physics/Physics.h"

using namespace engine;
using Game::Weapons::MeleeDamageTrigger;
using Game::Weapons::MeleeWeapon;

namespace {

// The hero holding a bat with one blow (state 20, 1 s long) struck through a trigger on the bat's head.
class MeleeWeaponTest : public weapons_testing::WeaponTestWorld {
protected:
    MeleeWeaponTest()
    {
        bat = AddWeapon<MeleeWeapon>("Bat");
        bat->Damage = 15.0f;
        bat->AttackDelay = 0.8f;
        GameObject* head = GameObject::Create("Head");
        head->transform().SetParent(&bat->transform(), false);
        head->transform().SetLocalPosition({0, 1, 0.8f});
        head->AddComponent<engine::BoxCollider>()->SetTrigger(true);
        trigger = head->AddComponent<MeleeDamageTrigger>();
        bat->MeleeAnimations.push_back({20, trigger, 1.0f});
        Hold(bat);
        Frames(50); // past the delay from the start of the game
    }

    Collider& BoxBody() const { return *box->GetComponent<engine::Collider>(); }

    MeleeWeapon* bat = nullptr;
    MeleeDamageTrigger* trigger = nullptr;
};

TEST_F(MeleeWeaponTest, TheWindowRunsFromAFifthOfTheBlowToItsEndScaledByTheAttackSpeed)
{
    struct Case {
        float speedStat, length, delay;
    };
    // The factor only grows: a lower stat after a higher one changes nothing.
    for (const Case c : {Case{2.0f, 0.5f, 0.4f}, Case{1.5f, 0.5f, 0.4f}}) {
        bat->UpdateStats(c.speedStat);
        EXPECT_FLOAT_EQ(bat->MeleeAnimations[0].AnimationLength, c.length) << c.speedStat;
        EXPECT_FLOAT_EQ(bat->AttackDelay, c.delay) << c.speedStat;
        EXPECT_FLOAT_EQ(bat->AttackSpeedFactor(), 2.0f) << c.speedStat;
    }
    EXPECT_EQ(bat->GetMeleeAttackState(), 20);
    bat->MeleeAttack(20);
    EXPECT_FALSE(trigger->AttackStatus());
    Frames(4); // 0.08 s
    EXPECT_FALSE(trigger->AttackStatus());
    Frames(2); // 0.12 s
    EXPECT_TRUE(trigger->AttackStatus());
    Frames(18); // 0.48 s
    EXPECT_TRUE(trigger->AttackStatus());
    Frames(2); // 0.52 s
    EXPECT_FALSE(trigger->AttackStatus());
}

TEST_F(MeleeWeaponTest, DuringTheCooldownNoBlowIsChosen)
{
    bat->MeleeAnimations.push_back({21, trigger, 1.0f});
    bat->MeleeAttack(20);
    const int chosen = bat->AnimationRandom();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bat->GetMeleeAttackState(), -1);
    EXPECT_EQ(bat->AnimationRandom(), chosen);
    bat->MeleeAnimations.clear();
    Frames(50);
    EXPECT_EQ(bat->GetMeleeAttackState(), -2);
}

TEST_F(MeleeWeaponTest, AWindowHitsEachHostileVictimOnceThroughAnyOfItsColliders)
{
    GameObject* arm = GameObject::Create("Arm");
    arm->transform().SetParent(&box->transform(), false);
    auto* armCollider = arm->AddComponent<engine::BoxCollider>();
    auto* part = arm->AddComponent<Game::NPC::BodyPartDamageReciever>();
    part->RerouteEntity = box;
    auto* friendOfHero = Spawn<Game::Character::HitEntity>("Friend", Game::Faction::Mafia, {0, 1, 1});
    auto* friendCollider = friendOfHero->gameObject().AddComponent<engine::BoxCollider>();

    trigger->OnTriggerEnter(BoxBody()); // switched off: nothing
    EXPECT_FLOAT_EQ(box->Health.Current, 100.0f);
    bat->MeleeAttack(20);
    Frames(15);
    ASSERT_TRUE(trigger->AttackStatus());
    trigger->OnTriggerEnter(BoxBody());
    trigger->OnTriggerEnter(*armCollider);
    trigger->OnTriggerEnter(*friendCollider);
    EXPECT_FLOAT_EQ(box->Health.Current, 85.0f);
    EXPECT_FLOAT_EQ(friendOfHero->Health.Current, 100.0f);

    Frames(50); // the next blow opens a new window with an empty victim list
    bat->MeleeAttack(20);
    Frames(15);
    trigger->OnTriggerEnter(*armCollider);
    EXPECT_FLOAT_EQ(box->Health.Current, 70.0f);
}

// A blow whose trigger reaches inside the box shows its sparks on the box's face towards the hero, not inside it.
TEST_F(MeleeWeaponTest, TheHitEffectShowsWhereTheBlowMeetsTheFaceTowardsTheStriker)
{
    box->HitEffect = Game::Character::HitEffectType::Sparks;
    auto* sparks = GameObject::Create("Sparks")->AddComponent<Game::Combat::SparksHitEffect>();
    // The box's near face 0.1 before the trigger's centre, the hero's chest well before it.
    const Vector3 inside = trigger->transform().Position();
    box->transform().SetPosition(inside + Vector3(0, 0, 0.9f));
    Physics::SyncTransforms();
    bat->MeleeAttack(20);
    Frames(15);
    ASSERT_TRUE(trigger->AttackStatus());
    trigger->OnTriggerEnter(BoxBody());
    ASSERT_LT(box->Health.Current, 100.0f);
    const Vector3 at = sparks->transform().Position();
    EXPECT_NEAR(at.z, inside.z - 0.1f, 0.01f) << "not on the face towards the hero";
    EXPECT_EQ(BoxBody().ClosestPoint(at), at);
}

TEST_F(MeleeWeaponTest, PuttingTheWeaponAwayOrDyingCancelsTheOpenWindow)
{
    bat->MeleeAttack(20);
    controller->ActivateFists();
    Frames(60);
    EXPECT_FALSE(trigger->AttackStatus());

    Hold(bat);
    Frames(50);
    bat->MeleeAttack(20);
    Frames(15);
    ASSERT_TRUE(trigger->AttackStatus());
    hero->OnHit(Game::Character::DamageType::Bullet, box, 1000.0f, hero->transform().Position(), Vector3::Forward(), 0.0f);
    ASSERT_TRUE(hero->IsDead());
    EXPECT_FALSE(trigger->AttackStatus());
    trigger->OnTriggerEnter(BoxBody());
    EXPECT_FLOAT_EQ(box->Health.Current, 100.0f);
    bat->MeleeAttack(20); // a dead hero's blow opens no window
    Frames(30);
    EXPECT_FALSE(trigger->AttackStatus());
}

} // namespace
