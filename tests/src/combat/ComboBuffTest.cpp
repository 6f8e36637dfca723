/*
 * Starts and stops combo buffs by hand on the world's hero, with no combo manager taking part. A
 * buff is put on its own object, given a made-up combo where its effect needs a multiplier or a
 * victim, and judged by its stack count or by the hero's health, defence and immunities. Time
 * matters just for the duration test, which steps the world between starts. Several checks compare
 * the state after a stop with the state before the first start, because a buff must leave nothing
 * behind.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "src/combat/combos/BaseBuff.h"
#include "src/weapons/combos/ComboEffects.h"

#include <string>

using namespace engine;
using Game::Character::DamageType;
using Game::Combat::ComboManager;

namespace {

// Buffs on the combat world's hero; time goes by in physics steps of 0.02 s.
class ComboBuffTest : public combat_testing::CombatTestWorld {
protected:
    // A frame passes before the buff is returned, so the fields a test sets come after the buff's
    // first frame.
    template <typename T>
    T* MakeBuff()
    {
        T* buff = GameObject::Create("Buff")->AddComponent<T>();
        Frame();
        return buff;
    }

    // The added half rounds to the nearest step: 4.9 s gives 245 steps even if the float quotient
    // lands just below that.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    ComboManager::ComboInfo Info(int multiplier, Game::Character::HitEntity* victim = nullptr)
    {
        ComboManager::ComboInfo info;
        info.ComboMultiplier = multiplier;
        info.LastVictim = victim;
        return info;
    }
};

TEST_F(ComboBuffTest, StacksStopAtTheMaximum)
{
    auto* buff = MakeBuff<Game::Combat::BaseBuff>();
    buff->MaxStacks = 3;
    // Starts four and five find the limit of 3 reached and add nothing; a single stop then clears
    // all three stacks.
    for (int i = 0; i < 5; ++i)
        buff->StartEffect();
    EXPECT_EQ(buff->CurrentStacks(), 3);
    buff->StopEffect();
    EXPECT_EQ(buff->CurrentStacks(), 0);
    EXPECT_FALSE(buff->IsActive());
}

TEST_F(ComboBuffTest, AStackableDurationAddsUpAndAPlainOneRestarts)
{
    for (bool stackable : {true, false}) {
        auto* buff = MakeBuff<Game::Combat::BaseBuff>();
        buff->StackableDuration = stackable;
        buff->StartEffect();
        Wait(2.0f);
        buff->StartEffect();
        Wait(4.9f); // 6.9 s after the first start
        EXPECT_TRUE(buff->IsActive()) << stackable;
        // Now 7.2 s after the first start and 5.2 s after the second, so a restarted 5 s has run
        // out while 5 + 5 has not.
        Wait(0.3f);
        EXPECT_EQ(buff->IsActive(), stackable) << "a plain restart stops 5 s after the second start";
        if (!stackable)
            continue;
        Wait(2.6f);
        EXPECT_TRUE(buff->IsActive()) << "9.8 s";
        Wait(0.4f);
        EXPECT_FALSE(buff->IsActive()) << "stackable: 0 + 5 + 5 = 10 s";
    }
}

TEST_F(ComboBuffTest, ExperienceAndHealthPerKillAreCapped)
{
    auto* victim = Spawn<Game::Character::HitEntity>("Victim", Game::Faction::Gang, {3, 0, 0});
    victim->ExperienceForAKill = 100.0f;
    auto* experience = MakeBuff<Game::Combat::ExperienceBurstCombo>();
    const int before = Game::PlayerInfoManager::Experience();
    // The expected numbers fit 5 % of the victim's 100 per combo step: 4 pays 20, and 30 would pay
    // 150 but is held at 100.
    experience->StartEffect(Info(30, victim));
    EXPECT_EQ(Game::PlayerInfoManager::Experience() - before, 100);
    experience->StartEffect(Info(4, victim));
    EXPECT_EQ(Game::PlayerInfoManager::Experience() - before, 120);

    auto* healing = MakeBuff<Game::Combat::HPRegenCombo>();
    hero->Health.Max = 200.0f;
    hero->Health.Current = 40.0f;
    healing->StartEffect(Info(20));
    EXPECT_FLOAT_EQ(hero->Health.Current, 140.0f);
    // Another 100 on top of 140 would make 240, so the maximum of 200 cuts it.
    healing->StartEffect(Info(20));
    EXPECT_FLOAT_EQ(hero->Health.Current, 200.0f) << "never above the maximum";
}

TEST_F(ComboBuffTest, DefenceStacksOnTheStartValueWithinAWholeHit)
{
    hero->Defence.SetValue(DamageType::Bullet, 0.3f);
    auto* defence = MakeBuff<Game::Combat::DefenceBurstCombo>();
    defence->MaxStacks = 5;
    defence->DefencePerStack.SetValue(DamageType::Bullet, 0.2f);
    defence->StartEffect(Info(1));
    EXPECT_FLOAT_EQ(hero->Defence.GetValue(DamageType::Bullet), 0.5f);
    for (int i = 0; i < 4; ++i)
        defence->StartEffect(Info(1));
    EXPECT_FLOAT_EQ(hero->Defence.GetValue(DamageType::Bullet), 1.0f) << "0.3 + 5 x 0.2 held at 1";
    EXPECT_LE(hero->Defence.MaxLimit, 1.0f);
    // The start value must be remembered: taking 5 x 0.2 off the held 1.0 would leave 0 instead of
    // 0.3.
    defence->StopEffect(Info(1));
    EXPECT_FLOAT_EQ(hero->Defence.GetValue(DamageType::Bullet), 0.3f);
}

TEST_F(ComboBuffTest, FallImmunityGivesBackExactlyTheCountItTook)
{
    hero->SetRDCollInvul(true); // another cause holds one count
    auto* immunity = MakeBuff<Game::Combat::ImuneToFallCombo>();
    immunity->CollisionInvul = true;
    immunity->ExplosionInvul = true;
    immunity->MaxStacks = 3;
    for (int i = 0; i < 3; ++i)
        immunity->StartEffect(Info(1));
    EXPECT_TRUE(hero->RDCollInvul());
    EXPECT_TRUE(hero->RDExpInvul());
    // One stop must return three counts, one per stack, and leave the count taken above.
    immunity->StopEffect(Info(1));
    EXPECT_TRUE(hero->RDCollInvul()) << "the other cause's count stays";
    EXPECT_FALSE(hero->RDExpInvul());
    hero->SetRDCollInvul(false);
    EXPECT_FALSE(hero->RDCollInvul()) << "no count is left behind";
}

} // namespace
