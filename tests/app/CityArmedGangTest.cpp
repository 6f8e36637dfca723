// The two gunmen on the south-west park's lawn, played as a scripted run under the desktop controls:
// the hero starts behind one of them, punches him, stands, then backs away. The blow alarms the other, who
// takes the hero as his target and shoots at him with his carbine from where he stands, and the shots hurt him;
// the one he punched fights back too, and the two of them shoot him down.
#include "app/CityReplay.h"
#include "app/NearestNpc.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace app {
namespace {

using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;

TEST(CityArmedGangTest, TheOtherGunmanShootsTheHeroWhoPunchedHisFriend)
{
    CityReplay replay("CityArmedGang");
    replay.PlaceHero({-283.3f, 0.15f, -214.0f}, 90.0f);
    replay.Play(170);
    BaseNPC* rifleman = NearestNpc("GangMemberArmed", {-282.5f, 0, -218.0f});
    BaseNPC* gunner = NearestNpc("GangMemberArmed", {-282.0f, 0, -214.0f});
    ASSERT_NE(rifleman, nullptr) << "the gunmen stand in the park";
    ASSERT_NE(rifleman, gunner);
    Game::Character::CharacterController::Player* hero = Game::Character::PlayerInteractionsManager::Player();

    // Who shot the hero, frame by frame until the script ends or he falls.
    std::set<const Game::Character::HitEntity*> shooters;
    while (!replay.Finished() && !hero->IsDead()) {
        const float health = hero->Health.Current;
        replay.Play(1);
        if (hero->Health.Current < health && hero->LastDamageType == Game::Character::DamageType::Bullet)
            shooters.insert(hero->LastHitOwner.Get());
    }
    const auto* brain = dynamic_cast<const SmartHumanoidController*>(rifleman->CurrentController());
    ASSERT_NE(brain, nullptr) << "alarmed by the blow on his friend";
    EXPECT_TRUE(brain->HasPersonalTarget(hero));
    const auto* carbine = dynamic_cast<const Game::Weapons::RangedWeapon*>(brain->WeaponController->CurrentWeapon());
    ASSERT_NE(carbine, nullptr) << "a firearm in hand from afar";
    EXPECT_EQ(carbine->Name, "Carbine");
    EXPECT_LT(carbine->AmmoCount(), 20 + 120) << "fired";
    const auto* punched = dynamic_cast<const SmartHumanoidController*>(gunner->CurrentController());
    ASSERT_NE(punched, nullptr) << "the one he punched fights back";
    EXPECT_TRUE(punched->HasPersonalTarget(hero));
    EXPECT_TRUE(shooters.count(rifleman->StatusNpc.Get())) << "his shots hurt the hero";
    EXPECT_TRUE(std::all_of(shooters.begin(), shooters.end(), [&](const Game::Character::HitEntity* shooter) {
        return shooter == rifleman->StatusNpc.Get() || shooter == gunner->StatusNpc.Get();
    })) << "no one else shot";
    EXPECT_LT(hero->Health.Current, 100.0f);
}

} // namespace
} // namespace app
