/*
 * Checks how a hit travels through an entity: defence cuts the damage, the hero's armour or health
 * kit may step in, health drops, and death raises events and updates the registry. The entity
 * tests spawn targets in a shared combat world and read health, the last-hit fields and the
 * recorded kills after each call. The hero tests add pick-up and armour managers on top of that
 * world, with item stock kept in the shop's store. The remaining tests exercise the defence table
 * and the bounded stat by themselves, since the expected losses rest on their clamping rules.
 */
#include "tests/src/combat/CombatTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/character/BodyArmorManager.h"
#include "src/character/PlayerEquipmentItemDisplay.h"
#include "src/combat/EntityManager.h"
#include "src/progress/GameItem.h"
#include "src/progress/PickUpManager.h"
#include "src/shop/ShopManager.h"

#include <optional>

using namespace engine;
using Game::Faction;
using Game::Character::DamageType;
using Game::Character::Defence;
using Game::Character::HitEntity;

namespace {

class DamageableTest : public combat_testing::CombatTestWorld {
protected:
    // The death test expects this position in the kill report, so moving the target means changing
    // that check too.
    HitEntity* Target(float health = 100.0f) { return Spawn<HitEntity>("Target", Faction::Gang, {3, 0, 0}, health); }
};

// The health lost to one hit, by defence, damage type and the weapon's defence reduction. No defence absorbs
// more than the hit, whatever its limits allow.
TEST_F(DamageableTest, DefenceAbsorbsItsShareOfEachDamageType)
{
    // The reduction comes off the defence before the result is held between 0 and 1. The first row
    // gives 0.4 - 0.1 = 0.3, so 50 * 0.7 = 35 is lost; in the second, 0.4 - 0.6 counts as 0 and
    // the loss stays at 50 instead of growing. The last row fixes the order: 1.5 - 0.75 = 0.75
    // leaves a loss of 10, whereas capping 1.5 to 1 first would leave 30.
    const struct {
        const char* name;
        std::optional<Defence::DefencePrimitive> defence;
        float maxLimit;
        DamageType type;
        float damage;
        float reduction;
        float loss;
    } cases[] = {
        {"reduced defence", Defence::DefencePrimitive(DamageType::Bullet, 0.4f), 1.0f, DamageType::Bullet, 50, 0.1f, 35},
        {"reduction above defence", Defence::DefencePrimitive(DamageType::Bullet, 0.4f), 1.0f, DamageType::Bullet, 50, 0.6f, 50},
        {"no defence", std::nullopt, 1.0f, DamageType::Explosion, 40, 0, 40},
        {"defence of another type", Defence::DefencePrimitive(DamageType::Bullet, 0.4f), 1.0f, DamageType::Energy, 40, 0, 40},
        {"full defence", Defence::DefencePrimitive(DamageType::MeleeHit, 1.0f), 1.0f, DamageType::MeleeHit, 40, 0, 0},
        {"defence above 1 never heals", Defence::DefencePrimitive(DamageType::Bullet, 1.5f), 2.0f, DamageType::Bullet, 40, 0, 0},
        {"reduced defence above 1", Defence::DefencePrimitive(DamageType::Bullet, 1.5f), 2.0f, DamageType::Bullet, 40, 0.75f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh target for each row keeps the losses from adding up.
        HitEntity* target = Target();
        // The limit has to be raised before SetValue, which clamps to it; with a limit of 1 the
        // 1.5 rows would be stored as 1.
        target->Defence.MaxLimit = c.maxLimit;
        if (c.defence)
            target->Defence.SetValue(c.defence->DamageType, c.defence->DefenceMultiplier);
        target->OnHit(c.type, hero, c.damage, {1, 2, 3}, {0, 0, 1}, c.reduction);
        EXPECT_FLOAT_EQ(target->Health.Current, 100.0f - c.loss);
        // LastDamage holds what was left after defence, not the damage passed in.
        EXPECT_FLOAT_EQ(target->LastDamage, c.loss);
        EXPECT_EQ(target->LastHitOwner.Get(), hero);
        EXPECT_EQ(target->LastDamageType, c.type);
        // The vector kept is the fifth argument; the fourth has different numbers, so swapping the
        // two would fail here.
        EXPECT_EQ(target->LastHitVector, Vector3(0, 0, 1));
    }
}

TEST_F(DamageableTest, DieSendsAnInstantHitOfTwiceTheHealth)
{
    const struct {
        float instantDefence;
        bool dies;
    } cases[] = {{0.0f, true}, {0.5f, true}, {0.6f, false}};
    // With 30 health the hit is 60. Defence 0.5 lets through exactly 30, which still kills, so
    // health reaching 0 counts as death; 0.6 lets through 24 and the target lives with 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instantDefence);
        HitEntity* target = Target(30.0f);
        target->Defence.SetValue(DamageType::Instant, c.instantDefence);
        target->Die();
        EXPECT_EQ(target->IsDead(), c.dies);
        EXPECT_EQ(target->LastDamageType, DamageType::Instant);
        EXPECT_FLOAT_EQ(target->LastDamage, 60.0f * (1.0f - c.instantDefence));
        EXPECT_EQ(target->LastHitOwner.Get(), nullptr);
    }
}

TEST_F(DamageableTest, AnImmortalEntityRecordsTheHitAndNothingElse)
{
    HitEntity* target = Target();
    target->Immortal = true;
    int hits = 0;
    target->OnHitEvent += [&](HitEntity*) { ++hits; };
    // A hit of 100 would kill this target if it were mortal, so both the health and the death
    // check mean something.
    target->OnHit(DamageType::Bullet, hero, 100, {}, {}, 0);
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(target->LastDamage, 100.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(target->IsDead());
}

TEST_F(DamageableTest, DeathIsRaisedOnceAndReportedToTheQuestsAndTheRegistry)
{
    HitEntity* target = Target(20.0f);
    int deaths = 0;
    HitEntity* hitBy = nullptr;
    target->DiedEvent += [&] { ++deaths; };
    target->OnHitEvent += [&](HitEntity* owner) { hitBy = owner; };
    target->OnHit(DamageType::Bullet, hero, 25, {}, {}, 0);
    // The hit has already killed the target; this direct second call must not raise the event or
    // report the kill again.
    target->OnDie();
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hitBy, hero);
    // An ASSERT, because the lines below index kills[0] and must not run on an empty list.
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].victim, target);
    EXPECT_EQ(kills[0].killer, hero);
    EXPECT_EQ(kills[0].faction, Faction::Gang);
    EXPECT_EQ(kills[0].position, Vector3(3, 0, 0));
    // The registry drops the entity from its live entries yet still remembers that it was killed.
    EXPECT_TRUE(Game::Combat::EntityManager::Instance().EntityWasKilled(target));
    EXPECT_FALSE(Game::Combat::EntityManager::Instance().IsRegistered(target));
}

