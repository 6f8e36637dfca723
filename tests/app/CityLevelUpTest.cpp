// A level-up in the city: a ring of sparks rises round the hero with the level-up jingle and goes again; in the
// car nothing shows.
#include "app/CityReplay.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CityLevelUpTest, ALevelUpShowsTheRisingRingOnTheHeroForAWhile)
{
    CityReplay replay("CityIdle");
    replay.Play(2);
    engine::Transform* found = engine::GameObject::Find("Hero")->transform().Find("LevelUpEffect");
    ASSERT_NE(found, nullptr);
    engine::GameObject* effect = &found->gameObject();
    EXPECT_FALSE(effect->ActiveSelf());

    // Level 1 takes 1100 experience, so this gain lands exactly on level 2 with nothing left over.
    // No frame is played before the checks, so the effect has to switch on within this call.
    Game::LevelManager::Instance().AddExperience(1100, false);
    EXPECT_EQ(Game::PlayerInfoManager::Level(), 2);
    ASSERT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(effect->GetComponent<engine::AudioSource>()->IsPlaying()) << "the level-up jingle";
    // The sparks are counted a third of a second in, at 60 frames a second.
    replay.Play(20);
    auto* sparks = effect->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(sparks->ParticleCount(), 0);
    // With the 20 frames before, about 2.8 seconds have passed. The effect must be off by now, or
    // the check below could not tell a new showing from this one.
    replay.Play(150);
    EXPECT_FALSE(effect->ActiveSelf()) << "the effect goes after its time";

    // Only the flag is set; no car is boarded.
    Game::Character::PlayerInteractionsManager::Instance()->inVehicle = true;
    Game::LevelManager::Instance().AddExperience(Game::LevelManager::Instance().ExpForNextLevel, false);
    EXPECT_EQ(Game::PlayerInfoManager::Level(), 3);
    EXPECT_FALSE(effect->ActiveSelf()) << "not while driving";
    Game::Character::PlayerInteractionsManager::Instance()->inVehicle = false;
}

} // namespace
} // namespace app
