/*
 * Checks how gained experience turns into levels, upgrade points and level-up events.
 * AddExperience adds to the stored experience, pays for each level with the current threshold and
 * keeps the rest, and the tests read the outcome back from the player info. The threshold for the
 * next level lives in the level manager, apart from the stored level, so a test that resets one
 * must reset the other. The last test follows a listener of the level-up action through showing,
 * driving and the destruction of its owner.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "src/progress/OnLevelUpEffectEnabler.h"

using Game::PlayerInfoType;

namespace {

class LevelManagerTest : public combat_testing::CombatTestWorld {
protected:
    int Value(PlayerInfoType type) const { return info->GetInfoValue(type); }
};

// Each threshold is the previous one times 1.1, cut to a whole number before the next step: 1331
// gives 1464.1, kept as 1464, which gives 1610. The cuts add up: growing 1100 without them would
// give 2593 at level 10, not 2591.
TEST_F(LevelManagerTest, EachThresholdGrowsByATenthTruncatedAtEveryStep)
{
    const struct {
        int level;
        int threshold;
    } cases[] = {{1, 1100}, {2, 1210}, {3, 1331}, {4, 1464}, {5, 1610}, {10, 2591}, {20, 6715}, {30, 17409},
                 {40, 45145}, {49, 106443}, {50, 117087}};
    for (const auto& c : cases)
        EXPECT_EQ(levelManager->CalculateExpForLvl(c.level, levelManager->ExpForFirstLevel), c.threshold) << c.level;
    EXPECT_EQ(levelManager->ExpForNextLevel, 1100);
}

TEST_F(LevelManagerTest, ExperienceLevelsUpAndCarriesTheSurplusWithoutTheBonus)
{
    // Two level-ups: 1000 + 1500 = 2500, less 1100 leaves 1400, less 1210 leaves 190 at level 3.
    // With the VIP bonus 1000 counts as 2000, which leaves 900 at level 2. Were the bonus applied
    // again to that surplus, 1800 would pass 1210 and reach level 3.
    const struct {
        const char* name;
        int startExperience;
        int vip;
        int exp;
        bool useVip;
        int level;
        int experience;
        std::vector<int> levelEvents;
    } cases[] = {
        {"exactly the threshold", 0, 0, 1100, false, 2, 0, {2}},
        {"just below", 0, 0, 1099, false, 1, 1099, {}},
        {"two level-ups", 1000, 0, 1500, false, 3, 190, {2, 3}},
        {"VIP bonus once", 0, 5, 1000, true, 2, 900, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so everything an earlier level-up changed is put back,
        // including the threshold and the recorded events.
        info->SetInfoValue(PlayerInfoType::LvL, 1);
        info->SetInfoValue(PlayerInfoType::UpgradePoints, 0);
        info->SetInfoValue(PlayerInfoType::VipLvL, c.vip);
        info->SetInfoValue(PlayerInfoType::Experience, c.startExperience);
        levelManager->ExpForNextLevel = 1100;
        levels.clear();
        levelManager->AddExperience(c.exp, c.useVip);
        EXPECT_EQ(Value(PlayerInfoType::LvL), c.level);
        EXPECT_EQ(Value(PlayerInfoType::Experience), c.experience);
        EXPECT_EQ(Value(PlayerInfoType::UpgradePoints), c.level - 1);
        EXPECT_EQ(levels, c.levelEvents);
    }
}

// The 47 level-ups from 1 to 48 cost a little under 960,000 in all, so two million would lead past
// level 48 if it were not cut down first. The action fires once for each level gained, not once
// for the whole gain.
TEST_F(LevelManagerTest, AHugeGainIsClampedThenSpentOnLevelUps)
{
    int actions = 0;
    levelManager->OnLevelUpAction += [&] { ++actions; };
    levelManager->AddExperience(2000000, false);
    EXPECT_EQ(Value(PlayerInfoType::LvL), 48);
    EXPECT_LT(Value(PlayerInfoType::Experience), levelManager->ExpForNextLevel);
    EXPECT_EQ(actions, 47);
    EXPECT_EQ(Value(PlayerInfoType::UpgradePoints), 47);
}

// A misconfigured curve with no threshold ends instead of levelling up for ever.
TEST_F(LevelManagerTest, ACurveWithoutAThresholdStops)
{
    levelManager->ExpForNextLevel = 0;
    levelManager->AddExperience(10, false);
    EXPECT_EQ(Value(PlayerInfoType::Experience), 10);
}

// The hero's effect hides when the scene starts and shows on each level-up, never while he drives.
TEST_F(LevelManagerTest, TheLevelUpEffectShowsOnFootOnly)
{
    engine::GameObject* effect = engine::GameObject::Create("LevelUpEffect");
    effect->transform().SetParent(&hero->transform());
    auto* enabler = hero->gameObject().AddComponent<Game::OnLevelUpEffectEnabler>();
    enabler->Effect = effect;
    Frame();
    EXPECT_FALSE(effect->ActiveSelf());

    levelManager->AddExperience(1100, false);
    EXPECT_TRUE(effect->ActiveSelf());

    // Hidden by hand, so that a level-up while driving would be noticed if it showed the effect
    // again.
    effect->SetActive(false);
    interactions->inVehicle = true;
    levelManager->AddExperience(levelManager->ExpForNextLevel, false);
    EXPECT_EQ(Value(PlayerInfoType::LvL), 3);
    EXPECT_FALSE(effect->ActiveSelf());

    engine::Object::DestroyImmediate(&hero->gameObject());
    // Driving is switched off again, so it cannot be what keeps the enabler quiet. The next
    // level-up must go through with the listener's owner gone.
    interactions->inVehicle = false;
    levelManager->AddExperience(levelManager->ExpForNextLevel, false);
    EXPECT_EQ(Value(PlayerInfoType::LvL), 4);
    EXPECT_TRUE(levelManager->OnLevelUpAction.Empty()) << "a destroyed hero leaves the level-up action";
}

} // namespace
