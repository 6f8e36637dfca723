// The gang in the south-west park, played as scripted runs under the desktop controls: the hero starts just
// inside the west gate facing the gang's leader and punches him. In the first he stands, then backs out of the
// gate and on: the blow alarms the rest, the two who fight take the hero as their target and shoot at him from
// where they stand, and their shots hurt him, then come after him through the gate once he is out of their
// reach; the coward runs. The others step up to the leader, or drive off in a car.
#include "app/CityReplay.h"
#include "app/NearestNpc.h"
#include "app/Plays.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/npc/SmartHumanoidWeaponController.h"
#include "src/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// The same blow, then the hero backs out of the west gate to the car parked at the kerb (facing south, its
// driver's door towards the gate, beyond the pistols' reach of where the gang stands), gets in with the Action
// key and drives off south. The fighters shoot him on foot and keep after him at the wheel; once the car has
// left their sight they lose him, search on the spot and go back to their quiet brains. The coward, far off
// when the hero got in, never saw the car and calms down as soon.
TEST(CityParkGangTest, WhenTheHeroDrivesOffTheGangSearchesAndGoesQuiet)
{
    const std::optional<Play> play = FindPlay("DriveAwayFromTheParkGang");
    ASSERT_TRUE(play);
    ASSERT_TRUE(play->car);
    const engine::Vector3 parked = *play->car;
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    replay.Play(170);
    BaseNPC* const fighters[] = {NearestNpc("GangMember", {-331.0f, 0, -202.0f}), NearestNpc("GangMember", {-329.0f, 0, -199.5f}),
                                 NearestNpc("GangMemberNeutral", {-329.5f, 0, -204.5f})};
    BaseNPC* const runner = NearestNpc("GangMemberCoward", {-332.5f, 0, -199.0f});
    const std::vector<BaseNPC*> gang{fighters[0], fighters[1], fighters[2], runner};
    for (BaseNPC* member : gang) {
        ASSERT_NE(member, nullptr) << "the gang stands in the park";
        EXPECT_EQ(Brain(member), nullptr) << member->gameObject().Name() << " is quiet before the blow";
    }
    EXPECT_EQ(std::set<BaseNPC*>(gang.begin(), gang.end()).size(), gang.size());
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    ASSERT_NE(hero, nullptr);
    const auto* interactions = Game::Character::PlayerInteractionsManager::Instance();
    engine::GameObject* car = engine::GameObject::Find("Vehicles/CityCar 1");
    ASSERT_NE(car, nullptr);
    const int walls = engine::Layers::GetMask({"ComplexStaticObject", "SimpleStaticObject"});

    // Frame by frame: what hurt the hero on foot, whether he stood in a wall, and each member's last frame with
    // a target, whether it searched after that, and its first quiet frame after the alarm.
    struct Seen {
        bool alarmed = false, searched = false;
        int lastTargeted = -1, quiet = -1;
        engine::Vector3 lostAt;
    };
    std::map<const BaseNPC*, Seen> seen;
    std::set<Game::Character::DamageType> hurtOnFoot;
    bool hurtAtTheWheel = false;
    int seated = -1, frame = 0, inWall = -1;
    while (!replay.Finished()) {
        const float health = hero->Health.Current;
        replay.Play(1);
        ++frame;
        const bool driving = interactions->inVehicle;
        if (driving && seated < 0)
            seated = frame;
        if (hero->Health.Current < health) {
            if (driving)
                hurtAtTheWheel = true;
            else
                hurtOnFoot.insert(hero->LastDamageType);
        }
        if (!driving && inWall < 0 &&
            engine::Physics::CheckSphere(hero->transform().Position() + engine::Vector3::Up(), 0.2f, walls,
                                         engine::QueryTriggerInteraction::Ignore))
            inWall = frame;
        for (BaseNPC* member : gang) {
            Seen& of = seen[member];
            const SmartHumanoidController* brain = member->gameObject().ActiveInHierarchy() ? Brain(member) : nullptr;
            if (brain) {
                of.alarmed = true;
                if (brain->EnemyTarget()) {
                    of.lastTargeted = frame;
                    of.searched = false;
                    of.lostAt = car->transform().Position();
                }
                of.searched = of.searched || brain->Searching();
            } else if (of.alarmed && of.quiet < 0 && member->gameObject().ActiveInHierarchy()) {
                of.quiet = frame;
            }
        }
        // On foot, just before he gets in, the fighters are on him.
        if (frame == 6 * 60) {
            for (BaseNPC* fighter : fighters) {
                SCOPED_TRACE(fighter->gameObject().Name());
                SmartHumanoidController* brain = Brain(fighter);
                ASSERT_NE(brain, nullptr) << "alarmed";
                EXPECT_EQ(brain->CurrentActionState(), ActionState::Enemy);
                EXPECT_EQ(brain->EnemyTarget(), hero);
            }
        }
        // Seated, before he drives off, they keep after him at the wheel.
        if (seated > 0 && frame == seated + 60) {
            const Game::Character::HitEntity* atTheWheel = Game::Character::CharacterController::PlayerManager::Instance().PlayerAsTarget();
            for (BaseNPC* fighter : fighters) {
                SCOPED_TRACE(fighter->gameObject().Name());
                ASSERT_NE(Brain(fighter), nullptr);
                EXPECT_EQ(Brain(fighter)->EnemyTarget(), atTheWheel) << "the hero's driver seat is the target";
            }
        }
    }
    EXPECT_TRUE(hurtOnFoot.count(Game::Character::DamageType::Bullet)) << "their shots hurt the hero on foot";
    EXPECT_TRUE(hurtAtTheWheel) << "and at the wheel";
    EXPECT_LT(inWall, 0) << "the hero stood in a wall at frame " << inWall;
    ASSERT_GT(seated, 0) << "the hero never got in";
    EXPECT_GT(hero->Health.Current, 0.0f);

    // The car went away south with the hero in it.
    const std::vector<TracedFrame>& trace = replay.Trace();
    EXPECT_EQ(trace.back().cameraMode, "ThirdPersonVehicle");
    EXPECT_LT(trace.back().position.z, parked.z - 100.0f) << "driven off";
    EXPECT_NEAR(trace.back().position.x, parked.x, 3.0f) << "down the street";
    EXPECT_LT(car->transform().Position().z, parked.z - 100.0f);

    // No target any more, a search, and the quiet brain within the countdown, the 3 s search and a tick each side.
    const int mostFrames = static_cast<int>((SmartHumanoidController::BackToTargetSearchingTime +
                                             SmartHumanoidController::BackToDummyTime + 2 * SmartHumanoidController::SlowUpdatePeriod) * 60);
    for (BaseNPC* member : gang) {
        SCOPED_TRACE(member->gameObject().Name());
        const Seen& of = seen[member];
        ASSERT_GT(of.quiet, 0) << "never went quiet";
        EXPECT_TRUE(of.searched) << "went quiet without a search";
        EXPECT_GE(of.quiet - of.lastTargeted, static_cast<int>(SmartHumanoidController::BackToDummyTime * 60));
        EXPECT_LE(of.quiet - of.lastTargeted, mostFrames);
        EXPECT_EQ(Brain(member), nullptr) << "and stayed quiet";
    }
    for (BaseNPC* fighter : fighters) {
        SCOPED_TRACE(fighter->gameObject().Name());
        const Seen& of = seen[fighter];
        EXPECT_GT(of.lastTargeted, seated + 60) << "lost him only once he drove off";
        EXPECT_GT((of.lostAt - parked).Magnitude(), 15.0f) << "when the car had left their sight";
    }
    EXPECT_LT(seen[runner].lastTargeted, seated + 60) << "the coward lost him as he got in";
}

} // namespace
} // namespace app