TEST_F(DamageableTest, ADeadEntityIgnoresHitsAndHealing)
{
    HitEntity* target = Target(20.0f);
    target->OnHit(DamageType::Bullet, hero, 25, {}, {}, 0);
    HitEntity* other = Target();
    // Attacker and damage type both differ from the fatal hit, so any overwriting of the last-hit
    // fields would show.
    target->OnHit(DamageType::Explosion, other, 10, {}, {5, 0, 0}, 0);
    EXPECT_FALSE(target->OnHealthPickUp(50));
    EXPECT_EQ(target->LastHitOwner.Get(), hero);
    EXPECT_EQ(target->LastDamageType, DamageType::Bullet);
    EXPECT_FLOAT_EQ(target->Health.Current, 0.0f);
}

TEST_F(DamageableTest, InitializationAndResurrectionBringTheEntityBack)
{
    HitEntity* target = Target(20.0f);
    int deaths = 0;
    int resurrections = 0;
    target->DiedEvent += [&] { ++deaths; };
    target->ResurrectedEvent += [&] { ++resurrections; };

    target->Resurrect(true); // alive: nothing
    EXPECT_EQ(resurrections, 0);

    target->Die();
    target->Resurrect(true);
    EXPECT_EQ(resurrections, 1);
    EXPECT_FALSE(target->IsDead());
    EXPECT_FLOAT_EQ(target->Health.Current, 20.0f);
    EXPECT_TRUE(Game::Combat::EntityManager::Instance().IsRegistered(target));

    // This second death is counted too, which shows that Resurrect keeps the subscribers.
    target->Die();
    target->Initialization(true, false);
    EXPECT_FALSE(target->IsDead());
    EXPECT_FLOAT_EQ(target->Health.Current, 20.0f);
    // Unlike Resurrect(true), a set-up with these arguments restores health but leaves the entity
    // out of the registry.
    EXPECT_FALSE(Game::Combat::EntityManager::Instance().IsRegistered(target));
    target->Die();
    EXPECT_EQ(deaths, 2); // the subscriber was dropped by the set-up
}

TEST_F(DamageableTest, HealthPickUpHealsOnlyAHurtEntity)
{
    HitEntity* target = Target();
    target->OnHit(DamageType::Bullet, nullptr, 30, {}, {}, 0);
    // The result is false here just as for a dead entity, so only the health shows the healing: 70
    // + 50 is held at the maximum of 100.
    EXPECT_FALSE(target->OnHealthPickUp(50));
    EXPECT_FLOAT_EQ(target->Health.Current, 100.0f);
}

