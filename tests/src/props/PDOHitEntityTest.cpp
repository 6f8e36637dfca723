/*
 * Checks what a destructible prop reports when it is hit and dies: who is named as the killer,
 * which events are raised and in which order. Each test places a prop with 100 health, damages it
 * through OnHit and reads the fixture's kill list, the prop's own events and its last-hit fields.
 */
#include "tests/src/props/PropTestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using Game::Character::DamageType;
using Game::Character::HitEntity;
using Game::GlobalComponent::ComplexPseudoDynamicObject;

namespace {

using PDOHitEntityTest = prop_testing::PropTestWorld;

TEST_F(PDOHitEntityTest, APropShotByTheHeroAndFinishedByAnOwnerlessBlastPaysNoExperienceButNamesTheHero)
{
    ComplexPseudoDynamicObject* prop = ComplexProp("Kiosk", {2, 0, 0});
    prop->HitEntity->Faction = Game::Faction::Gang;
    const int experience = Game::PlayerInfoManager::Experience();
    // The hero takes 40 of the 100 health, and the blast of 80 without an owner then exceeds the
    // remaining 60.
    prop->HitEntity->OnHit(DamageType::Bullet, hero, 40.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    prop->HitEntity->OnHit(DamageType::Explosion, nullptr, 80.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    EXPECT_TRUE(prop->IsDead());
    // The owner follows the latest hit and becomes null, while the owner object keeps the last
    // known one. The kill event names the latter.
    EXPECT_EQ(prop->HitEntity->LastHitOwner.Get(), nullptr);
    EXPECT_EQ(prop->HitEntity->LastHitOwnerObject.Get(), hero);
    EXPECT_EQ(Game::PlayerInfoManager::Experience(), experience);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].killer, hero);
    EXPECT_EQ(kills[0].victim, prop->HitEntity.Get());
    EXPECT_EQ(kills[0].position, Vector3(2, 0, 0));
}

TEST_F(PDOHitEntityTest, APropThatCollapsesWithoutAnOwnerRaisesItsDeathButNoQuestEvent)
{
    ComplexPseudoDynamicObject* prop = ComplexProp("Kiosk", {0, 0, 0});
    int deaths = 0;
    prop->HitEntity->DiedEvent.Add([&deaths] { ++deaths; });
    // No hit ever had an owner, so there is no killer to name, and the kill list stays empty
    // although the prop's own event is raised.
    prop->HitEntity->OnHit(DamageType::Collision, nullptr, 500.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(kills.empty());
}

TEST_F(PDOHitEntityTest, EveryHitReachesTheDamageListenersAndTheLethalOneAfterTheDeath)
{
    ComplexPseudoDynamicObject* prop = ComplexProp("Kiosk", {0, 0, 0});
    // A defence of 0.5 halves bullet damage: 60 arrives as 30 and leaves 70 health, then 200
    // arrives as 100 and kills. Listeners hear the damage after defence, not cut to the 70 that
    // was left.
    prop->HitEntity->Defence.SetValue(DamageType::Bullet, 0.5f);
    std::vector<std::string> heard;
    // Both listeners write into one list, which makes their order visible.
    prop->HitEntity->DiedEvent.Add([&heard] { heard.push_back("died"); });
    prop->HitEntity->DamageEvent.Add([&heard](float damage, HitEntity* owner) {
        heard.push_back("damage " + std::to_string(static_cast<int>(damage)) + (owner ? " by owner" : ""));
    });
    prop->HitEntity->OnHit(DamageType::Bullet, hero, 60.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    prop->HitEntity->OnHit(DamageType::Bullet, nullptr, 200.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    prop->HitEntity->OnHit(DamageType::Bullet, hero, 10.0f, Vector3::Zero(), Vector3::Zero(), 0.0f); // dead: ignored
    EXPECT_EQ(heard, (std::vector<std::string>{"damage 30 by owner", "died", "damage 100"}));
}

} // namespace
