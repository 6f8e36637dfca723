// The hero's fists in the city, played as the play suite's scripted run under the desktop controls: just south
// of the gang member who stands by his start street, facing him, he holds the attack button; the blows land in
// the hero's name, and the kill pays its experience.
#include "app/Plays.h"
#include "support/CityNpcs.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/progress/PlayerInfoManager.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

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
    const Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
    const int experience = Game::PlayerInfoManager::Experience();
    const float health = gangster->Health.Current;
    replay.Play();
    EXPECT_LT(gangster->Health.Current, health) << "no blow landed";
    EXPECT_EQ(gangster->LastHitOwner.Get(), hero);
    EXPECT_TRUE(gangster->IsDead());
    EXPECT_GT(Game::PlayerInfoManager::Experience(), experience);
}

} // namespace
} // namespace app