// The hero's consumables: body armour takes whole hits but not drowning, and a health kit saves the hero
// from a bullet or a blow.
class HeroEquipmentTest : public DamageableTest {
protected:
    HeroEquipmentTest()
    {
        GameObject* shop = GameObject::Create("PickUps");
        // The object stays inactive until the item references are set, so the managers on it start
        // with both in place.
        shop->SetActive(false);
        kit = shop->AddComponent<Game::GameItem>();
        kit->ID = 11;
        armorItem = GameObject::Create("ArmorItem")->AddComponent<Game::GameItem>();
        armorItem->ID = 12;
        armorItem->ShopVariables.gemPrice = true;
        pickUps = shop->AddComponent<Game::PickUpManager>();
        pickUps->HealthKitGameItem = kit;
        pickUps->BodyArmorGameItem = armorItem;
        armor = shop->AddComponent<Game::Character::PowerShield::BodyArmorManager>();
        shop->SetActive(true);
        // The event outlives a single test, so handlers left by others are cleared first to keep
        // the recorded list exact.
        Game::Character::PlayerEquipmentItemDisplay::OnAmountChanged.Clear();
        Game::Character::PlayerEquipmentItemDisplay::OnAmountChanged +=
            [this](Game::GameItem* item, int amount) { shown.emplace_back(item->ID, amount); };
    }
    ~HeroEquipmentTest() override
    {
        // The handler captures this fixture and must be gone before the fixture is destroyed.
        Game::Character::PlayerEquipmentItemDisplay::OnAmountChanged.Clear();
        // The armour is stored as its manager goes, while the test's store is still open.
        armor->gameObject().SetActive(false);
    }

    Game::GameItem* kit = nullptr;
    Game::GameItem* armorItem = nullptr;
    Game::PickUpManager* pickUps = nullptr;
    Game::Character::PowerShield::BodyArmorManager* armor = nullptr;
    // Item ID and the amount left after use, in the order the event reported them.
    std::vector<std::pair<int, int>> shown;
};

TEST_F(HeroEquipmentTest, ArmourTakesTheWholeHitButNotDrowning)
{
    armor->BodyArmor.Set(5);
    // Armour of 5 swallows all 80: the excess 75 does not carry over to health.
    hero->OnHit(DamageType::Bullet, nullptr, 80, {}, {}, 0);
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 0.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);

    armor->BodyArmor.Set(50);
    hero->OnHit(DamageType::Water, nullptr, 30, {}, {}, 0);
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 50.0f);
    EXPECT_FLOAT_EQ(hero->Health.Current, 70.0f);
}

TEST_F(HeroEquipmentTest, ArmourRunOutRefillsFromTheStock)
{
    Game::ShopManager::SetBIValue(12, 2, true);
    armor->BodyArmor.Set(10);
    // The hit of 25 empties the armour of 10, one of the two stocked items refills it to 100, and
    // the remaining 15 is charged to neither the new armour nor health.
    hero->OnHit(DamageType::Bullet, nullptr, 25, {}, {}, 0);
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 100.0f);
    EXPECT_EQ(Game::ShopManager::GetBIValue(12, true), 1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{12, 1}}));
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
}

TEST_F(HeroEquipmentTest, AHealthKitSavesTheHeroOnlyFromBulletsAndBlows)
{
    Game::ShopManager::SetBIValue(11, 1, false);
    hero->OnHit(DamageType::Bullet, nullptr, 150, {}, {}, 0);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(hero->Health.Current, 100.0f);
    EXPECT_EQ(Game::ShopManager::GetBIValue(11, false), 0);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{11, 0}}));

    // The kit is stocked again so that the death below comes from the damage type and not from an
    // empty stock.
    Game::ShopManager::SetBIValue(11, 1, false);
    hero->OnHit(DamageType::Explosion, nullptr, 150, {}, {}, 0);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(Game::ShopManager::GetBIValue(11, false), 1);
}

TEST_F(HeroEquipmentTest, OtherEntitiesUseNeitherArmourNorKits)
{
    Game::ShopManager::SetBIValue(11, 1, false);
    armor->BodyArmor.Set(50);
    HitEntity* target = Target(20.0f);
    // A bullet is a type that both armour and a kit would stop for the hero, so the target's death
    // shows they serve him alone.
    target->OnHit(DamageType::Bullet, hero, 30, {}, {}, 0);
    EXPECT_TRUE(target->IsDead());
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, 50.0f);
    EXPECT_EQ(Game::ShopManager::GetBIValue(11, false), 1);
}

// --- Defence ---

Defence Of(std::initializer_list<Defence::DefencePrimitive> entries, float min = 0.0f, float max = 1.0f)
{
    Defence d;
    // Entries go straight into the list, past SetValue, so they are neither clamped nor merged;
    // the duplicate test below depends on this.
    d.defencePrimitives = entries;
    d.MinLimit = min;
    d.MaxLimit = max;
    return d;
}

