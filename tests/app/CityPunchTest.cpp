// The hero's fists in the city, played as the play suite's scripted run under the desktop controls: just south
// of the gang member who stands by his start street, facing him, he holds the attack button; the blows land in
// the hero's name, and the kill pays its experience. Once the gang is the hero's friend (a standing of 10, as
// a quest's reward saves it), the same blows do the gang member no harm.
#include "app/Plays.h"
#include "support/CityNpcs.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/BaseProfile.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/progress/PlayerInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace app {
namespace {

Game::NPC::BaseStatusNPC* GangMember()
{
    Game::NPC::BaseNPC* npc = TakenNpc("GangMember");
    return npc ? npc->StatusNpc.Get() : nullptr;
}

TEST(CityPunchTest, TheHerosBlowsKillTheGangMemberInHisNameAndPayExperience)
{
    const std::optional<Play> play = FindPlay("PunchTheGangMemberDown");
    ASSERT_TRUE(play);
    const std::unique_ptr<CityReplay> started = play->Start();
    CityReplay& replay = *started;
    replay.Play(30);
    Game::NPC::BaseStatusNPC* gangster = GangMember();
    ASSERT_NE(gangster, nullptr);
    // Hurt, the gang member fights back, and the officer beside him would shoot him as soon as he does: the
    // two are left alone.
    Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&TakenNpc("PoliceOfficer")->gameObject());
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    const int experience = Game::PlayerInfoManager::Experience();
    const float health = gangster->Health.Current;
    replay.Play();
    EXPECT_LT(gangster->Health.Current, health) << "no blow landed";
    EXPECT_EQ(gangster->LastHitOwner.Get(), hero);
    EXPECT_TRUE(gangster->IsDead());
    EXPECT_GT(Game::PlayerInfoManager::Experience(), experience);
}

TEST(CityPunchTest, AGangMemberWhoseGangIsTheHerosFriendTakesNoHarmFromHisBlows)
{
    const std::optional<Play> play = FindPlay("PunchTheGangMemberDown");
    ASSERT_TRUE(play);
    TempDirectory saves;
    {
        TestProfile saved(saves.Path());
        Game::BaseProfile::StoreArray(std::vector<int>{static_cast<int>(Game::Faction::Gang)},
                                      Game::FactionsManager::PlayerRelationsFactionsArrayName);
        Game::BaseProfile::StoreArray(std::vector<float>{10.0f}, Game::FactionsManager::PlayerRelationsValuesArrayName);
    }
    const std::unique_ptr<CityReplay> started = play->Start(saves.Path());
    CityReplay& replay = *started;
    replay.Play(30);
    ASSERT_EQ(Game::FactionsManager::Instance().GetRelations(Game::Faction::Player, Game::Faction::Gang),
              Game::Relations::Friendly);
    Game::NPC::BaseStatusNPC* gangster = GangMember();
    ASSERT_NE(gangster, nullptr);
    const int experience = Game::PlayerInfoManager::Experience();
    const float health = gangster->Health.Current;

    const std::vector<TracedFrame>& trace = replay.Play();
    EXPECT_TRUE(std::any_of(trace.begin() + 30, trace.end(), [](const TracedFrame& f) { return f.InState("Punch"); }))
        << "the hero threw no punch";
    EXPECT_FLOAT_EQ(gangster->Health.Current, health) << "a friend was hurt";
    EXPECT_FALSE(gangster->IsDead());
    EXPECT_EQ(gangster->LastHitOwner.Get(), nullptr);
    EXPECT_EQ(Game::PlayerInfoManager::Experience(), experience);
}

} // namespace
} // namespace app
