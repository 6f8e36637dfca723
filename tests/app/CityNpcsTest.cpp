// The NPCs standing along the hero's street east of his start, played as a scripted run under the desktop
// controls: walking past, he is greeted by each; a pistol shot beside them sends the civilian (a coward) and the
// police officer to their combat brains, while the gang member keeps his quiet one: the civilian runs, the
// officer goes after the hero who shot; walking on two sectors away sends the gang member and the civilian,
// and their brains, back to the pool, while the officer is still after him.
#include "app/CityReplay.h"

#include "src/core/PoolManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/TalkingObject.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace app {
namespace {

using Game::NPC::BaseNPC;
using Type = BaseNPC::NPCControllerType;

// The script's phases, in frames: standing, the walk past them, the shot, half of the walk away.
constexpr int Placed = 30, Passed = 240, Shot = 332, HalfWay = Shot + 1500;

// The NPCs taken from the pool, by their template's name.
std::map<std::string, BaseNPC*> NpcsInUse()
{
    std::array<BaseNPC*, 16> found{};
    const int count = Game::GlobalComponent::PoolManager::Instance().GetItemInUse<BaseNPC>(found);
    std::map<std::string, BaseNPC*> npcs;
    for (int i = 0; i < count; ++i)
        npcs[Game::GlobalComponent::PoolManager::Instance().PrefabOf(&found[i]->gameObject())->Name()] = found[i];
    return npcs;
}

TEST(CityNpcsTest, TheyGreetTheHeroTakeFrightAtHisShotAndLeaveWithTheirSectors)
{
    CityReplay replay("CityNpcs");
    replay.PlaceHero({-42.0f, 0.2f, -45.0f}, 90.0f);
    replay.Play(Placed);
    const std::map<std::string, BaseNPC*> npcs = NpcsInUse();
    ASSERT_EQ(npcs.size(), 3u);
    std::map<std::string, Game::NPC::BaseControllerNPC*> quietBrains;
    for (const auto& [name, npc] : npcs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);
        quietBrains[name] = npc->CurrentController();
        EXPECT_EQ(npc->NPCPhrases->PhrasesSaid(), 0);
    }

    replay.Play(Passed - Placed);
    for (const auto& [name, npc] : npcs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(npc->NPCPhrases->PhrasesSaid(), 1) << "greeted the hero as he passed";
    }

    replay.Play(Shot - Passed);
    EXPECT_EQ(npcs.at("CowardCivilian")->CurrentControllerType(), Type::Smart);
    EXPECT_EQ(npcs.at("PoliceOfficer")->CurrentControllerType(), Type::Smart);
    EXPECT_EQ(npcs.at("GangMember")->CurrentControllerType(), Type::Simple);
    EXPECT_FALSE(quietBrains.at("CowardCivilian")->IsInited()) << "its quiet brain went back to the pool";

    // Half way, the hero and the camera one sector east of them: the gang member still stands, the officer
    // is after the hero.
    const std::vector<TracedFrame>& halfWay = replay.Play(HalfWay - Shot);
    ASSERT_LT(halfWay.back().position.x, 95.0f);
    EXPECT_EQ(NpcsInUse().count("GangMember"), 1u);
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    BaseNPC* officer = npcs.at("PoliceOfficer");
    const auto* chasing = dynamic_cast<const Game::NPC::SmartHumanoidController*>(officer->CurrentController());
    ASSERT_NE(chasing, nullptr);
    EXPECT_TRUE(chasing->HasPersonalTarget(hero)) << "the one who shot beside him";

    const std::vector<TracedFrame>& trace = replay.Play();
    EXPECT_GT(trace.back().position.x, 110.0f) << "two sectors east of them, the camera with him";
    for (const std::string name : {"GangMember", "CowardCivilian"}) {
        SCOPED_TRACE(name);
        const BaseNPC* npc = npcs.at(name);
        EXPECT_FALSE(npc->gameObject().ActiveSelf()) << "still out in the street";
        EXPECT_EQ(npc->CurrentController(), nullptr);
        EXPECT_FALSE(quietBrains.at(name)->IsInited());
    }
    EXPECT_TRUE(officer->gameObject().ActiveSelf()) << "the officer followed the hero on his feet";
    EXPECT_EQ(officer->CurrentControllerType(), Type::Smart);
}

} // namespace
} // namespace app