TEST(DefenceTest, SetValueKeepsOneEntryWithinTheLimits)
{
    Defence d;
    d.SetValue(DamageType::Bullet, 1.5f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 1.0f);
    d.SetValue(DamageType::Bullet, -0.2f);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.0f);
    d.SetValue(DamageType::Bullet, 0.3f);
    EXPECT_EQ(d.defencePrimitives.size(), 1u);
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.3f);
    // A type with no entry reads as 0.
    EXPECT_FLOAT_EQ(d.GetValue(DamageType::Water), 0.0f);
}

TEST(DefenceTest, SumsDifferencesAndScalingApplyTheLimitsAsTheyStand)
{
    const Defence a = Of({{DamageType::Bullet, 0.2f}});
    const Defence b = Of({{DamageType::Bullet, 0.3f}, {DamageType::Explosion, 0.5f}});
    const Defence sum = a + b;
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 0.5f);
    EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Explosion), 0.5f);
    EXPECT_FLOAT_EQ(sum.MinLimit, 0.0f);
    // The limits are added and subtracted along with the values: 1 + 1 = 2 here, and 2 - 1 = 1
    // after the subtraction.
    EXPECT_FLOAT_EQ(sum.MaxLimit, 2.0f);
    const Defence back = sum - b;
    EXPECT_FLOAT_EQ(back.GetValue(DamageType::Bullet), 0.2f);
    EXPECT_FLOAT_EQ(back.GetValue(DamageType::Explosion), 0.0f);
    EXPECT_FLOAT_EQ(back.MaxLimit, 1.0f);
    const Defence scaled = b * 3.0f;
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::Bullet), 0.9f);
    // Scaling leaves the limits alone: 0.5 * 3 = 1.5 reads as 1, while 0.3 * 3 = 0.9 fits.
    EXPECT_FLOAT_EQ(scaled.GetValue(DamageType::Explosion), 1.0f);
}

// Data that lists a type twice reads as one entry holding the value that counted (the last), with a warning.
TEST_F(DamageableTest, DuplicateDefenceEntriesInDataAreMergedAtLoad)
{
    GameObject* object = GameObject::Create("Doubled");
    object->SetActive(false);
    auto* target = object->AddComponent<HitEntity>();
    target->Defence = Of({{DamageType::Bullet, 0.2f}, {DamageType::Water, 0.1f}, {DamageType::Bullet, 0.6f}});
    // The capture must be open before activation, since that is when the entries are merged and
    // the warning is written.
    LogCapture log;
    object->SetActive(true);
    EXPECT_EQ(target->Defence.defencePrimitives.size(), 2u);
    EXPECT_FLOAT_EQ(target->Defence.GetValue(DamageType::Bullet), 0.6f);
    // Changing the value proves that one entry is left; a second one could still answer with 0.6.
    target->Defence.SetValue(DamageType::Bullet, 0.1f);
    EXPECT_FLOAT_EQ(target->Defence.GetValue(DamageType::Bullet), 0.1f);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HitEntity on \"Doubled\": defence lists Bullet more than once; the value 0.6 is kept"));
}

// --- CharacterStat ---

TEST(CharacterStatTest, SettersKeepTheAmountWithinZeroAndMax)
{
    Game::Character::CharacterStat stat("Health", 100.0f, 0.0f);
    stat.Set(20);
    stat.SetAmount(-30);
    EXPECT_FLOAT_EQ(stat.Current, 0.0f);
    stat.Change(150);
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);
    stat.Setup(40, 50);
    EXPECT_FLOAT_EQ(stat.Max, 50.0f);
    EXPECT_FLOAT_EQ(stat.Current, 40.0f);
    // A maximum of 0 keeps the old one, so 70 is held at 50.
    stat.Setup(70, 0); // no new maximum
    EXPECT_FLOAT_EQ(stat.Current, 50.0f);
}

TEST_F(DamageableTest, RegenerationPassesTheMaximumByOneStepAtMost)
{
    // The third argument is a rate per second; the inverse of the fixed step makes each step add
    // exactly 1. From 99.5 the first step reaches 100.5, because the stat was still below its
    // maximum, and the next brings it back to 100.
    Game::Character::CharacterStat stat("Health", 100.0f, 1.0f / Time::FixedDeltaTime());
    stat.Set(99.5f);
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 100.5f);
    stat.DoFixedUpdate();
    EXPECT_FLOAT_EQ(stat.Current, 100.0f);

    Game::Character::CharacterStat still("Stamina", 100.0f, 0.0f);
    still.Set(10);
    still.DoFixedUpdate();
    EXPECT_FLOAT_EQ(still.Current, 10.0f);
}

} // namespace
