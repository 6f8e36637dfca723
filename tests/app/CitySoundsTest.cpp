// Sounds in the city, played as scripted runs: a kick at the target box sounds from the pool of sound objects,
// which all go back once their clips have played, and the weapon panel's pause silences the game sounds.
#include "app/CityReplay.h"

#include "src/audio/PointSoundManager.h"
#include "src/core/PoolManager.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace app {
namespace {

int SoundObjectsOut()
{
    const auto* pool = Game::GlobalComponent::PoolManager::Instance().GetConfig("PointSound");
    return pool ? pool->ItemsInUse() : 0;
}

// Within a blow of the box, facing it: K kicks it.
TEST(CitySoundsTest, AKickAtTheTargetBoxTakesSoundObjectsAndGivesThemBack)
{
    CityReplay replay("CityKick");
    replay.PlaceHero({-42.0f + 2.6f * 0.7071f, 0.15f, -45.0f + 2.6f * 0.7071f}, 45.0f);
    replay.Play(40);
    EXPECT_EQ(SoundObjectsOut(), 0);
    int most = 0;
    while (!replay.Finished()) {
        replay.Play(1);
        most = std::max(most, SoundObjectsOut());
    }
    EXPECT_GE(most, 1) << "the kick made no sound";
    EXPECT_EQ(SoundObjectsOut(), 0) << "a sound object stayed out of the pool";
}

// Tab opens the weapon panel, which pauses the game: game sounds, new ones too, are heard at 0 until it closes.
TEST(CitySoundsTest, TheWeaponPanelsPauseSilencesTheGameSounds)
{
    CityReplay replay("CityWeaponPanel");
    replay.Play(20);
    EXPECT_GT(engine::Audio::Volume(engine::AudioGroup::Effects), 0.0f);
    replay.Play(13);
    EXPECT_EQ(engine::Audio::Volume(engine::AudioGroup::Effects), 0.0f);
    ASSERT_NE(Game::Audio::PointSoundManager::Instance(), nullptr);
    EXPECT_EQ(Game::Audio::PointSoundManager::Instance()->CurrentVolume(), 0.0f);
}

} // namespace
} // namespace app
