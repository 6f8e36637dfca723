// The gang in the south-west park, played as a scripted run under the desktop controls: the hero starts just
// inside the west gate facing the gang's leader, punches him, stands, then backs out of the gate and on. The
// blow alarms the rest: the two who fight take the hero as their target and shoot at him from where they
// stand, and their shots hurt him, then come after him through the gate once he is out of their reach; the
// coward runs.
#include "app/CityReplay.h"
#include "app/NearestNpc.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace app {
namespace {

using Game::NPC::ActionState;
using Game::NPC::BaseNPC;
using Game::NPC::SmartHumanoidController;

SmartHumanoidController* Brain(const BaseNPC* npc)
{
    return npc ? dynamic_cast<SmartHumanoidController*>(npc->CurrentController()) : nullptr;
}

// The pistol's cartridge and reserve in the gang's weapon case.
constexpr int StartAmmo = 12 + 60;

float Distance(const BaseNPC& npc, const engine::Vector3& to) { return (npc.transform().Position() - to).Magnitude(); }

TEST(CityParkGangTest, ABlowOnTheLeaderSetsTheGangOnTheHeroAndTheCowardRuns)
{
    CityReplay replay("CityParkGang");
    replay.PlaceHero({-332.3f, 0.15f, -202.0f}, 90.0f);
    replay.Play(170);
    BaseNPC* heavy = NearestNpc("GangMember", {-329.0f, 0, -199.5f});
    BaseNPC* lookout = NearestNpc("GangMemberNeutral", {-329.5f, 0, -204.5f});
    BaseNPC* runner = NearestNpc("GangMemberCoward", {-332.5f, 0, -199.0f});
    ASSERT_NE(heavy, nullptr) << "the gang stands in the park";
    ASSERT_NE(lookout, nullptr);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(Brain(heavy), nullptr) << "quiet before the blow";
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);

    // What hurt the hero, frame by frame.
    std::set<Game::Character::DamageType> hurtBy;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames && !replay.Finished(); ++i) {
            const float health = hero->Health.Current;
            replay.Play(1);
            if (hero->Health.Current < health)
                hurtBy.insert(hero->LastDamageType);
        }
    };
    play(5 * 60);
    for (BaseNPC* fighter : {heavy, lookout}) {
        SmartHumanoidController* brain = Brain(fighter);
        ASSERT_NE(brain, nullptr) << fighter->gameObject().Name() << " is alarmed";
        EXPECT_EQ(brain->CurrentActionState(), ActionState::Enemy);
        EXPECT_EQ(brain->EnemyTarget(), hero);
        EXPECT_TRUE(brain->HasPersonalTarget(hero));
    }
    SmartHumanoidController* coward = Brain(runner);
    ASSERT_NE(coward, nullptr);
    EXPECT_EQ(coward->CurrentActionState(), ActionState::RunOut);
    const engine::Vector3 heroAt = replay.Trace().back().position;
    EXPECT_GT(Distance(*runner, heroAt), 6.0f) << "the coward ran";
    for (BaseNPC* fighter : {heavy, lookout}) {
        const auto* pistol = dynamic_cast<const Game::Weapons::RangedWeapon*>(Brain(fighter)->WeaponController->CurrentWeapon());
        ASSERT_NE(pistol, nullptr) << "a firearm in hand from afar";
        EXPECT_LT(pistol->AmmoCount(), StartAmmo) << fighter->gameObject().Name() << " shot at the hero";
    }

    EXPECT_TRUE(hurtBy.count(Game::Character::DamageType::Bullet)) << "their shots hurt the hero";

    const engine::Vector3 heavyBefore = heavy->transform().Position();
    play(1 << 20);
    const engine::Vector3 heroOut = replay.Trace().back().position;
    EXPECT_LT(heroOut.x, -345.0f) << "the hero backed out of the gate and on";
    EXPECT_GT((heavy->transform().Position() - heavyBefore).Magnitude(), 2.0f) << "the gang came after him";
    EXPECT_LT(Distance(*heavy, heroOut), (heavyBefore - heroOut).Magnitude()) << "nearer the hero than he was";
}

// The same blow, then the hero steps up to the gang's leader and stands beside him: from afar the leader shoots
// with his pistol, up close he takes up the bat and swings it at the hero.
TEST(CityParkGangTest, UpCloseTheLeaderPutsThePistolAwayAndSwingsTheBat)
{
    const std::optional<Play> play = FindPlay("StandUpToTheParkGang");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    replay.Play(170);
    BaseNPC* heavy = NearestNpc("GangMember", {-329.0f, 0, -199.5f});
    ASSERT_NE(heavy, nullptr);
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    std::set<Game::Character::DamageType> hurtBy;
    std::set<std::string> heldFar, heldNear;
    while (!replay.Finished()) {
        const float health = hero->Health.Current;
        replay.Play(1);
        if (hero->Health.Current < health)
            hurtBy.insert(hero->LastDamageType);
        const SmartHumanoidController* brain = Brain(heavy);
        const Game::Weapons::Weapon* weapon = brain ? brain->WeaponController->CurrentWeapon() : nullptr;
        if (!weapon || brain->CurrentActionState() != ActionState::Enemy)
            continue;
        const float distance = Distance(*heavy, hero->transform().Position());
        if (distance > 3.0f)
            heldFar.insert(weapon->gameObject().Name());
        else if (distance < 1.5f)
            heldNear.insert(weapon->gameObject().Name());
    }
    EXPECT_EQ(heldFar, std::set<std::string>{"CompactPistol"}) << "from afar, the pistol";
    ASSERT_EQ(heldNear.size(), 1u) << "the hero stood within a blow's reach";
    EXPECT_NE(heldNear.begin()->find("Bat"), std::string::npos) << "up close: " << *heldNear.begin();
    EXPECT_TRUE(hurtBy.count(Game::Character::DamageType::MeleeHit)) << "the bat hurt the hero";
}

} // namespace
} // namespace app
