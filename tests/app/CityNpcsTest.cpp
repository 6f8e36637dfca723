// The NPCs standing along the hero's street east of his start, played as a scripted run under the desktop
// controls: walking past, he is greeted by each; a pistol shot beside them sends the civilian (a coward) and the
// police officer to their combat brains, while the gang member keeps his quiet one; walking on two sectors away
// sends all three, and their brains, back to the pool.
#include "app/CityReplay.h"

#include "src/core/PoolManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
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

    // Half way, the hero and the camera one sector east of them: still standing.
    const std::vector<TracedFrame>& halfWay = replay.Play(HalfWay - Shot);
    ASSERT_LT(halfWay.back().position.x, 95.0f);
    EXPECT_EQ(NpcsInUse().size(), 3u);

    const std::vector<TracedFrame>& trace = replay.Play();
    EXPECT_GT(trace.back().position.x, 110.0f) << "two sectors east of them, the camera with him";
    for (const auto& [name, npc] : npcs) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(npc->gameObject().ActiveSelf()) << "still out in the street";
        EXPECT_EQ(npc->CurrentController(), nullptr);
        EXPECT_FALSE(quietBrains.at(name)->IsInited());
    }
    EXPECT_TRUE(NpcsInUse().empty());
}

} // namespace
} // namespace app
